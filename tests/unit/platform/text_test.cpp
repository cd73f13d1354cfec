// A folder's name as a line on standard error shows it: nothing in it acts
// on the terminal or reorders the line.
#include "platform/text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextShown, ControlsBrokenBytesAndDirectionControls) {
  const struct {
    std::string name, shown;
  } cases[] = {
      {"/home/ann/Room 7", "/home/ann/Room 7"},
      {"/mnt/caf\xC3\xA9 \xE6\x97\xA5", "/mnt/caf\xC3\xA9 \xE6\x97\xA5"},
      {"/a\x1b]0;owned\x07/b\x9b[2J", "/a?]0;owned?/b?[2J"},  // C0, raw C1
      {"/a\xC2\x9b/b\xC3(\xED\xA0\x80", "/a?/b?(???"},  // C1 in UTF-8, broken bytes one by one
      {"/Room \u202E7 \u202A\u2066\u2067\u2068\u2069\u202Cx", "/Room 7 x"},  // dropped
  };
  for (const auto& c : cases) EXPECT_EQ(text_shown(c.name), c.shown) << c.name;
}

}  // namespace
