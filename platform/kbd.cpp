// The keyboard as the BIOS gives it: terminal keys become BIOS key words,
// and unit tests feed keys of their own ahead of the terminal's.
#include "platform/kbd.h"

#include <curses.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <utility>

#include "platform/kbd_codes.h"
#include "platform/term.h"
#include "platform/term_input.h"

namespace {

std::deque<uint16_t> fed_keys;

// US keyboard scan codes of the printable characters 20h to 7Eh; a shifted
// character shares the scan code of its key.
constexpr std::array<uint8_t, 95> printable_scan_codes = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28,  //  !"#$%&'
    0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  // ()*+,-./
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,  // 01234567
    0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,  // 89:;<=>?
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // @ABCDEFG
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // HIJKLMNO
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // PQRSTUVW
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,  // XYZ[\]^_
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // `abcdefg
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // hijklmno
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // pqrstuvw
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,        // xyz{|}~
};

// The BIOS words of the named keys, in the order of kbd_named.
constexpr std::array<uint16_t, 23> named_words = {
    kbd_enter, kbd_backspace, 0x0F00, kbd_up, kbd_down, kbd_left, kbd_right, kbd_home,
    kbd_end,   0x4900,        0x5100, 0x5200, 0x5300,   0x3B00,   0x3C00,    0x3D00,
    0x3E00,    0x3F00,        0x4000, 0x4100, 0x4200,   kbd_f9,   kbd_f10,
};

// The curses codes of the named keys; the keypad corners are the cursor
// keys they carry.
constexpr std::array<std::pair<int, kbd_named>, 29> curses_keys = {{
    {KEY_ENTER, kbd_named::enter},   {KEY_BACKSPACE, kbd_named::backspace},
    {KEY_BTAB, kbd_named::back_tab}, {KEY_UP, kbd_named::up},
    {KEY_DOWN, kbd_named::down},     {KEY_LEFT, kbd_named::left},
    {KEY_RIGHT, kbd_named::right},   {KEY_HOME, kbd_named::home},
    {KEY_A1, kbd_named::home},       {KEY_END, kbd_named::end},
    {KEY_C1, kbd_named::end},        {KEY_PPAGE, kbd_named::page_up},
    {KEY_A3, kbd_named::page_up},    {KEY_NPAGE, kbd_named::page_down},
    {KEY_C3, kbd_named::page_down},  {KEY_IC, kbd_named::insert},
    {KEY_DC, kbd_named::del},        {KEY_F(1), kbd_named::f1},
    {KEY_F(2), kbd_named::f2},       {KEY_F(3), kbd_named::f3},
    {KEY_F(4), kbd_named::f4},       {KEY_F(5), kbd_named::f5},
    {KEY_F(6), kbd_named::f6},       {KEY_F(7), kbd_named::f7},
    {KEY_F(8), kbd_named::f8},       {KEY_F(9), kbd_named::f9},
    {KEY_F(10), kbd_named::f10},     {KEY_FIND, kbd_named::home},
    {KEY_SELECT, kbd_named::end},
}};

// The key word of a curses key code; 0 for a key no PC key gives.
uint16_t decode_curses_key(int key) {
  if (key >= 0 && key <= 0xFF) return kbd_decode_byte(key);
  for (const auto& [code, named] : curses_keys) {
    if (code == key) return kbd_decode_named(named);
  }
  return 0;
}

}  // namespace

uint16_t kbd_decode_byte(int byte) {
  switch (byte) {
    case 0x08:
    case 0x7F:
      return kbd_backspace;
    case 0x09:
      return kbd_tab;
    case 0x0A:
    case 0x0D:
      return kbd_enter;
    case 0x1B:
      return kbd_escape;
    case 0x00:
      return 0x0300;  // Ctrl-@
    case 0x1C:
      return 0x2B1C;  // Ctrl-backslash
    case 0x1D:
      return 0x1B1D;  // Ctrl-]
    case 0x1E:
      return 0x071E;  // Ctrl-^
    case 0x1F:
      return 0x0C1F;  // Ctrl-_
    default:
      break;
  }
  // Ctrl with a letter: the letter's scan code, the character 01h to 1Ah.
  if (byte >= 0x01 && byte <= 0x1A) {
    const uint16_t letter = kbd_key_for_char(static_cast<char>('a' + byte - 1));
    return static_cast<uint16_t>((letter & 0xFF00) | byte);
  }
  if (byte >= 0x20 && byte <= 0x7E) return kbd_key_for_char(static_cast<char>(byte));
  return 0;
}

uint16_t kbd_decode_named(kbd_named key) {
  return named_words[static_cast<size_t>(key)];
}

uint16_t kbd_key_for_char(char ch) {
  const auto code = static_cast<uint8_t>(ch);
  if (code < 0x20 || code > 0x7E) return 0;
  return static_cast<uint16_t>(printable_scan_codes[code - 0x20] << 8 | code);
}

// Fed keys first; then the terminal's, skipping what no PC key gives.
uint16_t kbd_wait_key() {
  term_show();
  if (!fed_keys.empty()) {
    const uint16_t key = fed_keys.front();
    fed_keys.pop_front();
    return key;
  }
  if (!term_is_open()) {
    std::fputs("keyboard script ran out\n", stderr);
    std::abort();
  }
  for (;;) {
    const uint16_t word = decode_curses_key(term_read_raw(true));
    if (word != 0) return word;
  }
}

// Keys no PC key gives are dropped here so that they never count as waiting.
bool kbd_key_waiting() {
  if (!fed_keys.empty()) return true;
  if (!term_is_open()) return false;
  for (;;) {
    const int key = term_read_raw(false);
    if (key == term_no_key) return false;
    if (decode_curses_key(key) != 0) {
      term_unread_raw(key);
      return true;
    }
  }
}

void kbd_feed(std::initializer_list<uint16_t> keys) {
  fed_keys.insert(fed_keys.end(), keys);
}

void kbd_clear_feed() {
  fed_keys.clear();
}
