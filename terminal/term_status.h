// Private to terminal/: what the terminal shows outside the page, the status
// row below it (on a terminal of 26 rows or more) and the terminal's title.
// This is their one owner: both name the disk in the drive unless a wait for
// another program or a notice of what was done takes their place.
#pragma once
#include <string>
#include <string_view>

#include "drive/disks.h"
#include "terminal/term_codes.h"
#include "terminal/term_plan.h"

// Reads how the terminal's title is set: terminfo's status line where the
// terminal keeps the title there, else the title sequence of the terminals
// that take xterm's (by TERM), else not at all.
void term_status_read_codes();

// The bytes that bring the title and the status row up to date after the
// page was drawn, on the terminal screen describes; utf8 false outside a
// UTF-8 locale. The row is written only when it changed, and the cursor and
// the pen then go back to what pen says, so that the page's next change
// costs what it would have cost without the row.
std::string term_status_update(const term_codes& codes, const term_screen& screen, bool utf8,
                               term_pen& pen);
// A key or a disk swap came: the notice of what was done goes.
void term_status_key_came();
// Forgets the status row shown (curses has drawn the screen): the next
// update writes it again.
void term_status_forget();
// The program's own lines (term_notice.h), "" for none.
void term_status_set_wait(std::string_view text);
void term_status_set_done(std::string_view text);

// The pure parts, tested alone.

// A text from outside (a folder's name, a student's, a path) made safe to
// send: the C0 and C1 controls and the direction controls are dropped, as
// is, in UTF-8, every byte that is no part of a valid character and every
// character the locale cannot print. Outside UTF-8 everything else above
// 7Fh is '?': a character of UTF-8 one '?', any other byte (a raw C1
// control too) one for each.
std::string term_status_printable(std::string_view text, bool utf8);

// What the title and the row show: the wait, else the notice, else the
// disk in the drive and how disks are swapped there; each made printable.
struct term_status_lines {
  std::string title;
  std::string row;
};
term_status_lines term_status_choose(std::string_view wait, std::string_view done,
                                     const disks_drive& drive, bool utf8);

// The bytes that draw a printable line on the row below the page, across
// the whole width in the normal attribute (light grey on black; in
// monochrome plain), cut to fit: by an erase where the terminal erases in
// the current colours, else by blanks, the last cell of a last row that
// would scroll reached without writing it there. The pen and the cursor go
// back to what pen says (the cursor to where the screen wants it when pen
// does not know); pen then knows them.
std::string term_status_row(const term_codes& codes, const term_screen& screen,
                            std::string_view line, term_pen& pen);
