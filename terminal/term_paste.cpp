// Bracketed paste: the codes that turn it on and off, and the markers the
// terminal puts around a paste, from terminfo or by the terminal's family.
#include "terminal/term_paste.h"

#include "terminal/term_codes.h"
#include "terminal/term_input.h"

namespace {

// Null while the terminal has no paste mode.
const char* paste_on = nullptr;
const char* paste_off = nullptr;

}  // namespace

void term_paste_read_codes() {
  paste_on = term_capability("BE");
  paste_off = term_capability("BD");
  if (paste_on == nullptr || paste_off == nullptr) {
    const bool xterm_like = term_type_is_xterm_like();
    paste_on = xterm_like ? "\033[?2004h" : nullptr;
    paste_off = xterm_like ? "\033[?2004l" : nullptr;
  }
  term_input_set_paste_markers(term_spelled(term_capability("PS")),
                               term_spelled(term_capability("PE")));
}

void term_paste_append_on(std::string& out) {
  term_append_code(out, paste_on);
}

void term_paste_append_off(std::string& out) {
  term_append_code(out, paste_off);
}
