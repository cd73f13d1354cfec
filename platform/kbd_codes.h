// Private to platform/: the BIOS key words of the PC's keys, alone and with
// Shift, Ctrl or Alt held, for the decoder of the terminal's bytes.
#pragma once
#include <cstdint>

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

// The word of a byte the terminal sends on its own (a character or a control
// key); 0 for a byte no PC key gives.
uint16_t kbd_byte_word(uint8_t byte);

// The word of the key that gives the byte, pressed with Alt: Alt-A 1E00h,
// Alt-1 7800h, Alt-Enter 1C00h; 0 where the PC has none.
uint16_t kbd_alt_word(uint8_t byte);
