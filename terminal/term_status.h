// Private to terminal/: what the terminal shows outside the page, the status
// row below it (on a terminal of 26 rows or more) and the terminal's title;
// both name the disk in the drive.
#pragma once
#include <string>

#include "terminal/term_codes.h"
#include "terminal/term_plan.h"

// Reads how the terminal's title is set: terminfo's status line where the
// terminal keeps the title there, else the title sequence of the terminals
// that take xterm's (by TERM), else not at all.
void term_status_read_codes();

// The bytes that bring the title and the status row up to date after the
// page was drawn, on a terminal of rows x cols; outside UTF-8 (utf8 false)
// a byte above 7Fh of a folder's name is shown as '?'. The row is written
// only when it changed, and the cursor then goes back to where pen says,
// the pen's attributes unknown.
std::string term_status_update(const term_codes& codes, int rows, int cols, bool utf8,
                               term_pen& pen);
// A key or a disk swap came: the notice of what was done goes.
void term_status_key_came();
// Forgets the status row shown (curses has drawn the screen): the next
// update writes it again.
void term_status_forget();
