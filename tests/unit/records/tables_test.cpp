// The status labels and what counts as a finished test.
#include "records/file_tables.h"

#include <gtest/gtest.h>

namespace {

TEST(tables_test, StatusLabelsAndFinishedTests) {
  const struct {
    int16_t status;
    std::string_view label;
    bool finished;
  } cases[] = {
      {0, "     ", false},
      {1, "*****", false},
      {2, "     ", false},
      {3, "     ", false},
      {4, "comp.", true},
      {5, "*****", false},
      {6, "     ", false},
      {7, "     ", false},
      {8, "comp.", true},
      // No label outside 0 to 8, and such a test is still in progress.
      {9, "     ", false},
      {-1, "     ", false},
      {-32768, "     ", false},
      {12, "     ", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(status_label(c.status), c.label) << c.status;
    EXPECT_EQ(status_finished(c.status), c.finished) << c.status;
  }
}

}  // namespace
