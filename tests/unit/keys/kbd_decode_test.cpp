// The key decoder fed bytes and the time they waited: the sequences of the
// terminal families, what is dropped whole, and the wait of a lone Escape
// (the time across reads is the key stream's, kbd_stream_test).
#include "keys/kbd_decode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using keys = std::vector<uint16_t>;

// The keys of bytes that all came at once, waited_ms ago, and how many
// bytes are left waiting for more.
struct outcome {
  // Key words in order of arrival, the scan code in the high byte and the character, or zero, in
  // the low byte: 0x1E61 is the A key giving 'a' (61h).
  keys words;
  size_t left = 0;
  // Compares the count of waiting bytes as well as the keys, so a decoder that gives the right
  // keys but stalls on the tail still fails.
  friend bool operator==(const outcome&, const outcome&) = default;
};

// Takes one event at a time off the front until the bytes run out or the decoder wants more. Each
// round passes the same waited_ms, as if the whole string had arrived in a single read.
outcome decode_all(std::string_view bytes, int waited_ms) {
  outcome out;
  while (!bytes.empty()) {
    const kbd_decoded first = kbd_decode(bytes, waited_ms);
    // Length 0 means the bytes may still grow into a sequence. Nothing would be removed, so going
    // on would loop forever.
    if (first.length == 0) break;
    // Other events are consumed without a trace, so an empty key list with 0 left means the bytes
    // were taken and gave no key. The disk-swap event vanishes here too, which is why its test
    // calls kbd_decode directly.
    if (first.event.kind == kbd_event_kind::key) out.words.push_back(first.event.word);
    bytes.remove_prefix(first.length);
  }
  out.left = bytes.size();
  return out;
}

std::string shown(const outcome& out) {
  std::string text;
  // Four hex digits, a space and the terminator need 6 bytes; a 16-bit word never prints wider.
  char word[8];
  for (uint16_t key : out.words) {
    std::snprintf(word, sizeof word, "%04X ", key);
    text += word;
  }
  return text + "left " + std::to_string(out.left);
}

struct sequence_case {
  const char* what;
  // A view made from a literal ends at the first NUL, so a case written this way cannot hold a
  // zero byte.
  std::string_view bytes;
  keys words;
};

// Decodes with no waiting time and demands 0 bytes left, so each sequence must be recognised as
// complete by its bytes alone, never by the timeout.
void expect_decoded(const std::vector<sequence_case>& cases) {
  for (const auto& [what, bytes, words] : cases) {
    const outcome got = decode_all(bytes, 0);
    EXPECT_EQ(got, (outcome{words, 0})) << what << ": got " << shown(got);
  }
}

TEST(KbdDecode, CharactersAndControlKeys) {
  expect_decoded({
      {"letter", "a", {0x1E61}},
      {"a paste of several keys", "aB1 ", {0x1E61, 0x3042, 0x0231, 0x3920}},
      {"Enter as CR and as LF", "\r\n", {0x1C0D, 0x1C0D}},
      {"Backspace as DEL and as BS", "\x7f\x08", {0x0E08, 0x0E08}},
      {"Tab", "\t", {0x0F09}},
      {"Ctrl-A, Ctrl-Z", "\x01\x1a", {0x1E01, 0x2C1A}},
      {"no PC key: Latin-1 and UTF-8 bytes", "\xe9\xc3\xa9", {}},
  });
}

TEST(KbdDecode, XtermAndTmux) {
  // The number after the semicolon is 1 plus the modifier bits: Shift 1, Alt 2, Ctrl 4, Meta 8. So
  // 5 is Ctrl, and 7 is Alt with Ctrl, which gives Alt-Left (0x9B00) and not Ctrl-Left (0x7300).
  // An octal escape ends after three digits, so "\0331" is Escape followed by '1'.
  expect_decoded({
      {"cursor keys", "\033[A\033[B\033[C\033[D", {0x4800, 0x5000, 0x4D00, 0x4B00}},
      {"cursor keys, application mode",
       "\033OA\033OB\033OC\033OD",
       {0x4800, 0x5000, 0x4D00, 0x4B00}},
      {"Home and End, both modes", "\033[H\033[F\033OH\033OF", {0x4700, 0x4F00, 0x4700, 0x4F00}},
      {"Insert, Delete, Page Up, Page Down",
       "\033[2~\033[3~\033[5~\033[6~",
       {0x5200, 0x5300, 0x4900, 0x5100}},
      {"F1 to F4", "\033OP\033OQ\033OR\033OS", {0x3B00, 0x3C00, 0x3D00, 0x3E00}},
      {"F5 to F10",
       "\033[15~\033[17~\033[18~\033[19~\033[20~\033[21~",
       {0x3F00, 0x4000, 0x4100, 0x4200, 0x4300, 0x4400}},
      {"F11, F12", "\033[23~\033[24~", {0x8500, 0x8600}},
      {"C-Left, C-Right", "\033[1;5D\033[1;5C", {0x7300, 0x7400}},
      {"S-Up is Up", "\033[1;2A", {0x4800}},
      {"M-Up", "\033[1;3A", {0x9800}},
      {"C-M-Left: Alt before Ctrl", "\033[1;7D", {0x9B00}},
      {"Meta counts as Alt", "\033[1;9B", {0xA000}},
      {"C-Home, C-PgUp", "\033[1;5H\033[5;5~", {0x7700, 0x8400}},
      {"S-F1, C-F1, M-F4", "\033[1;2P\033[1;5P\033[1;3S", {0x5400, 0x5E00, 0x6B00}},
      {"S-F5, M-F10, S-F12, C-F12",
       "\033[15;2~\033[21;3~\033[24;2~\033[24;5~",
       {0x5800, 0x7100, 0x8800, 0x8A00}},
      {"older xterms: modifier alone", "\033[5D\033O2P", {0x7300, 0x5400}},
      {"Shift-Tab", "\033[Z", {0x0F00}},
      {"M-a, M-x, M-A", "\033a\033x\033A", {0x1E00, 0x2D00, 0x1E00}},
      {"M-1, M-0, M--, M-=, M-!",
       "\0331\0330\033-\033=\033!",
       {0x7800, 0x8100, 0x8200, 0x8300, 0x7800}},
      {"M-Enter, M-Backspace, M-Tab", "\033\r\033\x7f\033\t", {0x1C00, 0x0E00, 0xA500}},
      {"M-Space is Space", "\033 ", {0x3920}},
      {"Ctrl-Alt-A: no key", "\033\x01", {}},
      {"Alt with a cursor or function key: Escape first", "\033\033[A\033\033OP", {0x9800, 0x6800}},
      {"M-Escape, then a letter", "\033\033x", {0x0100, 0x2D78}},
  });
}

