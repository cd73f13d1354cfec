// Private to platform/: the raw key input of the terminal for the keyboard.
#pragma once

inline constexpr int term_no_key = -1;

// The next key the terminal gives, as a curses key code; with wait false,
// term_no_key when none is pending. A resize is handled here (the page is
// drawn again) and is not returned.
int term_read_raw(bool wait);
// Puts a key back, to be read first by the next term_read_raw.
void term_unread_raw(int key);
