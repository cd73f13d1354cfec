// Texts put together from parts: a folder's name as a line shows it (nothing
// in it acts on the terminal or reorders the line), printf-style formatting
// of any length, and the system's words for an error.
#include "platform/text.h"

#include <gtest/gtest.h>

#include <cerrno>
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

// A text longer than the buffer on the stack comes out whole, as does one
// that just fits it or just does not.
TEST(TextFormat, LongTextsComeOutWhole) {
  EXPECT_EQ(format("%2d / %s", 7, "x"), " 7 / x");
  EXPECT_EQ(format("%s", ""), "");
  for (const size_t length : {255u, 256u, 257u, 1000u}) {
    const std::string text(length, 'a');
    EXPECT_EQ(format("%s", text.c_str()), text) << length;
    EXPECT_EQ(format("<%s>%d", text.c_str(), 42), "<" + text + ">42") << length;
  }
}

TEST(TextSystemWords, InASentenceOrAfterAColon) {
  EXPECT_EQ(system_words(ENOENT), "no such file or directory");
  EXPECT_EQ(system_words(ENOENT, words_place::after_colon), "No such file or directory");
  EXPECT_EQ(system_words(0), "the system gave no reason");
  EXPECT_EQ(system_words(0, words_place::after_colon), "The system gave no reason");
}

}  // namespace
