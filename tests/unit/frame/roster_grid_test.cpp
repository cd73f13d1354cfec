// The roster grids in window 1 (listdel's layout: right column markers at
// interior column 38), the cursor over the used slots, and the print prompt.
#include "frame/roster_grid.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "frame/main_menu.h"
#include "frame_fixture.h"
#include "terminal/term_keys.h"

namespace {

// Window 1's interior starts at screen row 2, column 2.
constexpr int screen_row(int interior_row) {
  return interior_row + 2;
}
constexpr int screen_col(int interior_col) {
  return interior_col + 2;
}

// Screen row and column of the selection cursor of a slot (1 to 32).
int cursor_row(int slot) {
  return screen_row(slot <= 16 ? slot + 1 : slot - 15);
}
int cursor_col(int slot) {
  return screen_col(slot <= 16 ? 1 : 39);
}

class GridTest : public MenuWindowsTest {
 protected:
  // Fills the roster: the named slots hold their students, every other
  // slot is empty ("*"); slot_used follows.
  void set_roster(const std::map<int, std::string>& students) {
    slot_used.fill(0);
    for (int slot = 1; slot <= slot_total; ++slot) {
      roster[slot].fill(0);
      auto found = students.find(slot);
      std::string line = found == students.end() ? "*\n" : found->second + "\n";
      line.copy(roster[slot].data(), roster_line_size - 1);
      if (found != students.end()) slot_used[slot - 1] = 1;
    }
  }

  // A slot's name: three letters and its number, none of them an X.
  static std::string name(int slot) { return "STUDENT " + std::to_string(slot); }
  void set_used(std::initializer_list<int> slots) {
    std::map<int, std::string> students;
    for (int slot : slots) students[slot] = name(slot);
    set_roster(students);
  }

  // Colours the cursor cells of the used slots, so that afterwards the ones
  // the cursor stood on show: drawing and erasing it leaves a blank in 07h.
  static void tint_cursor_cells() {
    for (int slot = 1; slot <= slot_total; ++slot) {
      if (slot_used[slot - 1]) cell_attr(cursor_row(slot), cursor_col(slot)) = 0x1F;
    }
  }
  static std::set<int> visited_slots() {
    std::set<int> visited;
    for (int slot = 1; slot <= slot_total; ++slot) {
      if (slot_used[slot - 1] && cell_attr(cursor_row(slot), cursor_col(slot)) == attr_normal) {
        visited.insert(slot);
      }
    }
    return visited;
  }

