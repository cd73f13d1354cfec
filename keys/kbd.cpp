// The BIOS key words of the PC's keys: printable characters by their US
// scan codes, control keys, and the named keys alone and with the shift keys.
#include "keys/kbd.h"

#include <array>
#include <cstddef>

namespace {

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

// The words of the named keys, in the order of kbd_named: alone, with
// Shift, with Ctrl, with Alt. The cursor keys ignore Shift, as the grey
// cursor keys of a PC keyboard do.
constexpr std::array<std::array<uint16_t, 4>, 30> named_words = {{
    {0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},  // Enter
    {0x011B, 0x011B, 0x011B, 0x0100},  // Escape
    {0x0E08, 0x0E08, 0x0E7F, 0x0E00},  // Backspace
    {0x0F09, 0x0F00, 0x9400, 0xA500},  // Tab
    {0x3B00, 0x5400, 0x5E00, 0x6800},  // F1
    {0x3C00, 0x5500, 0x5F00, 0x6900}, {0x3D00, 0x5600, 0x6000, 0x6A00},
    {0x3E00, 0x5700, 0x6100, 0x6B00}, {0x3F00, 0x5800, 0x6200, 0x6C00},
    {0x4000, 0x5900, 0x6300, 0x6D00}, {0x4100, 0x5A00, 0x6400, 0x6E00},
    {0x4200, 0x5B00, 0x6500, 0x6F00}, {0x4300, 0x5C00, 0x6600, 0x7000},
    {0x4400, 0x5D00, 0x6700, 0x7100},  // F10
    {0x8500, 0x8700, 0x8900, 0x8B00},  // F11
    {0x8600, 0x8800, 0x8A00, 0x8C00},  // F12
    {0x4800, 0x4800, 0x8D00, 0x9800},  // Up
    {0x5000, 0x5000, 0x9100, 0xA000},  // Down
    {0x4B00, 0x4B00, 0x7300, 0x9B00},  // Left
    {0x4D00, 0x4D00, 0x7400, 0x9D00},  // Right
    {0x4700, 0x4700, 0x7700, 0x9700},  // Home
    {0x4F00, 0x4F00, 0x7500, 0x9F00},  // End
    {0x4900, 0x4900, 0x8400, 0x9900},  // Page Up
    {0x5100, 0x5100, 0x7600, 0xA100},  // Page Down
    {0x5200, 0x5200, 0x9200, 0xA200},  // Insert
    {0x5300, 0x5300, 0x9300, 0xA300},  // Delete
    {0x372A, 0x372A, 0x9600, 0x3700},  // keypad *
    {0x4A2D, 0x4A2D, 0x8E00, 0x4A00},  // keypad -
    {0x4E2B, 0x4E2B, 0x9000, 0x4E00},  // keypad +
    {0x352F, 0x352F, 0x9500, 0xA400},  // keypad /
}};

uint8_t scan_code_of(uint8_t ch) {
  return printable_scan_codes[ch - 0x20];
}

}  // namespace

uint16_t kbd_named_word(kbd_named key, unsigned held) {
  const auto& words = named_words[static_cast<size_t>(key)];
  if (held & kbd_alt) return words[3];
  if (held & kbd_ctrl) return words[2];
  if (held & kbd_shift) return words[1];
  return words[0];
}

uint16_t kbd_byte_word(uint8_t byte) {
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
    return static_cast<uint16_t>(scan_code_of(static_cast<uint8_t>('a' + byte - 1)) << 8 | byte);
  }
  return kbd_key_for_char(static_cast<char>(byte));
}

uint16_t kbd_alt_word(uint8_t byte) {
  switch (byte) {
    case 0x1B:
      return kbd_named_word(kbd_named::escape, kbd_alt);
    case 0x0A:
    case 0x0D:
      return kbd_named_word(kbd_named::enter, kbd_alt);
    case 0x09:
      return kbd_named_word(kbd_named::tab, kbd_alt);
    case 0x08:
    case 0x7F:
      return kbd_named_word(kbd_named::backspace, kbd_alt);
    case ' ':
      return kbd_space;  // the BIOS gives Alt-Space as a plain Space
    default:
      break;
  }
  if (byte < 0x20 || byte > 0x7E) return 0;
  // The digit row (1 to 0, - and =) has Alt words of its own, 7800h to
  // 8300h; every other key gives its scan code with character 0.
  const uint8_t scan = scan_code_of(byte);
  if (scan >= 0x02 && scan <= 0x0D) return static_cast<uint16_t>((scan + 0x76) << 8);
  return static_cast<uint16_t>(scan << 8);
}

uint16_t kbd_key_for_char(char ch) {
  const auto code = static_cast<uint8_t>(ch);
  if (code < 0x20 || code > 0x7E) return 0;
  return static_cast<uint16_t>(scan_code_of(code) << 8 | code);
}
