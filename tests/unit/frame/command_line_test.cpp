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
    .usage = "Usage: example\n",
    .settings = settings,
    .closing = "Exit status: 0\n",
    .options = {},
};

TEST(command_line, help_lists_each_setting_in_its_column) {
  EXPECT_EQ(help_text_of(example),
            "Usage: example\n"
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

}  // namespace
