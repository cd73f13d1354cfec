// The printer check that the list/print command makes before a run, and the
// notice after a run whose printout is incomplete; both report in window 9.
#pragma once
#include <cstdint>
#include <string_view>

// 0 when printer 0 can take output; otherwise shows why in window 9 (and,
// in more words, on the row below the page), waits for Space and returns
// -1. The page is shown before the printer is asked, since a CUPS server
// may take its time to answer.
int16_t printer_ready();
// Tells in window 9, in the style of the printer message, that bytes of the
// print run did not reach the printer; waits for Space (Escape ends).
void printout_incomplete_notice();
// Tells on the row below the page what the print run just ended sent to
// which printer: "Printed 3 reports of test #1 to CUPS queue PDF, job 12",
// what being "3 reports of test #1", or "..., appended to /tmp/report.txt"
// for a file; or, not whole, that it is incomplete. left_out, when not
// empty, follows after "; ": whom the run did not print.
void print_run_notice(std::string_view what, bool whole, std::string_view left_out = {});
