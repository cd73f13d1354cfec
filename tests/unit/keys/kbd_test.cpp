// The BIOS words of the PC's keys. The terminal's sequences are
// kbd_decode_test's.
#include "keys/kbd.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

struct key_case {
  int input;
  uint16_t word;
};

// The words of the keys the programs act on are the PC's, whether the key
// comes as a byte or as a named key.
TEST(KbdWords, KeysTheProgramsCompareGiveThePcWords) {
  struct byte_case {
    uint8_t byte;
    uint16_t word;
  };
  for (const auto& [byte, word] : {
           byte_case{0x1B, 0x011B},
           {'\r', 0x1C0D},
           {'\n', 0x1C0D},  // a terminal's Enter in either form
           {' ', 0x3920},
           {0x08, 0x0E08},
           {0x7F, 0x0E08},  // Backspace in either form
           {'\t', 0x0F09},
           {'a', 0x1E61},
           {'A', 0x1E41},
           {'e', 0x1265},
           {'E', 0x1245},
           {'q', 0x1071},
           {'m', 0x326D},
           {'z', 0x2C7A},
           {'1', 0x0231},
           {'9', 0x0A39},
           {'0', 0x0B30},
       }) {
    EXPECT_EQ(kbd_byte_word(byte), word) << std::hex << int{byte};
  }
  struct named_case {
    kbd_named key;
    uint16_t compared;  // the word the programs compare with
    uint16_t word;
  };
  for (const auto& [key, compared, word] : {
           named_case{kbd_named::enter, kbd_enter, 0x1C0D},
           {kbd_named::escape, kbd_escape, 0x011B},
           {kbd_named::backspace, kbd_backspace, 0x0E08},
           {kbd_named::tab, kbd_tab, 0x0F09},
           {kbd_named::f1, kbd_f1, 0x3B00},
           {kbd_named::f9, kbd_f9, 0x4300},
           {kbd_named::f10, kbd_f10, 0x4400},
           {kbd_named::up, kbd_up, 0x4800},
           {kbd_named::down, kbd_down, 0x5000},
           {kbd_named::left, kbd_left, 0x4B00},
           {kbd_named::right, kbd_right, 0x4D00},
           {kbd_named::home, kbd_home, 0x4700},
           {kbd_named::end, kbd_end, 0x4F00},
       }) {
    EXPECT_EQ(compared, word) << std::hex << word;
    EXPECT_EQ(kbd_named_word(key, 0), word) << std::hex << word;
  }
}

// A typed character is its own code under the scan code of its key: the
// two cases of a letter and the two characters of any other key share it,
// and so does the letter's Ctrl code (those of H, I, J and M are the
// Backspace, Tab and Enter keys'). The fed keys are the typed ones.
TEST(KbdWords, TypedCharactersKeepTheirCodeUnderTheirKeysScanCode) {
  for (int byte = 0x20; byte < 0x7F; ++byte) {
    const uint16_t word = kbd_byte_word(static_cast<uint8_t>(byte));
    EXPECT_EQ(kbd_char(word), byte) << std::hex << byte;
    EXPECT_NE(kbd_scan(word), 0) << std::hex << byte;
    EXPECT_EQ(kbd_key_for_char(static_cast<char>(byte)), word) << std::hex << byte;
  }
  const auto scan = [](int byte) { return kbd_scan(kbd_byte_word(static_cast<uint8_t>(byte))); };
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    EXPECT_EQ(scan(letter - 'a' + 'A'), scan(letter)) << letter;
    if (std::string_view("hijm").find(letter) != std::string_view::npos) continue;
    const int ctrl = letter - 'a' + 1;
    EXPECT_EQ(kbd_byte_word(static_cast<uint8_t>(ctrl)), scan(letter) << 8 | ctrl) << letter;
  }
  const std::string_view pairs = "1!2@3#4$5%6^7&8*9(0)-_=+[{]};:'\"`~\\|,<.>/?";
  for (size_t i = 0; i < pairs.size(); i += 2) {
    EXPECT_EQ(scan(pairs[i + 1]), scan(pairs[i])) << pairs.substr(i, 2);
  }
  // No PC key gives a byte above 7Fh.
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    EXPECT_EQ(kbd_byte_word(static_cast<uint8_t>(byte)), 0) << std::hex << byte;
  }
}

// F1 to F10 run in order in each of their four rows; F11 and F12 and the
// cursor keys stand apart, and Shift leaves the cursor keys alone.
TEST(KbdWords, FunctionAndCursorKeysWithShiftKeysHeld) {
  for (int n = 0; n < 10; ++n) {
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
  EXPECT_EQ(kbd_key_for_char('\x82'), 0);
}

}  // namespace
