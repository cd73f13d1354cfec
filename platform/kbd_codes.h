// Private to platform/: terminal keys turned into BIOS key words, kept free
// of curses so that the tables can be tested without a terminal.
#pragma once
#include <cstdint>

// The terminal's named keys that have a BIOS key word.
enum class kbd_named {
  enter,
  backspace,
  back_tab,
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
};

// The key word of a byte the terminal sends (a character or a control key);
// 0 for a byte no PC key gives.
uint16_t kbd_decode_byte(int byte);
// The key word of a named key.
uint16_t kbd_decode_named(kbd_named key);
