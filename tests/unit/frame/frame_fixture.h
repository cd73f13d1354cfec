// What every frame test starts from, and small readers of the text page.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "console/console.h"
#include "console/windows.h"
#include "frame/roster_grid.h"
#include "keys/kbd.h"
#include "stand_in_program.h"
#include "terminal/page.h"
#include "terminal/term_keys.h"
#include "test_drive.h"

// A blank page, no windows made, no keys queued, the slot tables set, the
// stand-in program served.
class frame_test : public ::testing::Test {
 protected:
  void SetUp() override {
    page_reset();
    screen_base = video_memory(colour_segment);
    for (window& w : window_table) w = window{};
    highlight_mode = 0;
    term_clear_fed_keys();
    init_slot_tables();
    frame_use(stand_in_program);
  }
  void TearDown() override { term_clear_fed_keys(); }
};

// Windows 0 and 1 made as each pass of the menu makes them, window 0 shown
// and cleared: where the help page and the roster grids are opened.
class MenuWindowsTest : public frame_test {
 protected:
  void SetUp() override {
    frame_test::SetUp();
    make_window(0, stand_in_program.window0_title, 0, 0, 24, 78, 1);
    make_window(1, stand_in_program.window1_title, 1, 1, 23, 77, 1);
    show_window(0);
    clear_window(0);
  }
};

// The characters of screen row `row` from column `left` to `right`.
inline std::string screen_text(int row, int left, int right) {
  std::string text = page_dump_text(row, left, row, right);
  text.pop_back();  // the dump ends each row with '\n'
  return text;
}

inline char cell_char(int row, int col) {
  return static_cast<char>(page_memory()[160 * row + 2 * col]);
}
inline uint8_t& cell_attr(int row, int col) {
  return page_memory()[160 * row + 2 * col + 1];
}

// Everything on the page: characters, attributes and the hardware cursor.
inline std::string whole_page() {
  return page_dump_text(0, 0, 24, 79) + page_dump_attrs(0, 0, 24, 79) +
         std::to_string(page_cursor_row()) + "," + std::to_string(page_cursor_col());
}

// The first line fatal prints when `call` ends the program; standard
// output goes to a file of the drive meanwhile.
inline std::string fatal_line(const test_drive& drive, const std::function<void()>& call) {
  const std::string out = drive.file("fatal.out");
  EXPECT_EXIT(
      {
        std::freopen(out.c_str(), "w", stdout);
        call();
      },
      testing::ExitedWithCode(exit_fatal), "");
  const std::string text = drive.get("fatal.out");
  return text.substr(0, text.find('\n'));
}
