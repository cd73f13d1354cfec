// The text page's cells as memory: where each starts, and that a cell off
// the page is a wrong call where assertions are on.
#include "platform/text_page.h"

#include <gtest/gtest.h>

namespace {

TEST(TextPage, EachCellTwoBytesRowAfterRow) {
  static_assert(page_offset(0, 0) == 0 && page_offset(0, 1) == 2 && page_offset(1, 0) == 160);
  EXPECT_EQ(page_offset(24, 79) + 2, page_bytes);
}

TEST(TextPageDeathTest, ACellOffThePageIsAWrongCall) {
#ifdef NDEBUG
  GTEST_SKIP() << "assertions are off in this build";
#endif
  for (const auto& [row, col] : {std::pair{-1, 0}, {25, 0}, {0, -1}, {0, 80}})
    EXPECT_DEATH(page_offset(row, col), "Assertion") << row << ", " << col;
}

}  // namespace
