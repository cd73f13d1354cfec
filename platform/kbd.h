// The keyboard as BIOS key words: scan code in the high byte, character
// code in the low byte (0 for function and cursor keys).
#pragma once
#include <cstdint>
#include <initializer_list>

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

// The key word of a printable ASCII character with its US scan code
// ('a' gives 1E61h, 'A' 1E41h, '1' 0231h).
uint16_t kbd_key_for_char(char ch);

// Waits for a key and takes it. The page is brought to the terminal first.
// Keys fed with kbd_feed come before the terminal's.
uint16_t kbd_wait_key();
// Whether a key is waiting; takes none.
bool kbd_key_waiting();

// Queues keys for kbd_wait_key (unit tests). With the queue empty and no
// terminal open, kbd_wait_key aborts: a test that runs out of keys fails.
void kbd_feed(std::initializer_list<uint16_t> keys);
void kbd_clear_feed();
