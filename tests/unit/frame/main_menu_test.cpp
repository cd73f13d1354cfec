// The main menu: letters pick at once, Space and the arrows move and wrap,
// other keys leave the marker alone, F1 shows the help page and puts the
// menu back as it was.
#include "frame/main_menu.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "frame/help.h"
#include "frame_fixture.h"
#include "terminal/term_keys.h"
#include "test_drive.h"

namespace {

// The five entries as the menu screen shows them (the served program is
// listdel's), at rows 4, 6, 8, 10 and 12 from column 16; the marker stands
// between the brackets, in column 18.
constexpr std::array<std::string_view, 5> entry_texts = {
    " [ ]A. List/Print Students in ENGLISH TEST #1 File",
    " [ ]B. List/Print Students in ENGLISH TEST #2 File",
    " [ ]C. Delete Student from ENGLISH TEST #1 File",
    " [ ]D. Delete Student from ENGLISH TEST #2 File",
    " [ ]E. MANAGEMENT SYSTEM MENU",
};
constexpr int entry_col = 16;
int marker_row(int entry) {
  return 4 + 2 * entry;
}
constexpr int marker_col = 18;

// Window 0's interior (rows 1 to 23, columns 1 to 77) as the page dump
// gives it once a choice is made: the entries with their brackets empty,
// and the prompt on row 23.
std::string menu_after_choice() {
  std::array<std::string, 24> rows;  // by screen row
  for (int k = 0; k < 5; ++k) {
    rows[marker_row(k)] = std::string(entry_col - 1, ' ') + std::string(entry_texts[k]);
  }
  rows[23] = " <ESC> EXIT :  <F1> HELP";
  std::string dump;
  for (int row = 1; row <= 23; ++row) {
    rows[row].resize(77, ' ');
    dump += rows[row] + "\n";
  }
  return dump;
}

// The menu screen of one pass, the entries put straight on the page, the
// marker on none: what the menu loop shows before it lets the user pick.
class MenuTest : public MenuWindowsTest {
 protected:
  void SetUp() override {
    MenuWindowsTest::SetUp();
    help_text = {};
    for (int k = 0; k < 5; ++k) {
      for (size_t i = 0; i < entry_texts[k].size(); ++i) {
        page_memory()[160 * marker_row(k) + 2 * (entry_col + static_cast<int>(i))] =
            static_cast<uint8_t>(entry_texts[k][i]);
      }
    }
  }

  // Runs the menu on the keys and gives its choice.
  std::optional<int16_t> run(std::initializer_list<uint16_t> keys) {
    term_feed_keys(keys);
    return menu_select(20, help_text);
  }

  // Colours the marker cells so that afterwards the ones the marker stood
  // on show: drawing and erasing the marker leaves a blank in 07h.
  static void tint_marker_cells() {
    for (int k = 0; k < 5; ++k) cell_attr(marker_row(k), marker_col) = 0x1F;
  }
  static std::set<int> visited_entries() {
    std::set<int> visited;
    for (int k = 0; k < 5; ++k) {
      if (cell_attr(marker_row(k), marker_col) == attr_normal) visited.insert(k);
    }
    return visited;
  }
  static void expect_brackets_empty() {
    EXPECT_EQ(page_dump_text(1, 1, 23, 77), menu_after_choice());
  }

  help_lines help_text{};
};

TEST_F(MenuTest, LetterPicksItsEntryAtOnceInEitherCase) {
  struct letter_case {
    std::initializer_list<uint16_t> keys;
    int16_t choice;
  };
  const letter_case cases[] = {
      {{kbd_key_for_char('a')}, 0},
      {{kbd_key_for_char('B')}, 1},
      {{kbd_down, kbd_down, kbd_key_for_char('c')}, 2},
      {{kbd_up, kbd_key_for_char('D')}, 3},
      {{kbd_space, kbd_key_for_char('e')}, 4},
      {{kbd_key_for_char('E')}, 4},
  };
  for (const letter_case& c : cases) {
    EXPECT_EQ(run(c.keys), c.choice);
    expect_brackets_empty();
    EXPECT_FALSE(term_key_waiting());
  }
}

TEST_F(MenuTest, SpaceAndArrowsMoveAndWrap) {
  struct move_case {
    std::initializer_list<uint16_t> keys;
    int16_t choice;
  };
  const move_case cases[] = {
      {{kbd_enter}, 0},
      {{kbd_space, kbd_enter}, 1},
      {{kbd_down, kbd_down, kbd_enter}, 2},
      {{kbd_up, kbd_enter}, 4},
      {{kbd_space, kbd_space, kbd_space, kbd_space, kbd_space, kbd_enter}, 0},
      {{kbd_down, kbd_down, kbd_down, kbd_down, kbd_down, kbd_down, kbd_enter}, 1},
      {{kbd_up, kbd_up, kbd_down, kbd_enter}, 4},
  };
  for (const move_case& c : cases) {
    EXPECT_EQ(run(c.keys), c.choice);
    expect_brackets_empty();
  }
}

TEST_F(MenuTest, MarkerWalksEveryEntryOnTheWay) {
  tint_marker_cells();
  EXPECT_EQ(run({kbd_up, kbd_up, kbd_enter}), 3);
  EXPECT_EQ(visited_entries(), (std::set<int>{0, 3, 4}));
}

TEST_F(MenuTest, UnassignedKeysLeaveTheMarkerWhereItIs) {
  tint_marker_cells();
  EXPECT_EQ(run({kbd_key_for_char('f'), kbd_key_for_char('z'), kbd_key_for_char('Q'),
                 kbd_key_for_char('1'), kbd_key_for_char('-'), kbd_tab, kbd_backspace, 0x3C00,
                 kbd_f9, kbd_f10, kbd_home, kbd_end, kbd_left, kbd_right, kbd_enter}),
            0);
  EXPECT_EQ(visited_entries(), (std::set<int>{0}));
}

TEST_F(MenuTest, EscapeGivesTheEscapeCode) {
  EXPECT_EQ(run({kbd_down, kbd_escape}), std::nullopt);
  expect_brackets_empty();
}

TEST_F(MenuTest, PromptStandsBelowThePromptRow) {
  run({kbd_enter});
  EXPECT_EQ(screen_text(22, 0, 78), "\xB3" + std::string(77, ' ') + "\xB3");
  EXPECT_EQ(screen_text(23, 0, 44), "\xB3 <ESC> EXIT :  <F1> HELP                    ");
}

TEST_F(MenuTest, HelpPageComesAndGoesWithTheMarkerOnTheSameEntry) {
  test_drive drive;
  drive.put("mang2.hlp", "2                          3\r\nfirst help line\r\nsecond help line\r\n");
  help_file(help_text);

  // Without the help page in between, the same keys leave this screen.
  EXPECT_EQ(run({kbd_down, kbd_enter}), 1);
  const std::string expected = whole_page();

  // On the help page 'b', Escape and Enter are ignored; Space closes it.
  EXPECT_EQ(
      run({kbd_down, kbd_f1, kbd_key_for_char('b'), kbd_escape, kbd_enter, kbd_space, kbd_enter}),
      1);
  EXPECT_EQ(whole_page(), expected);
  EXPECT_EQ(window_table[4].active, 0);
  EXPECT_EQ(window_table[4].save_buf, nullptr);
}

TEST(FrameMainDeathTest, NoTextModeStopsBeforeAnythingIsDrawn) {
  test_drive drive;
  // With standard output going to a file there is no terminal: no text mode.
  EXPECT_EQ(fatal_line(drive, [] { frame_main(stand_in_program); }),
            "ERROR : video must be in 80 column text mode main");
}

}  // namespace
