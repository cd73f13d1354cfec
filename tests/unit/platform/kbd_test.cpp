// The keyboard: terminal keys as BIOS key words, and the fed key queue the
// unit tests type with.
#include "platform/kbd.h"

#include <gtest/gtest.h>

#include "platform/kbd_codes.h"

namespace {

struct key_case {
  int input;
  uint16_t word;
};

TEST(KbdDecode, Bytes) {
  for (const auto& [byte, word] : {
           key_case{0x1B, 0x011B},
           {'\r', 0x1C0D},
           {'\n', 0x1C0D},
           {' ', 0x3920},
           {0x08, 0x0E08},
           {0x7F, 0x0E08},
           {'\t', 0x0F09},
           {'a', 0x1E61},
           {'A', 0x1E41},
           {'q', 0x1071},
           {'z', 0x2C7A},
           {'m', 0x326D},
           {'1', 0x0231},
           {'9', 0x0A39},
           {'0', 0x0B30},
           {'-', 0x0C2D},
           {'=', 0x0D3D},
           {'[', 0x1A5B},
           {']', 0x1B5D},
           {';', 0x273B},
           {'\'', 0x2827},
           {'`', 0x2960},
           {'\\', 0x2B5C},
           {',', 0x332C},
           {'.', 0x342E},
           {'/', 0x352F},
           {'!', 0x0221},
           {'@', 0x0340},
           {')', 0x0B29},
           {'_', 0x0C5F},
           {'+', 0x0D2B},
           {'{', 0x1A7B},
           {'}', 0x1B7D},
           {':', 0x273A},
           {'"', 0x2822},
           {'~', 0x297E},
           {'|', 0x2B7C},
           {'<', 0x333C},
           {'>', 0x343E},
           {'?', 0x353F},
           {0x01, 0x1E01},
           {0x11, 0x1011},
           {0x1A, 0x2C1A},  // Ctrl-A, Ctrl-Q, Ctrl-Z
           {0x80, 0},
           {0xE9, 0},
           {0xFF, 0},  // no PC key gives these
       }) {
    EXPECT_EQ(kbd_decode_byte(byte), word) << std::hex << byte;
  }
}

TEST(KbdDecode, NamedKeys) {
  struct named_case {
    kbd_named key;
    uint16_t word;
  };
  for (const auto& [key, word] : {
           named_case{kbd_named::enter, 0x1C0D},
           {kbd_named::backspace, 0x0E08},
           {kbd_named::up, 0x4800},
           {kbd_named::down, 0x5000},
           {kbd_named::left, 0x4B00},
           {kbd_named::right, 0x4D00},
           {kbd_named::home, 0x4700},
           {kbd_named::end, 0x4F00},
           {kbd_named::page_up, 0x4900},
           {kbd_named::page_down, 0x5100},
           {kbd_named::insert, 0x5200},
           {kbd_named::del, 0x5300},
           {kbd_named::f1, 0x3B00},
           {kbd_named::f2, 0x3C00},
           {kbd_named::f9, 0x4300},
           {kbd_named::f10, 0x4400},
       }) {
    EXPECT_EQ(kbd_decode_named(key), word) << static_cast<int>(key);
  }
}

TEST(KbdDecode, FunctionKeysRunInOrder) {
  for (int n = 0; n < 10; ++n) {
    EXPECT_EQ(kbd_decode_named(static_cast<kbd_named>(static_cast<int>(kbd_named::f1) + n)),
              0x3B00 + 0x100 * n);
  }
}

TEST(KbdKeyForChar, PrintableOnly) {
  EXPECT_EQ(kbd_key_for_char('a'), 0x1E61);
  EXPECT_EQ(kbd_key_for_char('A'), 0x1E41);
  EXPECT_EQ(kbd_key_for_char('1'), 0x0231);
  EXPECT_EQ(kbd_key_for_char(' '), 0x3920);
  EXPECT_EQ(kbd_key_for_char('\n'), 0);
  EXPECT_EQ(kbd_key_for_char('\x82'), 0);
}

class KbdFeed : public ::testing::Test {
 protected:
  void TearDown() override { kbd_clear_feed(); }
};

TEST_F(KbdFeed, KeysComeInTheOrderFed) {
  kbd_feed({kbd_f1, kbd_key_for_char('b')});
  kbd_feed({kbd_escape});
  EXPECT_EQ(kbd_wait_key(), kbd_f1);
  EXPECT_EQ(kbd_wait_key(), 0x3062);
  EXPECT_EQ(kbd_wait_key(), kbd_escape);
}

TEST_F(KbdFeed, WaitingTakesNoKey) {
  EXPECT_FALSE(kbd_key_waiting());
  kbd_feed({kbd_enter});
  EXPECT_TRUE(kbd_key_waiting());
  EXPECT_TRUE(kbd_key_waiting());
  EXPECT_EQ(kbd_wait_key(), kbd_enter);
  EXPECT_FALSE(kbd_key_waiting());
}

TEST_F(KbdFeed, ClearDropsTheQueue) {
  kbd_feed({kbd_space, kbd_space});
  kbd_clear_feed();
  EXPECT_FALSE(kbd_key_waiting());
}

TEST(KbdFeedDeathTest, RunningOutWithoutTerminalAborts) {
  kbd_feed({kbd_space});
  EXPECT_DEATH(
      {
        kbd_wait_key();
        kbd_wait_key();
      },
      "keyboard script ran out");
  kbd_clear_feed();
}

}  // namespace
