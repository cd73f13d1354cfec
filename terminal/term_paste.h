// Private to terminal/: bracketed paste, the terminal's mode in which it marks
// a paste, so that the key input drops it whole and no pasted letter or line
// end is taken as a key.
#pragma once
#include <string>

// Reads how this terminal turns the mode on and off and how it marks a
// paste (terminfo's BE, BD, PS and PE; xterm's codes for the terminals of
// its families that lack them), and tells the key input the markers. Once
// curses has set the terminal up.
void term_paste_read_codes();

// Appends the code that turns the mode on, or off; nothing where the
// terminal has no such mode.
void term_paste_append_on(std::string& out);
void term_paste_append_off(std::string& out);
