// The --help text the command line builds from a program's description: the
// settings beside their names, a long name on a line of its own; and the
// option that a slip on the command line comes nearest.
#include "frame/command_line.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "listdel/options.h"

namespace {

// The three entries sit around the width limit. Help text starts at column 16, after a two-space
// indent, so a 13-character name still leaves one space before it (2 + 13 + 1 = 16), while a
// 14-character name fills the column and pushes its text to the next line.
constexpr std::array<setting, 3> settings = {{
    {"PRN", "the printer\nits second line\n"},
    {"THIRTEEN_CHAR", "fits beside its name\n"},
    {"FOURTEEN_CHARS", "goes below its name\n"},
}};

// Usage carries its own blank line; the ones after the keys and files blocks are not in these
// strings, so the expected text shows them being added.
constexpr command_line example = {
    .program_name = "example",
    .usage = "Usage: example\n\n",
    .keys = "  F9                its own key\n",
    .files = "Files: none\n",
    .settings = settings,
    .closing = "Exit status: 0\n",
    .options = {},
};

TEST(CommandLine, HelpListsEachSettingInItsColumn) {
  EXPECT_EQ(help_text_of(example),
            "Usage: example\n"
            "\n"
            "Keys:\n"
            "  Space, Down, Up   move the X over the menu entries\n"
            "  Enter             run the marked entry; pick the marked name\n"
            "  arrow keys        move over the names (Left and Right between the columns)\n"
            "  F1                the help page; Space closes it\n"
            "  F9                its own key\n"
            "\n"
            "Files: none\n"
            "\n"
            "Settings (environment variables):\n"
            "  PRN           the printer\n"
            "                its second line\n"
            "  THIRTEEN_CHAR fits beside its name\n"
            "  FOURTEEN_CHARS\n"
            "                goes below its name\n"
            "\n"
            "Exit status: 0\n");
}

// One slip in a short name, two in a longer one, in any case; the option
// itself (a word after "--") and anything further off name none.
TEST(CommandLine, TheNearestOptionOfASlip) {
  const struct {
    std::string_view argument, nearest;
  } cases[] = {
      {"csv", "--csv"},
      {"--CSV", "--csv"},
      {"-csv", "--csv"},
      {"--jsno", "--json"},
      {"--reprot", "--report"},
      {"--reports=1", "--report"},
      {"summary", "--summary"},
      {"--anonymus", "--anonymous"},
      {"--version2", "--version"},
      {"--hlp", "--help"},
      {"--outptu", "--output"},
      {"--sheet", "--sheets"},
      {"slot", "--slot"},
      {"--progres", "--progress"},
      {"--clas-name", "--class-name"},
      {"--restroe", "--restore"},
      {"--csv", ""},
      {"-x", ""},
      {"--bogus", ""},
      {"exec", ""},
      {"1", ""},
      {"--cvsx", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(nearest_option(listdel_command_line, c.argument), c.nearest) << c.argument;
  EXPECT_EQ(nearest_option(example, "--output"), "");  // no -o without an export
}

// A word option says what it is in a block of its own after the usage.
TEST(CommandLine, HelpPutsTheWordOptionsAfterTheUsage) {
  constexpr std::array<word_option, 1> word_options = {{
      {.name = "--word", .what = "a word", .help = "A word:\n  --word W  its own block\n\n"},
  }};
  command_line with_word = example;
  with_word.word_options = word_options;
  EXPECT_TRUE(help_text_of(with_word).starts_with(
      "Usage: example\n\nA word:\n  --word W  its own block\n\nKeys:\n"));
}

}  // namespace
