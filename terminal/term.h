// The terminal that shows the text page (ncursesw stays behind these calls).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Video mode of the terminal, as the BIOS would report it.
inline constexpr uint8_t term_mode_colour = 3;
inline constexpr uint8_t term_mode_mono = 7;
inline constexpr uint8_t term_mode_none = 0xFF;  // not an 80-column text mode

// Takes over the terminal on first call and gives its video mode: 3 in
// colour, 7 when NO_COLOR is set and non-empty or the terminal has fewer
// than 8 colours, term_mode_none when standard input or output is not a
// terminal or terminfo cannot drive it (the terminal is then left alone).
// A window smaller than 80 x 25 is asked, on one line, to grow: term_open
// waits until it has, or gives term_mode_none when Escape is pressed.
// Installs the exit and signal handlers that give the terminal back: a
// hangup or a termination ends the process with the terminal as it was
// found and the drive's uncommitted files removed; a stop gives the
// terminal back and a continue takes it again, the screen then drawn
// afresh, as after a resize. While the program holds the page, the
// terminal's bracketed paste is on where it has one, so that a paste comes
// marked and no key is read from it; every give-back turns it off.
uint8_t term_open();
bool term_is_open();
// The video mode term_open gave; term_mode_none before it was called.
uint8_t term_mode();

// After term_open gave term_mode_none: one line for the user that names
// the cause and what to do, beginning with the program's name; empty when
// the terminal was opened.
std::string term_open_failure(std::string_view program);

// Brings the changed cells of the page and the cursor to the terminal.
// Does nothing while no terminal is open.
void term_show();

// Gives the terminal back exactly as it was found (before exec, at exit,
// before fatal's lines); term_resume takes it again after a failed exec.
void term_suspend();
void term_resume();

// For the keyboard (terminal/term_keys): draws the screen afresh when a
// resize or a continue after a stop came since the last call.
void term_redraw_after_wake();
