// A model of an 80 x 25 xterm-256color screen for the benchmarks: it reads
// what a program sends and keeps the cells, and it prices the floor, the
// fewest bytes a screen change can cost by a plain strategy.
#pragma once
#include <array>
#include <string_view>

inline constexpr int model_rows = 25;
inline constexpr int model_cols = 80;

struct model_style {
  int fg = -1;  // colour numbers, -1 the terminal's default
  int bg = -1;
  bool bold = false;
  bool underline = false;
  bool reverse = false;
  bool operator==(const model_style&) const = default;
};

struct model_cell {
  char32_t glyph = U' ';
  model_style style;
};

// The cells and the cursor; trivially copyable, so that screens can be
// written to a file as they are.
struct model_screen {
  std::array<std::array<model_cell, model_cols>, model_rows> cells{};
  int row = 0;
  int col = 0;
};

// Two cells a user cannot tell apart: the same glyph and colours, a blank
// by its background alone.
bool looks_alike(const model_cell& a, const model_cell& b);
bool looks_alike(const model_screen& a, const model_screen& b);

// The terminal: cells, cursor, pen, scroll region, character sets, the
// alternate screen.
class screen_model {
 public:
  void feed(std::string_view bytes);
  const model_screen& screen() const { return alternate_ ? alt_ : main_; }

 private:
  model_screen& now() { return alternate_ ? alt_ : main_; }
  void print(char32_t glyph);
  void line_feed();
  void scroll_lines(int top, int bottom, int lines);  // lines > 0 up, < 0 down
  void erase(int row, int from, int to);              // columns [from, to)
  void control(char ch);
  void escape(char ch);
  void csi(char final, bool is_private);
  void sgr();
  int param(size_t i, int fallback) const;

  model_screen main_, alt_;
  bool alternate_ = false;
  model_style pen_;
  bool wrap_pending_ = false;
  int top_ = 0, bottom_ = model_rows - 1;
  int saved_row_ = 0, saved_col_ = 0;
  bool g0_graphics_ = false, g1_graphics_ = false, shifted_ = false;
  char32_t last_ = 0;
  // The parser.
  enum class state { ground, escape, charset, csi, string } state_ = state::ground;
  char charset_for_ = 0;
  std::string_view::size_type utf8_left_ = 0;
  char32_t utf8_ = 0;
  std::array<int, 16> params_{};
  size_t param_count_ = 0;
  bool private_ = false;
  bool string_escape_ = false;
};

// The floor of the change from one screen to another on xterm-256color:
// the changed cells in UTF-8, the cheapest cursor moves (cup, hpa, vpa,
// cr, newline, counted moves), one colour switch each time the colours
// change (the shortest SGR), and erase to the end of the row where it pays
// (then everything after it that is not blank). pen is the pen the change
// starts with, nullptr when unknown.
int floor_bytes(const model_screen& from, const model_screen& to, const model_style* pen);
