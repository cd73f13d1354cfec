// The keyboard as BIOS key words: scan code in the high byte, character
// code in the low byte (0 for function and cursor keys); the words of the
// PC's keys, alone and with Shift, Ctrl or Alt held. No state and no device:
// the decoder and the keyboard the programs read (terminal/term_keys.h)
// both take their words from here.
#pragma once
#include <cstdint>

inline constexpr uint16_t kbd_escape = 0x011B;
inline constexpr uint16_t kbd_enter = 0x1C0D;
inline constexpr uint16_t kbd_space = 0x3920;
inline constexpr uint16_t kbd_backspace = 0x0E08;
inline constexpr uint16_t kbd_tab = 0x0F09;
inline constexpr uint16_t kbd_f1 = 0x3B00;   // F1 to F10 run 3B00h to 4400h
inline constexpr uint16_t kbd_f9 = 0x4300;
inline constexpr uint16_t kbd_f10 = 0x4400;
inline constexpr uint16_t kbd_up = 0x4800;
inline constexpr uint16_t kbd_down = 0x5000;
inline constexpr uint16_t kbd_left = 0x4B00;
inline constexpr uint16_t kbd_right = 0x4D00;
inline constexpr uint16_t kbd_home = 0x4700;
inline constexpr uint16_t kbd_end = 0x4F00;

// The halves of a key word: the character code (0 for a function or cursor
// key) and the scan code. The programs compare a key by the half that
// matters (Ctrl-M is Enter too), so kbd_char(kbd_enter) is Enter's code.
constexpr uint8_t kbd_char(uint16_t key) {
  return static_cast<uint8_t>(key & 0xFF);
}
constexpr uint8_t kbd_scan(uint16_t key) {
  return static_cast<uint8_t>(key >> 8);
}

// The PC keys that give a word of their own beside the characters.
enum class kbd_named {
  enter,
  escape,
  backspace,
  tab,
  f1,
  f2,
  f3,
  f4,
  f5,
  f6,
  f7,
  f8,
  f9,
  f10,
  f11,
  f12,
  up,
  down,
  left,
  right,
  home,
  end,
  page_up,
  page_down,
  insert,
  del,
  pad_star,  // the keypad's operator keys
  pad_minus,
  pad_plus,
  pad_slash,
};

// The shift keys held with a key, as bits that can be combined.
inline constexpr unsigned kbd_shift = 1;
inline constexpr unsigned kbd_alt = 2;
inline constexpr unsigned kbd_ctrl = 4;

// The word of a named key with the shift keys held. When several are held
// the BIOS gives Alt's word before Ctrl's, and Ctrl's before Shift's.
uint16_t kbd_named_word(kbd_named key, unsigned held);

// The key word of a printable ASCII character with its US scan code
// ('a' gives 1E61h, 'A' 1E41h, '1' 0231h).
uint16_t kbd_key_for_char(char ch);

// The word of a byte the terminal sends on its own (a character or a control
// key); 0 for a byte no PC key gives.
uint16_t kbd_byte_word(uint8_t byte);

// The word of the key that gives the byte, pressed with Alt: Alt-A 1E00h,
// Alt-1 7800h, Alt-Enter 1C00h; 0 where the PC has none.
uint16_t kbd_alt_word(uint8_t byte);
