// The programs' own lines for the row below the page and the title, handed
// to their owner (term_status); a wait is shown at once.
#include "terminal/term_notice.h"

#include "platform/cp437.h"
#include "terminal/term.h"
#include "terminal/term_status.h"

void term_notice_wait(std::string_view text) {
  term_status_set_wait(text);
  // The program is about to block: what it waits for is told before.
  if (!text.empty()) term_show();
}

void term_notice_done(std::string_view text) {
  term_status_set_done(text);
}

std::string term_notice_text_of(std::string_view cp437) {
  std::string_view line = cp437.substr(0, cp437.find('\n'));
  while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
  return cp437_glyphs_to_utf8(line);
}
