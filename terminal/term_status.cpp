// The status row below the page and the terminal's title: the disk in the
// drive, asked for at each show and sent only when it changed.
#include "terminal/term_status.h"

#include <algorithm>
#include <string_view>

#include "drive/disks.h"
#include "terminal/page.h"
#include "terminal/term_notice.h"

namespace {

// "" until they are first shown.
std::string status_shown;
std::string title_shown;
const char* title_start = nullptr;  // tsl and fsl, or the xterm title sequence
const char* title_end = nullptr;
// The programs' own lines, "" when none is set.
std::string wait_text;
std::string done_text;

// A text from outside (a folder's name) made safe to send: a control byte
// would be taken as a code by the terminal, and outside UTF-8 so would a
// byte above 7Fh.
std::string printable(std::string_view text, bool utf8) {
  std::string out;
  for (char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    const bool control = byte < 0x20 || byte == 0x7F || (!utf8 && byte >= 0x80);
    out += control ? '?' : ch;
  }
  return out;
}

// The status line: the disk in the drive and how disks are swapped here.
std::string drive_line(const std::string& drive, const disks_drive& in_drive) {
  if (in_drive.link_error != 0) return drive + "   (the drive's link cannot be read)";
  return drive +
         (in_drive.swappable ? "   Ctrl-F4: next disk" : "   (disks are swapped by hand here)");
}

}  // namespace

void term_status_read_codes() {
  title_start = term_capability("tsl");
  title_end = term_capability("fsl");
  if (title_start != nullptr && title_end != nullptr) return;
  if (term_type_is_xterm_like()) {
    title_start = "\033]0;";
    title_end = "\007";
    return;
  }
  title_start = title_end = nullptr;
}

std::string term_status_update(const term_codes& codes, int rows, int cols, bool utf8,
                               term_pen& pen) {
  // Nothing to show: no title code and no row below the page.
  if (title_start == nullptr && rows <= page_rows) return {};
  const disks_drive in_drive = disks_in_drive();
  const std::string own = printable(!wait_text.empty() ? wait_text : done_text, utf8);
  const std::string drive = own.empty() ? printable(in_drive.text, utf8) : own;
  std::string out;
  if (title_start != nullptr && drive != title_shown) {
    term_append_code(out, title_start, 0);
    out += drive;
    term_append_code(out, title_end);
    title_shown = drive;
  }
  const std::string line =
      rows <= page_rows ? std::string() : own.empty() ? drive_line(drive, in_drive) : own;
  if (!line.empty() && line != status_shown) {
    term_append_pen_off(out, codes, pen);
    term_append_code(out, codes.cup, page_rows, 0);
    term_append_code(out, codes.el);
    term_append_code(out, codes.rev);
    // The last cell stays empty: on some terminals writing it scrolls.
    out += line.substr(0, static_cast<size_t>(std::max(0, cols - 1)));
    term_append_code(out, codes.sgr0);
    const int row = pen.row;
    const int col = pen.col;
    term_append_code(out, codes.cup, row, col);
    pen = term_pen{};
    pen.row = row;
    pen.col = col;
    status_shown = line;
  }
  return out;
}

void term_notice_wait(std::string_view text) {
  wait_text = text;
}

void term_notice_done(std::string_view text) {
  done_text = text;
}

void term_status_key_came() {
  done_text.clear();
}

void term_status_forget() {
  status_shown.clear();
}