  roster_lines roster{};
};

// An interior row of window 1: left text from column 0, right from column 38.
std::string grid_row(std::string left, std::string_view right) {
  left.resize(38, ' ');
  left += right;
  left.resize(75, ' ');
  return left;
}

TEST_F(GridTest, ListGridPlacesTitleHeaderAndBothColumns) {
  set_roster({{1, "ADAMS, ANN"}, {16, "PARK, LEE"}, {17, "BROWN, BOB"}, {32, "ZED, ZOE"}});
  show_list_grid(roster, " - ENGLISH #1 ");

  // The title stands on window 1's top frame line, from screen column 28.
  EXPECT_EQ(screen_text(1, 27, 53), "\xC4 List/Print - ENGLISH #1 \xC4");
  for (int col = 28; col <= 52; ++col) EXPECT_EQ(cell_attr(1, col), attr_normal);

  EXPECT_EQ(screen_text(screen_row(0), 2, 76), grid_row("    NAMES", "    NAMES"));
  EXPECT_EQ(screen_text(screen_row(2), 2, 76), grid_row("   ADAMS, ANN", "   BROWN, BOB"));
  EXPECT_EQ(screen_text(screen_row(17), 2, 76), grid_row("   PARK, LEE", "   ZED, ZOE"));
  // Empty slots show nothing, and no slot has a marker.
  EXPECT_EQ(screen_text(screen_row(3), 2, 76), grid_row("", ""));
  EXPECT_EQ(page_dump_text(2, 2, 22, 76).find('['), std::string::npos);
  EXPECT_EQ(page_dump_attrs(2, 2, 22, 76).find_first_not_of("07\n"), std::string::npos);
}

TEST_F(GridTest, DeleteGridMarksEverySlotAndCountsTheStudents) {
  const std::string long_name(38, 'L');
  set_roster({{2, long_name}, {9, "NINE"}, {20, "TWENTY"}});
  EXPECT_EQ(show_delete_grid(roster, " - ENGLISH #2 "), 3);

  EXPECT_EQ(screen_text(1, 27, 54), "\xC4 D E L E T E - ENGLISH #2 \xC4");
  for (int col = 28; col <= 53; ++col) EXPECT_EQ(cell_attr(1, col), attr_warning) << col;
  EXPECT_EQ(cell_attr(1, 54), attr_normal);

  EXPECT_EQ(screen_text(screen_row(2), 2, 76), grid_row("[ ]", "[ ]"));
  // The right column's marker covers a left text that reaches it.
  EXPECT_EQ(screen_text(screen_row(3), 2, 76), grid_row("[ ]" + long_name.substr(0, 35), "[ ]"));
  EXPECT_EQ(screen_text(screen_row(5), 2, 76), grid_row("[ ]", "[ ]TWENTY"));
  EXPECT_EQ(screen_text(screen_row(10), 2, 76), grid_row("[ ]NINE", "[ ]"));
}

TEST_F(GridTest, DeleteGridOfAnEmptyRosterCountsNothing) {
  set_roster({});
  EXPECT_EQ(show_delete_grid(roster, " - ENGLISH #1 "), 0);
  EXPECT_EQ(screen_text(screen_row(17), 2, 76), grid_row("[ ]", "[ ]"));
}

// A student's name shows as typed: its at sign and braces are letters and
// take their cells, the columns stay in place, and no later text changes
// colour.
TEST_F(GridTest, NamesShowAsTypedWithoutHighlights) {
  set_roster({{1, "@SUM(A1) {X}"}, {17, "\x1B\r\f\x9A"}, {2, "NEXT"}});
  show_list_grid(roster, " - ENGLISH #1 ");
  EXPECT_EQ(screen_text(screen_row(2), screen_col(0), screen_col(74)),
            grid_row("   @SUM(A1) {X}", "   \x1B\r\f\x9A"));
  EXPECT_EQ(screen_text(screen_row(3), screen_col(0), screen_col(74)), grid_row("   NEXT", ""));
  std::string normal;
  for (int col = 0; col < 75; ++col) normal += "07";
  EXPECT_EQ(page_dump_attrs(screen_row(2), screen_col(0), screen_row(3), screen_col(74)),
            normal + "\n" + normal + "\n");
  EXPECT_EQ(highlight_mode, 0);
}

// A right-column line too long for the window's edge (here 34 columns from
// column 41) gives up blanks of its name field, so the figures after the
// name show whole; a name that fills its field is never cut, and the line
// is then cut at the edge. The left column is as it always was.
TEST_F(GridTest, ARightColumnLineGivesUpTheBlanksOfItsNameField) {
  const std::string field = "QUINN, RILEY           ";  // 23 characters
  const std::string full = "TWENTY-THREE CHARACTERS";
  set_roster({{1, field + " comp. 47  NOTE!"},
              {17, field + " comp. 47  NOTE!"},
              {18, field + " comp. 47"},
              {19, full + " comp. 47  NOTE!"}});
  show_names_grid(roster);
  EXPECT_EQ(screen_text(screen_row(2), 2, 76),
            grid_row("[ ]" + field + " comp. 47  N", "[ ]QUINN, RILEY       comp. 47  NOTE!"));
  EXPECT_EQ(screen_text(screen_row(3), 2, 76), grid_row("[ ]", "[ ]" + field + " comp. 47"));
  EXPECT_EQ(screen_text(screen_row(4), 2, 76), grid_row("[ ]", "[ ]" + full + " comp. 47  N"));
}

TEST_F(GridTest, NamesGridHasMarkersAndNoTitleOfItsOwn) {
  set_roster({{1, "ONE"}, {32, "THIRTY-TWO"}});
  show_names_grid(roster);
  EXPECT_EQ(screen_text(1, 1, 77), "\xDA" + std::string(75, '\xC4') + "\xBF");
  EXPECT_EQ(screen_text(screen_row(2), 2, 76), grid_row("[ ]ONE", "[ ]"));
  EXPECT_EQ(screen_text(screen_row(17), 2, 76), grid_row("[ ]", "[ ]THIRTY-TWO"));
}

TEST_F(GridTest, SelectionMovesOverTheUsedSlots) {
  struct move_case {
    const char* what;
    std::initializer_list<int> used;
    std::initializer_list<uint16_t> keys;
    std::optional<int16_t> result;
    std::set<int> visited;
  };
  const move_case cases[] = {
      {"the only student stays put",
       {20},
       {kbd_up, kbd_down, kbd_left, kbd_right, kbd_enter},
       19,
       {20}},
      {"Up wraps from slot 1 to 32", {1, 32}, {kbd_up, kbd_enter}, 31, {1, 32}},
      {"Down wraps from slot 32 to 1", {1, 32}, {kbd_up, kbd_down, kbd_enter}, 0, {1, 32}},
      {"Down skips empty slots", {2, 7, 9}, {kbd_down, kbd_enter}, 6, {2, 7}},
      {"Up skips empty slots", {2, 7, 9}, {kbd_up, kbd_up, kbd_enter}, 6, {2, 7, 9}},
      {"Right passes empty 21 and 22", {5, 23, 30}, {kbd_right, kbd_enter}, 22, {5, 23}},
      {"Left passes empty 14 to 16", {1, 17, 30}, {kbd_up, kbd_left, kbd_enter}, 16, {1, 17, 30}},
      {"Right from 16 wraps past 32", {3, 16}, {kbd_down, kbd_right, kbd_enter}, 2, {3, 16}},
      {"Left in the left column", {3, 19}, {kbd_left, kbd_enter}, 2, {3}},
      {"Right in the right column", {3, 19}, {kbd_right, kbd_right, kbd_enter}, 18, {3, 19}},
      {"other keys are ignored",
       {4, 8},
       {kbd_space, kbd_key_for_char('a'), kbd_key_for_char('X'), kbd_tab, kbd_f1, kbd_home, kbd_end,
        kbd_f9, kbd_enter},
       3,
       {4}},
      {"Escape", {4, 8}, {kbd_down, kbd_escape}, std::nullopt, {4, 8}},
  };
  for (const move_case& c : cases) {
    set_used(c.used);
    show_delete_grid(roster, " - ENGLISH #1 ");
    tint_cursor_cells();
    term_feed_keys(c.keys);
    EXPECT_EQ(select_name(), c.result) << c.what;
    EXPECT_EQ(visited_slots(), c.visited) << c.what;
    EXPECT_FALSE(term_key_waiting()) << c.what;
    // The grid's rows, above the prompt (whose EXIT has an X of its own).
    EXPECT_EQ(page_dump_text(2, 2, 19, 76).find('X'), std::string::npos) << c.what;
  }
}

TEST_F(GridTest, SelectionShowsItsPromptAndRemovesMarkersOfEmptySlots) {
  set_used({1, 20});
  show_delete_grid(roster, " - ENGLISH #1 ");
  term_feed_keys({kbd_enter});
  EXPECT_EQ(select_name(), 0);
  EXPECT_EQ(screen_text(screen_row(2), 2, 76), grid_row("[ ]" + name(1), ""));
  EXPECT_EQ(screen_text(screen_row(5), 2, 76), grid_row("", "[ ]" + name(20)));
  EXPECT_EQ(screen_text(screen_row(3), 2, 76), grid_row("", ""));
  EXPECT_EQ(screen_text(screen_row(19), 2, 46), " <ESC> EXIT :  ARROW KEYS to Postion to NAME ");
  EXPECT_EQ(screen_text(screen_row(20), 2, 46), " <ENTER> to Make SELECTION                   ");
  EXPECT_EQ(window_table[1].active, 1);
}

TEST_F(GridTest, PrintPromptWaitsForF9OrEscape) {
  set_used({1});
  show_list_grid(roster, " - ENGLISH #1 ");
  term_feed_keys({kbd_enter, kbd_f1, kbd_key_for_char('p'), kbd_f10, kbd_f9});
  EXPECT_EQ(print_prompt(), print_answer::print);
  EXPECT_EQ(screen_text(screen_row(20), 2, 45), " <ESC> EXIT :  <F9> PRINT                   ");
  term_feed_keys({kbd_space, kbd_escape});
  EXPECT_EQ(print_prompt(), print_answer::escape);
  EXPECT_FALSE(term_key_waiting());
}

}  // namespace