TEST(KbdDecode, KeypadInApplicationMode) {
  // The digits come out as the cursor and editing keys, with a zero low byte, while the operators
  // keep their character: KP* is 0x372A, and 2Ah is '*'.
  expect_decoded({
      {"KPEnter", "\033OM", {0x1C0D}},
      {"KP8 KP2 KP4 KP6", "\033Ox\033Or\033Ot\033Ov", {0x4800, 0x5000, 0x4B00, 0x4D00}},
      {"KP7 KP1 KP9 KP3", "\033Ow\033Oq\033Oy\033Os", {0x4700, 0x4F00, 0x4900, 0x5100}},
      {"KP0 KP.", "\033Op\033On", {0x5200, 0x5300}},
      {"KP* KP+ KP- KP/", "\033Oj\033Ok\033Om\033Oo", {0x372A, 0x4E2B, 0x4A2D, 0x352F}},
      {"no PC key: KP5, KP=, VT220 KP comma, xterm's begin", "\033Ou\033OX\033Ol\033[E", {}},
  });
}

TEST(KbdDecode, LinuxConsoleAndScreen) {
  // The Linux console puts a second bracket before the letter of F1 to F5. An unknown letter there
  // must be swallowed with its prefix: of "\033[[Fa" only the 'a' is left as a key.
  expect_decoded({
      {"F1 to F5", "\033[[A\033[[B\033[[C\033[[D\033[[E", {0x3B00, 0x3C00, 0x3D00, 0x3E00, 0x3F00}},
      {"no such F key", "\033[[Fa", {0x1E61}},
      {"Home, End", "\033[1~\033[4~", {0x4700, 0x4F00}},
      {"S-F4, S-F5 .. S-F10 (S-F3 is the disk-swap key)",
       "\033[26~\033[28~\033[34~",
       {0x5700, 0x5800, 0x5D00}},
      {"keypad 5", "\033[G", {}},
  });
}

// The disk-swap key is no key: each of its forms gives the one event, and
// the keys beside it stay keys.
TEST(KbdDecode, DiskSwapKey) {
  for (std::string_view bytes : {
           "\033[1;5S",  // xterm's Ctrl-F4
           "\033O5S",    // older xterms
           "\033[14^",   // rxvt's Ctrl-F4
           "\033[25~",   // VT220 F13, Shift-F3 on the Linux console and in rxvt
       }) {
    const kbd_decoded got = kbd_decode(bytes, 0);
    // The message leaves out the leading Escape, so that printing a failure does not send the
    // terminal a live sequence.
    EXPECT_EQ(got.event.kind, kbd_event_kind::disk_swap) << bytes.substr(1);
    EXPECT_EQ(got.length, bytes.size()) << bytes.substr(1);
  }
  expect_decoded({
      {"F4, S-F4, C-F3, C-M-F4",
       "\033OS\033[1;2S\033[1;5R\033[1;7S",
       {0x3E00, 0x5700, 0x6000, 0x6B00}},
      {"xterm's S-F3", "\033[1;2R", {0x5600}},
  });
}

