// The printer status check that the list/print command makes before a run,
// and the notice after a run whose printout is incomplete; both report in
// the message window.
#include "console/printer_check.h"

#include <string>
#include <string_view>

#include "console/windows.h"
#include "platform/text.h"
#include "printer/prn.h"
#include "terminal/term.h"
#include "terminal/term_notice.h"

namespace {

constexpr std::string_view busy_message = "     PRINTER BUSY";
constexpr std::string_view not_selected_message = " PRINTER NOT SELECTED";
constexpr std::string_view incomplete_message = " PRINTOUT INCOMPLETE";
constexpr std::string_view continue_message = "<Space Bar to Continue>";

}  // namespace

// Only the not-busy and selected bits of the status byte are looked at.
// "P R I N T I N G" stands on the screen while the printer is asked; the
// page does not change from here to the run's first write, so the screen
// is current while the printer takes its time there too.
int16_t printer_ready() {
  term_show();
  const uint8_t status = prn_status();
  std::string_view message;
  if ((status & prn_not_busy) == 0) {
    message = busy_message;
  } else if ((status & prn_selected) == 0) {
    message = not_selected_message;
  } else {
    return 0;
  }
  // The message stays as it is; the row below the page tells why, and
  // what to do about it.
  const std::string cause = prn_status_cause();
  if (!cause.empty()) {
    const std::string fix = prn_status_fix();
    term_notice_done(text_join(
        {(status & prn_not_busy) == 0 ? "Printer busy: " : "Printer not selected: ", cause,
         fix.empty() ? "" : ": ", fix}));
  }
  show_message_lines({{1, 2, message, attr_printer}, {2, 2, continue_message, attr_printer}});
  return -1;
}

void printout_incomplete_notice() {
  show_message_lines({{1, 2, incomplete_message, attr_printer}, {2, 2, continue_message, attr_printer}});
}

void print_run_notice(std::string_view what, bool whole, std::string_view left_out) {
  const prn_job job = prn_last_job();
  const std::string number = job.cups_job > 0 ? std::to_string(job.cups_job) : "";
  const bool appended = !job.file.empty();
  term_notice_done(
      text_join({whole ? "Printed " : "Printout incomplete: ", what,
                 appended ? ", appended to " : " to ", appended ? job.file : job.printer,
                 number.empty() ? "" : ", job ", number, left_out.empty() ? "" : "; ", left_out}));
}
