// The --help text the command line builds from a program's description: the
// settings beside their names, a long name on a line of its own.
#include "frame/command_line.h"

#include <gtest/gtest.h>

#include <array>

namespace {

constexpr std::array<setting, 3> settings = {{
    {"PRN", "the printer\nits second line\n"},
    {"THIRTEEN_CHAR", "fits beside its name\n"},
    {"FOURTEEN_CHARS", "goes below its name\n"},
}};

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
