// Lines of the programs' own for the row below the page (and the terminal's
// title), which otherwise name the disk in the drive: a wait while another
// program holds the disk, and a notice of what has just happened. Both are
// told after the fact and ask nothing; texts in UTF-8, made printable there.
#pragma once
#include <string>
#include <string_view>

// Shown at once, and while the program waits for another program that is
// writing the disk (its lock); "" when the wait is over. It comes before a
// notice.
void term_notice_wait(std::string_view text);
// Shown from the next show of the page until the next key or disk swap:
// what a command has just done ("Saved FOSTER, KIM to slot 4 of test #1").
void term_notice_done(std::string_view text);

// A text of code page 437 from a disk (a student's name), up to its line end
// and without the blanks after it, in UTF-8 as the page shows each byte.
std::string term_notice_text_of(std::string_view cp437);
