// The decoder of the terminal's key bytes: characters and control keys,
// Alt as an Escape before a key, and the escape sequences of the terminal
// families in use (xterm and its kin, the Linux console, tmux and screen,
// rxvt, VT220), all in the tables below.
#include "keys/kbd_decode.h"

#include <algorithm>
#include <array>
#include <optional>

#include "keys/kbd.h"

namespace {

constexpr uint8_t escape_byte = 0x1B;
constexpr int largest_parameter = 9999;

struct pc_key {
  kbd_named name;
  unsigned held = 0;
};

// The keys of "ESC [ n ~" by their number n. rxvt ends the same numbers
// with $ for Shift, ^ for Ctrl and @ for both. Numbers 25 to 34 are the
// VT220's F13 to F20, which the Linux console and rxvt send for Shift with
// F3 to F10 (Shift with F1 and F2 sends 23 and 24, F11 and F12).
struct numbered_key {
  int number;
  pc_key key;
};
constexpr auto numbered_keys = std::to_array<numbered_key>({
    {1, {kbd_named::home}},  // Home on the Linux console and in screen; VT220 Find
    {2, {kbd_named::insert}},
    {3, {kbd_named::del}},  // VT220 Remove
    {4, {kbd_named::end}},  // End on the Linux console and in screen; VT220 Select
    {5, {kbd_named::page_up}},
    {6, {kbd_named::page_down}},
    {7, {kbd_named::home}},  // rxvt
    {8, {kbd_named::end}},   // rxvt
    {11, {kbd_named::f1}},   // rxvt's F1 to F4
    {12, {kbd_named::f2}},
    {13, {kbd_named::f3}},
    {14, {kbd_named::f4}},
    {15, {kbd_named::f5}},
    {17, {kbd_named::f6}},
    {18, {kbd_named::f7}},
    {19, {kbd_named::f8}},
    {20, {kbd_named::f9}},
    {21, {kbd_named::f10}},
    {23, {kbd_named::f11}},
    {24, {kbd_named::f12}},
    {25, {kbd_named::f3, kbd_shift}},  // taken as the disk-swap key (kbd_decode.h)
    {26, {kbd_named::f4, kbd_shift}},
    {28, {kbd_named::f5, kbd_shift}},  // VT220 Help
    {29, {kbd_named::f6, kbd_shift}},  // VT220 Do
    {31, {kbd_named::f7, kbd_shift}},
    {32, {kbd_named::f8, kbd_shift}},
    {33, {kbd_named::f9, kbd_shift}},
    {34, {kbd_named::f10, kbd_shift}},
    // 200 and 201 mark the start and end of a paste: not keys, dropped
    // like every number not in this table.
});

// The keys of "ESC [ X" and "ESC O X" by their final letter X: '[' for the
// first form only, 'O' for the second only, 0 for both. xterm sends either
// form of the cursor keys, by the cursor-key mode; "ESC O" with a keypad
// letter is the keypad in its application mode, which the program turns on
// so that the keypad's keys are told from the digits and Enter. With NumLock
// off, as here, a PC gives the keypad's digits as the cursor keys they carry.
struct lettered_key {
  char introducer;
  char letter;
  pc_key key;
};
constexpr auto lettered_keys = std::to_array<lettered_key>({
    {0, 'A', {kbd_named::up}},
    {0, 'B', {kbd_named::down}},
    {0, 'C', {kbd_named::right}},
    {0, 'D', {kbd_named::left}},
    {0, 'H', {kbd_named::home}},
    {0, 'F', {kbd_named::end}},
    {0, 'P', {kbd_named::f1}},  // xterm's and the VT220's F1 to F4 (PF1 to PF4)
    {0, 'Q', {kbd_named::f2}},
    {0, 'R', {kbd_named::f3}},
    {0, 'S', {kbd_named::f4}},
    {'[', 'Z', {kbd_named::tab, kbd_shift}},
    {'[', 'a', {kbd_named::up, kbd_shift}},  // rxvt's Shift with the cursor keys
    {'[', 'b', {kbd_named::down, kbd_shift}},
    {'[', 'c', {kbd_named::right, kbd_shift}},
    {'[', 'd', {kbd_named::left, kbd_shift}},
    {'O', 'a', {kbd_named::up, kbd_ctrl}},  // rxvt's Ctrl with the cursor keys
    {'O', 'b', {kbd_named::down, kbd_ctrl}},
    {'O', 'c', {kbd_named::right, kbd_ctrl}},
    {'O', 'd', {kbd_named::left, kbd_ctrl}},
    {'O', 'M', {kbd_named::enter}},  // the keypad
    {'O', 'j', {kbd_named::pad_star}},
    {'O', 'k', {kbd_named::pad_plus}},
    {'O', 'm', {kbd_named::pad_minus}},
    {'O', 'o', {kbd_named::pad_slash}},
    {'O', 'n', {kbd_named::del}},
    {'O', 'p', {kbd_named::insert}},  // 0
    {'O', 'q', {kbd_named::end}},     // 1
    {'O', 'r', {kbd_named::down}},    // 2
    {'O', 's', {kbd_named::page_down}},
    {'O', 't', {kbd_named::left}},  // 4; 5 ("ESC O u") has no key
    {'O', 'v', {kbd_named::right}},
    {'O', 'w', {kbd_named::home}},
    {'O', 'x', {kbd_named::up}},
    {'O', 'y', {kbd_named::page_up}},  // 9
    // The focus reports "ESC [ I" and "ESC [ O", the keypad's 5 ("ESC [ E",
    // "ESC [ G"), its = and , ("ESC O X", "ESC O l") have no PC key and
    // are dropped with every letter not in this table.
});

// A control sequence after its introducer: parameters (digits, ';' and the
// private marks), intermediate bytes, and the final byte.
struct control_sequence {
  enum class state { unfinished, complete, broken } what = state::unfinished;
  size_t end = 0;  // past the final byte; for a broken one, the byte that broke it
  std::array<int, 3> parameters{};
  size_t count = 0;   // parameters given, empty ones included
  bool plain = true;  // only digits and ';', no intermediate byte
  char final = 0;
};

// Reads a control sequence from bytes[pos]. With dollar_ends, a '$' after
// plain parameters is the final byte, as rxvt sends it for Shift.
control_sequence read_control(std::string_view bytes, size_t pos, bool dollar_ends) {
  control_sequence seq;
  for (size_t i = pos; i < bytes.size(); ++i) {
    const auto byte = static_cast<uint8_t>(bytes[i]);
    if (byte < 0x20 || byte > 0x7E) {
      seq.what = control_sequence::state::broken;
      seq.end = i;
      return seq;
    }
    if (byte >= 0x40 || (byte == '$' && dollar_ends && seq.plain)) {
      seq.what = control_sequence::state::complete;
      seq.end = i + 1;
      seq.final = static_cast<char>(byte);
      return seq;
    }
    if (byte >= '0' && byte <= '9') {
      if (seq.count == 0) seq.count = 1;
      if (seq.count <= seq.parameters.size()) {
        int& value = seq.parameters[seq.count - 1];
        value = std::min(largest_parameter, value * 10 + (byte - '0'));
      }
    } else if (byte == ';') {
      seq.count = (seq.count == 0 ? 1 : seq.count) + 1;
    } else {
      seq.plain = false;  // a private mark, a sub-parameter or an intermediate byte
    }
  }
  return seq;
}

// The shift keys of xterm's modifier parameter: 1 plus a bit each for
// Shift (1), Alt (2), Ctrl (4) and Meta (8, taken as Alt).
unsigned held_by(int parameter) {
  if (parameter <= 1) return 0;
  const int bits = parameter - 1;
  unsigned held = 0;
  if (bits & 1) held |= kbd_shift;
  if (bits & (2 | 8)) held |= kbd_alt;
  if (bits & 4) held |= kbd_ctrl;
  return held;
}

// The key of a plain control sequence, or none.
std::optional<pc_key> key_of(char introducer, const control_sequence& seq) {
  if (!seq.plain) return std::nullopt;
  const int first = seq.count > 0 ? seq.parameters[0] : 0;
  const int second = seq.count > 1 ? seq.parameters[1] : 1;
  if (introducer == '[' &&
      (seq.final == '~' || seq.final == '$' || seq.final == '^' || seq.final == '@')) {
    for (const auto& [number, key] : numbered_keys) {
      if (number != first) continue;
      pc_key found = key;
      if (seq.final == '~') found.held |= held_by(second);
      if (seq.final == '$' || seq.final == '@') found.held |= kbd_shift;
      if (seq.final == '^' || seq.final == '@') found.held |= kbd_ctrl;
      return found;
    }
    return std::nullopt;
  }
  for (const auto& [only, letter, key] : lettered_keys) {
    if (letter != seq.final || (only != 0 && only != introducer)) continue;
    // "ESC [ 1 ; 5 D" gives the modifier second; older xterms sent it
    // alone ("ESC [ 5 D", "ESC O 2 P").
    pc_key found = key;
    found.held |= held_by(seq.count > 1 ? second : first);
    return found;
  }
  return std::nullopt;
}

kbd_event key_event(uint16_t word) {
  if (word == 0) return {};
  return {kbd_event_kind::key, word};
}

// The disk-swap key: Ctrl-F4 in any terminal's form, and the one key number
// that a VT220 and the Linux console both send for a key the programs have
// no use for.
constexpr int swap_key_number = 25;
bool swaps_disk(const pc_key& key, const control_sequence& seq, char introducer) {
  if (key.name == kbd_named::f4 && key.held == kbd_ctrl) return true;
  return introducer == '[' && seq.final == '~' && seq.count == 1 &&
         seq.parameters[0] == swap_key_number;
}

// How far a read got: unfinished when the bytes end inside the key.
struct reading {
  bool finished = false;
  size_t end = 0;
  kbd_event event;
};

// Reads the sequence whose introducer ('[' or 'O') stands at bytes[pos];
// Alt is added to its key when the sequence came after an extra Escape.
reading read_introduced(std::string_view bytes, size_t pos, unsigned held) {
  const char introducer = bytes[pos];
  const control_sequence seq = read_control(bytes, pos + 1, introducer == '[');
  if (seq.what == control_sequence::state::unfinished) return {};
  // A byte that cannot stand in a sequence ends it there, dropped; the byte
  // is read again as a key of its own.
  if (seq.what == control_sequence::state::broken) return {true, seq.end, {}};
  const bool bare = seq.plain && seq.count == 0;
  if (introducer == '[' && bare && seq.final == 'M') {
    // The oldest mouse report: three bytes of position and button follow.
    if (bytes.size() < seq.end + 3) return {};
    return {true, seq.end + 3, {}};
  }
  if (introducer == '[' && bare && seq.final == '[') {
    // The Linux console's F1 to F5: "ESC [ [ A" to "ESC [ [ E".
    if (bytes.size() <= seq.end) return {};
    const char letter = bytes[seq.end];
    kbd_event event;
    if (letter >= 'A' && letter <= 'E') {
      const auto f = static_cast<kbd_named>(static_cast<int>(kbd_named::f1) + (letter - 'A'));
      event = key_event(kbd_named_word(f, held));
    }
    return {true, seq.end + 1, event};
  }
  std::optional<pc_key> key = key_of(introducer, seq);
  if (!key) return {true, seq.end, {}};
  key->held |= held;
  if (swaps_disk(*key, seq, introducer)) return {true, seq.end, {kbd_event_kind::disk_swap, 0}};
  return {true, seq.end, key_event(kbd_named_word(key->name, key->held))};
}

// Reads the key that begins with the Escape at the front of bytes.
reading read_escape(std::string_view bytes) {
  if (bytes.size() < 2) return {};
  const auto next = static_cast<uint8_t>(bytes[1]);
  if (next == '[' || next == 'O') return read_introduced(bytes, 1, 0);
  // Alt with a cursor or function key: an Escape before its sequence.
  if (next == escape_byte) {
    if (bytes.size() < 3) return {};
    if (bytes[2] == '[' || bytes[2] == 'O') return read_introduced(bytes, 2, kbd_alt);
  }
  // Alt with a character or a control key: an Escape before its byte.
  return {true, 2, key_event(kbd_alt_word(next))};
}

}  // namespace

kbd_decoded kbd_decode(std::string_view bytes, int waited_ms) {
  if (bytes.empty()) return {};
  const auto first = static_cast<uint8_t>(bytes[0]);
  if (first != escape_byte) return {key_event(kbd_byte_word(first)), 1};
  const reading read = read_escape(bytes);
  if (read.finished) return {read.event, read.end};
  if (waited_ms < kbd_escape_wait_ms) return {};
  // Nothing more has come: the bytes are the whole key.
  if (bytes.size() == 1) return {key_event(kbd_named_word(kbd_named::escape, 0)), 1};
  if (bytes.size() == 2) return {key_event(kbd_alt_word(static_cast<uint8_t>(bytes[1]))), 2};
  return {{}, bytes.size()};
}
