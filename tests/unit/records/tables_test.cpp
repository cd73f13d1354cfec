// The status labels, what counts as a finished test, and the slots and
// questions of the records, which a wrong call misses where assertions are
// on.
#include "records/file_tables.h"

#include <gtest/gtest.h>

#include "records/score_file.h"

namespace {

TEST(TablesTest, StatusLabelsAndFinishedTests) {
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

TEST(TablesDeathTest, SlotsAndQuestionsOutsideTheRecordsAreWrongCalls) {
#ifdef NDEBUG
  GTEST_SKIP() << "assertions are off in this build";
#endif
  const roster_record roster;
  const answer_key_record key;
  EXPECT_DEATH(roster.in_use(0), "Assertion");
  EXPECT_DEATH(roster.line(33), "Assertion");
  EXPECT_DEATH(key.keyed_answer(75), "Assertion");
  EXPECT_DEATH(key.category(-1), "Assertion");
  EXPECT_DEATH(score_file_name("se_act.x", 0), "Assertion");
  EXPECT_DEATH(score_file_name("se_act.x", slot_unsaved), "Assertion");
}

}  // namespace