TEST(KbdDecode, Rxvt) {
  // In rxvt the last character carries the modifier and the number names the key: 11~ is F1 and
  // 11^ is Ctrl-F1. Where Shift has no code of its own the plain key comes out, as for
  // Shift-Insert (0x5200); with Ctrl and Shift together, Ctrl wins.
  expect_decoded({
      {"F1 to F4", "\033[11~\033[12~\033[13~\033[14~", {0x3B00, 0x3C00, 0x3D00, 0x3E00}},
      {"Home, End", "\033[7~\033[8~", {0x4700, 0x4F00}},
      {"Shift: $", "\033[2$\033[23$", {0x5200, 0x8700}},
      {"Ctrl: ^", "\033[7^\033[11^\033[24^", {0x7700, 0x5E00, 0x8A00}},
      {"Ctrl and Shift: @", "\033[23@", {0x8900}},
      {"Shift with the cursor keys", "\033[a\033[d", {0x4800, 0x4B00}},
      {"Ctrl with the cursor keys", "\033Oa\033Ob\033Oc\033Od", {0x8D00, 0x9100, 0x7400, 0x7300}},
  });
}

TEST(KbdDecode, Vt220) {
  // The decoder is not told which terminal is sending, so a number must mean the same for every
  // family: 28~ is Help here and Shift-F5 on the Linux console, and both give 0x5800.
  expect_decoded({
      {"PF1 to PF4", "\033OP\033OQ\033OR\033OS", {0x3B00, 0x3C00, 0x3D00, 0x3E00}},
      {"F6, F10, F11, F12", "\033[17~\033[21~\033[23~\033[24~", {0x4000, 0x4400, 0x8500, 0x8600}},
      {"F14, Help, Do", "\033[26~\033[28~\033[29~", {0x5700, 0x5800, 0x5900}},
      {"Find, Select, Remove", "\033[1~\033[4~\033[3~", {0x4700, 0x4F00, 0x5300}},
  });
}

// Nothing here may come out as Escape and characters: a report or a key
// the decoder does not know is taken whole.
TEST(KbdDecode, UnknownSequencesAndReportsAreDroppedWhole) {
  // The oldest mouse report is followed by exactly three raw bytes, which must go with it or they
  // would be read as typed characters. When a new control byte cuts a sequence short, the
  // beginning is dropped with its modifier: "\033[1;5" before "\033[A" gives plain Up, not
  // Ctrl-Up.
  expect_decoded({
      {"paste markers, the paste between them left to the stream",
       "\033[200~ab\033[201~",
       {0x1E61, 0x3062}},
      {"focus in and out", "\033[I\033[O", {}},
      {"SGR mouse press and release", "\033[<0;12;5M\033[<0;12;5m", {}},
      {"oldest mouse report, any bytes", "\033[M !!\033[M\x20\xff\xff", {}},
      {"urxvt mouse report", "\033[32;12;5M", {}},
      {"unknown number, then a key", "\033[99~q", {0x1071}},
      {"modifyOtherKeys and CSI u", "\033[27;5;13~\033[97;3u", {}},
      {"a device attributes answer", "\033[?1;2c", {}},
      {"a private mark before $", "\033[?1;2$y", {}},
      {"a sequence cut by Enter: Enter", "\033[1\r", {0x1C0D}},
      {"a sequence cut by another", "\033[1;5\033[A", {0x4800}},
  });
}

TEST(KbdDecode, UnfinishedSequencesWaitThenAreTakenAsTheyStand) {
  struct wait_case {
    const char* what;
    std::string_view bytes;
    // The limit is inclusive: at kbd_escape_wait_ms - 1 a lone Escape still waits, and at
    // kbd_escape_wait_ms it becomes 0x011B.
    int waited_ms;
    outcome expected;
  };
  // When time is up, Escape and one more byte can still be an Alt key, so "\033[" becomes Alt-[
  // (0x1A00). Anything longer, such as "\033[1;5", can be no single key and is dropped. The first
  // entry names its type because the list's element type is deduced from it.
  for (const auto& [what, bytes, waited_ms, expected] : {
           wait_case{"lone Escape, just come", "\033", 0, {{}, 1}},
           {"lone Escape, not yet", "\033", kbd_escape_wait_ms - 1, {{}, 1}},
           {"lone Escape, time up", "\033", kbd_escape_wait_ms, {{0x011B}, 0}},
           {"key, then a lone Escape", "a\033", 0, {{0x1E61}, 1}},
           {"Escape [ waits", "\033[", 0, {{}, 2}},
           {"Escape [ alone is Alt-[", "\033[", kbd_escape_wait_ms, {{0x1A00}, 0}},
           {"Escape O alone is Alt-O", "\033O", kbd_escape_wait_ms, {{0x1800}, 0}},
           {"two Escapes alone are M-Escape", "\033\033", kbd_escape_wait_ms, {{0x0100}, 0}},
           {"unfinished sequence waits", "\033[1;5", 0, {{}, 5}},
           {"unfinished sequence is dropped", "\033[1;5", kbd_escape_wait_ms, {{}, 0}},
           {"unfinished mouse report waits", "\033[M!", 0, {{}, 4}},
           {"unfinished Linux F key is dropped", "\033[[", kbd_escape_wait_ms, {{}, 0}},
       }) {
    const outcome got = decode_all(bytes, waited_ms);
    EXPECT_EQ(got, expected) << what << ": got " << shown(got);
  }
}

}  // namespace
