// The printer status check that the list/print command makes before a run,
// and the notice after a run whose printout is incomplete; both report in
// the message window.
#include <string_view>

#include "platform/prn.h"
#include "support/windows.h"

namespace {

constexpr std::string_view busy_message = "     PRINTER BUSY";
constexpr std::string_view not_selected_message = " PRINTER NOT SELECTED";
constexpr std::string_view incomplete_message = " PRINTOUT INCOMPLETE";
constexpr std::string_view continue_message = "<Space Bar to Continue>";

}  // namespace

// Only the not-busy and selected bits of the status byte are looked at.
int16_t printer_ready() {
  const uint8_t status = prn_status();
  std::string_view message;
  if ((status & prn_not_busy) == 0) {
    message = busy_message;
  } else if ((status & prn_selected) == 0) {
    message = not_selected_message;
  } else {
    return 0;
  }
  show_message_lines({{1, 2, message, attr_printer}, {2, 2, continue_message, attr_printer}});
  return -1;
}

void printout_incomplete_notice() {
  show_message_lines({{1, 2, incomplete_message, attr_printer}, {2, 2, continue_message, attr_printer}});
}
