// The status row below the page and the terminal's title: a wait for
// another program, else a notice of what was just done, else the disk in
// the drive; looked up at each show and sent only when it changed.
#include "terminal/term_status.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <string_view>

#include "drive/class_name.h"
#include "platform/text.h"
#include "platform/utf8.h"
#include "terminal/page.h"

namespace {

// "" until they are first shown.
std::string status_shown;
std::string title_shown;
const char* title_start = nullptr;  // tsl and fsl, or the xterm title sequence
const char* title_end = nullptr;
// The programs' own lines, "" when none is set.
std::string wait_text;
std::string done_text;

// The columns a printable character takes (0 for a combining one, 2 for a
// wide one); -1 for a control or what the locale cannot print.
int columns_of(char32_t code) {
  if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) return -1;
  if (code < 0x7F) return 1;
  return ::wcwidth(static_cast<wchar_t>(code));
}

// The disk in the drive: "Drive: test1 - ENGLISH TEST #1 disk", "Drive:
// period3 - MANAGEMENT disk of Period 3".
std::string drive_text(const disks_drive& drive) {
  return text_join({"Drive: ", drive.folder, " - ",
                    drive.label ? drive.label->description : std::string_view("no disk label"),
                    of_class(drive.class_name)});
}

// The status line: the disk in the drive and how disks are swapped here.
std::string drive_line(const std::string& drive, const disks_drive& in_drive) {
  if (in_drive.link_error != 0) return drive + "   (the drive's link cannot be read)";
  return drive +
         (in_drive.swappable ? "   Ctrl-F4: next disk" : "   (disks are swapped by hand here)");
}

// Whether writing the last cell of the row below the page would scroll.
bool last_cell_blocked(const term_screen& screen) {
  return screen.last_cell_scrolls && screen.rows == page_rows + 1;
}

// Blanks in the pen's colours from the cursor on: a repeat where that is
// shorter.
void append_blanks(std::string& out, const term_codes& codes, int count) {
  if (count <= 0) return;
  if (count > 1 && codes.rep != nullptr) {
    std::string repeat;
    term_append_code(repeat, codes.rep, ' ', count);
    if (repeat.size() < static_cast<size_t>(count)) {
      out += repeat;
      return;
    }
  }
  out.append(static_cast<size_t>(count), ' ');
}

// A blank in the last cell of the screen, the cursor standing there, without
// the scroll that writing it would cause: with the margins off for it, or
// by a blank inserted in the cell before it, which pushes that cell's blank
// on. A terminal that has none of the codes keeps what the cell held.
void append_last_blank(std::string& out, const term_codes& codes, const term_screen& screen) {
  if (codes.rmam != nullptr && codes.smam != nullptr) {
    term_append_code(out, codes.rmam);
    out += ' ';
    term_append_code(out, codes.smam);
    return;
  }
  const bool inserts = (codes.smir != nullptr && codes.rmir != nullptr) || codes.ich1 != nullptr ||
                       codes.ich != nullptr;
  if (!inserts) return;
  if (codes.cub1 != nullptr) {
    term_append_code(out, codes.cub1);
  } else {
    term_append_code(out, codes.cup, page_rows, screen.cols - 2);
  }
  if (codes.smir != nullptr && codes.rmir != nullptr) {
    term_append_code(out, codes.smir);
    out += ' ';
    term_append_code(out, codes.rmir);
  } else {
    if (codes.ich1 != nullptr) {
      term_append_code(out, codes.ich1);
    } else {
      term_append_code(out, codes.ich, 1);
    }
    out += ' ';
  }
}

}  // namespace

