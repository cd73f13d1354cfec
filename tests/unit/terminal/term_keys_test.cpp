// The fed key queue that the unit tests type with, in place of the terminal.
#include "terminal/term_keys.h"

#include <gtest/gtest.h>

#include "keys/kbd.h"

namespace {

// Fed keys come back first in, first out, even across several feeds, and the queue outlives a
// test, so the fixture empties it after each one.
class KbdFeed : public ::testing::Test {
 protected:
  void TearDown() override { term_clear_fed_keys(); }
};

TEST_F(KbdFeed, KeysComeInTheOrderFed) {
  term_feed_keys({kbd_f1, kbd_key_for_char('b')});
  term_feed_keys({kbd_escape});
  EXPECT_EQ(term_wait_key(), kbd_f1);
  // 'b' as a key: ASCII 62h in the low byte, scan code 30h in the high.
  EXPECT_EQ(term_wait_key(), 0x3062);
  EXPECT_EQ(term_wait_key(), kbd_escape);
}

TEST_F(KbdFeed, WaitingTakesNoKey) {
  EXPECT_FALSE(term_key_waiting());
  term_feed_keys({kbd_enter});
  EXPECT_TRUE(term_key_waiting());
  EXPECT_TRUE(term_key_waiting());
  EXPECT_EQ(term_wait_key(), kbd_enter);
  EXPECT_FALSE(term_key_waiting());
}

TEST_F(KbdFeed, ClearDropsTheQueue) {
  term_feed_keys({kbd_space, kbd_space});
  term_clear_fed_keys();
  EXPECT_FALSE(term_key_waiting());
}

TEST(KbdFeedDeathTest, RunningOutWithoutTerminalAborts) {
  term_feed_keys({kbd_space});
  EXPECT_DEATH(
      {
        term_wait_key();
        term_wait_key();
      },
      "keyboard script ran out");
  // The death statement took its key in a child process; here it is still queued, and no fixture
  // drops it.
  term_clear_fed_keys();
}

}  // namespace
