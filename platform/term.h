// The terminal that shows the text page (ncursesw stays behind these calls).
#pragma once
#include <cstdint>

// Video mode of the terminal, as the BIOS would report it.
inline constexpr uint8_t term_mode_colour = 3;
inline constexpr uint8_t term_mode_mono = 7;
inline constexpr uint8_t term_mode_none = 0xFF;  // not an 80-column text mode

// Takes over the terminal on first call and gives its video mode: 3 in
// colour, 7 when NO_COLOR is set and non-empty or the terminal has fewer
// than 8 colours, term_mode_none when standard input or output is not a
// terminal or it is smaller than 80 x 25 (the terminal is then left alone).
// Installs the exit and signal handlers that give the terminal back.
uint8_t term_open();
bool term_is_open();

// Installs the handlers of SIGHUP, SIGINT, SIGQUIT and SIGTERM (those not
// ignored): they give the terminal back when it is held, remove the drive's
// uncommitted files, then end the process by the signal. term_open calls
// it; further calls do nothing.
void term_catch_signals();

// Brings the changed cells of the page and the cursor to the terminal.
// Does nothing while no terminal is open.
void term_show();

// Gives the terminal back exactly as it was found (before exec, at exit,
// before fatal's lines); term_resume takes it again after a failed exec.
void term_suspend();
void term_resume();