std::string term_status_printable(std::string_view text, bool utf8) {
  std::string out;
  for (size_t at = 0; at < text.size();) {
    const utf8_char ch = utf8_decode_at(text, at);
    if (ch.length == 0) {  // the byte alone; what follows is looked at afresh
      if (!utf8) out += '?';
      ++at;
      continue;
    }
    const bool control = ch.code < 0x20 || (ch.code >= 0x7F && ch.code <= 0x9F) ||
                         utf8_is_direction_control(ch.code);
    if (!utf8 && !control) {
      // The terminal's codeset is another: a character of UTF-8 (the
      // programs' own texts, the glyphs of a name) is one '?'.
      out += ch.code < 0x80 ? text.substr(at, 1) : "?";
    } else if (utf8 && !control && columns_of(ch.code) >= 0) {
      out += text.substr(at, ch.length);
    }
    at += ch.length;
  }
  return out;
}

term_status_lines term_status_choose(std::string_view wait, std::string_view done,
                                     const disks_drive& drive, bool utf8) {
  const std::string own = term_status_printable(!wait.empty() ? wait : done, utf8);
  if (!own.empty()) return {own, own};
  const std::string in_drive = term_status_printable(drive_text(drive), utf8);
  return {in_drive, drive_line(in_drive, drive)};
}

std::string term_status_row(const term_codes& codes, const term_screen& screen,
                            std::string_view line, term_pen& pen) {
  const term_pen found = pen;
  const bool erases = (screen.mono || screen.erase_keeps_colour) && codes.el != nullptr;
  const bool blocked = last_cell_blocked(screen);
  // The last cell is left for the fill, and with the insert that reaches it
  // where writing it scrolls, so is the one before it.
  const int room = screen.cols - (blocked && !erases ? 2 : 1);

  std::string out;
  const term_style normal =
      screen.mono ? term_mono_style(0x07) : term_colour_style(0x07, screen.colours);
  out += term_spell(codes, term_plan_pen(screen, pen, normal, term_set::normal));
  term_append_code(out, codes.cup, page_rows, 0);
  int width = 0;
  for (size_t at = 0; at < line.size();) {
    const utf8_char ch = utf8_decode_at(line, at);
    const size_t length = std::max<size_t>(ch.length, 1);
    const int columns = ch.length == 0 ? 1 : std::max(0, columns_of(ch.code));
    if (width + columns > room) break;
    out += line.substr(at, length);
    width += columns;
    at += length;
  }
  if (erases) {
    term_append_code(out, codes.el);
  } else {
    append_blanks(out, codes, screen.cols - width - (blocked ? 1 : 0));
    if (blocked) append_last_blank(out, codes, screen);
  }

  // The pen and the cursor as the page's next change expects them.
  if (found.known) {
    out += term_spell(
        codes, term_plan_pen(screen, pen, found.style,
                             found.line_drawing ? term_set::line_drawing : term_set::either));
  }
  const bool placed = found.row >= 0 && found.col >= 0 && found.col < screen.cols;
  const int row = placed ? found.row : std::clamp(screen.cursor_row, 0, page_rows - 1);
  const int col = placed ? found.col : std::clamp(screen.cursor_col, 0, page_cols - 1);
  term_append_code(out, codes.cup, row, col);
  pen.row = row;
  pen.col = col;
  return out;
}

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

std::string term_status_update(const term_codes& codes, const term_screen& screen, bool utf8,
                               term_pen& pen) {
  const bool has_row = screen.rows > page_rows;
  // Nothing to show: no title code and no row below the page.
  if (title_start == nullptr && !has_row) return {};
  const term_status_lines lines = term_status_choose(wait_text, done_text, disks_in_drive(), utf8);
  std::string out;
  if (title_start != nullptr && lines.title != title_shown) {
    term_append_code(out, title_start, 0);
    out += lines.title;
    term_append_code(out, title_end);
    title_shown = lines.title;
  }
  if (has_row && lines.row != status_shown) {
    out += term_status_row(codes, screen, lines.row, pen);
    status_shown = lines.row;
  }
  return out;
}

void term_status_set_wait(std::string_view text) {
  wait_text = text;
}

void term_status_set_done(std::string_view text) {
  done_text = text;
}

void term_status_key_came() {
  done_text.clear();
}

void term_status_forget() {
  status_shown.clear();
}
