// The keyboard: the BIOS words of the PC's keys, and the fed key queue the
// unit tests type with. The terminal's sequences are kbd_decode_test's.
#include "keys/kbd.h"

#include <gtest/gtest.h>

#include "terminal/term_keys.h"

namespace {

// Checks three pure translations from input bytes, named keys and characters to 16-bit key words,
// then the queue that hands such words to a waiting program. The translation tests walk tables of
// input and expected word, where 0 stands for no key. The queue tests put words in with
// term_feed_keys and take them out with term_wait_key. That queue outlives a single test, so the
// tests that feed it also empty it.
struct key_case {
  int input;
  uint16_t word;
};

// The high byte tells the key and the low byte the character: 'a' is 0x1E61 and 'A' 0x1E41, the
// same key 1E with another character. Different bytes may share a word, as 0x08 and 0x7F both give
// 0x0E08.
TEST(KbdWords, Bytes) {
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
    // The byte is kept as an int so that a failure prints its number in hex, not a raw character.
    EXPECT_EQ(kbd_byte_word(static_cast<uint8_t>(byte)), word) << std::hex << byte;
  }
}

// F1 to F10 run in order in each of their four rows; F11 and F12 and the
// cursor keys stand apart, and Shift leaves the cursor keys alone.
TEST(KbdWords, FunctionAndCursorKeysWithShiftKeysHeld) {
  for (int n = 0; n < 10; ++n) {
    // Stepping from f1 by number needs the enumerators f1 to f10 to stay consecutive. For n = 9
    // the plain word is 0x3B00 + 0x900 = 0x4400.
    const auto f = static_cast<kbd_named>(static_cast<int>(kbd_named::f1) + n);
    EXPECT_EQ(kbd_named_word(f, 0), 0x3B00 + 0x100 * n) << "F" << n + 1;
    EXPECT_EQ(kbd_named_word(f, kbd_shift), 0x5400 + 0x100 * n) << "Shift-F" << n + 1;
    EXPECT_EQ(kbd_named_word(f, kbd_ctrl), 0x5E00 + 0x100 * n) << "Ctrl-F" << n + 1;
    EXPECT_EQ(kbd_named_word(f, kbd_alt), 0x6800 + 0x100 * n) << "Alt-F" << n + 1;
  }
  struct named_case {
    kbd_named key;
    unsigned held;
    uint16_t word;
  };
  for (const auto& [key, held, word] : {
           named_case{kbd_named::f11, 0, 0x8500},
           {kbd_named::f12, kbd_shift, 0x8800},
           {kbd_named::f12, kbd_ctrl | kbd_shift, 0x8A00},  // Ctrl before Shift
           {kbd_named::left, kbd_alt | kbd_ctrl, 0x9B00},   // Alt before Ctrl
           {kbd_named::left, kbd_ctrl, 0x7300},
           {kbd_named::right, kbd_ctrl, 0x7400},
           {kbd_named::up, kbd_shift, 0x4800},
           {kbd_named::home, kbd_ctrl, 0x7700},
           {kbd_named::page_down, kbd_ctrl, 0x7600},
           {kbd_named::tab, kbd_shift, 0x0F00},
           {kbd_named::enter, kbd_ctrl, 0x1C0A},
           {kbd_named::escape, 0, 0x011B},
       }) {
    EXPECT_EQ(kbd_named_word(key, held), word) << static_cast<int>(key) << " held " << held;
  }
}

// Alt clears the character byte, so 'a' and 'A' both give 0x1E00. The digits move to codes of
// their own, '1' to 0x7800 and '0' to 0x8100, while the space keeps its plain word.
TEST(KbdWords, AltWords) {
  for (const auto& [byte, word] : {
           key_case{'a', 0x1E00}, {'A', 0x1E00},  {'x', 0x2D00}, {'m', 0x3200},  {'1', 0x7800},
           {'!', 0x7800},         {'9', 0x8000},  {'0', 0x8100}, {'-', 0x8200},  {'=', 0x8300},
           {'[', 0x1A00},         {'/', 0x3500},  {' ', 0x3920}, {'\r', 0x1C00}, {0x1B, 0x0100},
           {0x7F, 0x0E00},        {'\t', 0xA500}, {0x01, 0},     {0xE1, 0},
       }) {
    EXPECT_EQ(kbd_alt_word(static_cast<uint8_t>(byte)), word) << std::hex << byte;
  }
}

TEST(KbdKeyForChar, PrintableOnly) {
  EXPECT_EQ(kbd_key_for_char('a'), 0x1E61);
  EXPECT_EQ(kbd_key_for_char('A'), 0x1E41);
  EXPECT_EQ(kbd_key_for_char('1'), 0x0231);
  EXPECT_EQ(kbd_key_for_char(' '), 0x3920);
  EXPECT_EQ(kbd_key_for_char('\n'), 0);
  // Where char is signed this argument is negative, and it must still come out as no key.
  EXPECT_EQ(kbd_key_for_char('\x82'), 0);
}

class KbdFeed : public ::testing::Test {
 protected:
  // Runs even after a failed assertion, so leftover keys can't reach the next test.
  void TearDown() override { term_clear_fed_keys(); }
};

TEST_F(KbdFeed, KeysComeInTheOrderFed) {
  term_feed_keys({kbd_f1, kbd_key_for_char('b')});
  // A second feed adds behind the keys still queued instead of replacing them.
  term_feed_keys({kbd_escape});
  EXPECT_EQ(term_wait_key(), kbd_f1);
  EXPECT_EQ(term_wait_key(), 0x3062);
  EXPECT_EQ(term_wait_key(), kbd_escape);
}

TEST_F(KbdFeed, WaitingTakesNoKey) {
  EXPECT_FALSE(term_key_waiting());
  term_feed_keys({kbd_enter});
  EXPECT_TRUE(term_key_waiting());
  // Asked twice, since a check that used up the key would answer false here.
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
  // The death statement runs in a child process, so the key fed above is still queued in this one.
  term_clear_fed_keys();
}

}  // namespace
