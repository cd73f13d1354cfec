// Texts put together from parts: printf-style formatting of any length, and
// the system's words for an error inside a sentence and after a colon.
#include "platform/text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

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
