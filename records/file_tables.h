// The tables every data file is read into, the records its reader returns,
// and the fixed per-test names.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

inline constexpr int test_count = 2;  // test number 0 is ACT English #1, 1 is #2
using per_test = std::array<std::string_view, test_count>;

extern const per_test roster_files;           // "eng1.dat", "eng2.dat"
extern const per_test score_prefixes;         // "se_act.x", "se_ac2.x"
extern const per_test answer_key_files;       // "ae_act.dat", "ae_ac2.dat"
extern const per_test test_score_files;       // "se_act.dat" for both
extern const per_test test_label_files;       // "english1.txt", "english2.txt"
extern const per_test management_label_file;  // "emang.txt" for both
extern const per_test test_programs;          // "ae_mn1.exe", "ae_mn2.exe"
extern const per_test disk_names;             // " ENGLISH TEST #1 ", " ENGLISH TEST #2 "
// The label files of the three disks: management, test #1, test #2. A new
// file takes the case of its disk: upper case where the disk's label file is
// spelled in upper case.
extern const std::array<std::string_view, 3> disk_label_files;

inline constexpr int slot_total = 32;        // slots 1 to 32
inline constexpr int roster_line_size = 40;  // 39 characters and the zero
using roster_line = std::array<char, roster_line_size>;
// Line k (1 to 32) holds slot k as read, newline kept, zero-terminated; line 0 is unused.
using roster_lines = std::array<roster_line, slot_total + 1>;

// Entry k - 1 is 1 when roster line k is a used slot.
extern std::array<int16_t, slot_total> slot_used;

// A roster as a reader returns it: its lines as roster holds them, and
// which slots are used, as slot_used tells it.
struct roster_record {
  roster_lines lines{};
  std::array<int16_t, slot_total> used{};
  // Slot 1 to 32: whether it is used, and its line up to the line's zero.
  bool in_use(int16_t slot) const;
  std::string_view line(int16_t slot) const;
};

// Status 0 to 8 to its five-character label; any other status has five blanks.
extern const std::array<std::string_view, 9> status_labels;
std::string_view status_label(int16_t status);
// Statuses 4 and 8 mean the test is finished.
bool status_finished(int16_t status);

inline constexpr int question_count = 75;
inline constexpr int name_line_size = 24;  // 23 characters and the zero

struct score_record {
  std::array<char, name_line_size> name_line{};  // line 1 as read, newline kept
  int16_t test_value_1 = 0;
  int16_t test_value_2 = 0;
  int16_t status = 0;
  int16_t slot_number = 0;
  std::array<int16_t, question_count> answers{};  // entry i answers question i + 1
};
extern score_record score;

// The slot the save command chose; the score-file writers use it.
extern int16_t current_slot;

inline constexpr int answer_key_size = 2 * question_count;
// Entries 0 to 74 the keyed answers, 75 to 149 the item categories.
extern std::array<int16_t, answer_key_size> answer_key;

// An answer key as a reader returns it, its entries in the order of
// answer_key; question is the index 0 to 74.
struct answer_key_record {
  std::array<int16_t, answer_key_size> entries{};
  int16_t keyed_answer(int question) const;
  int16_t category(int question) const;
};

// The slot number a score file carries before its first save.
inline constexpr int16_t slot_unsaved = 99;
// What the routines of a file that may be missing found: the file there
// (and read, where they read it), or no such file.
enum class file_status : int8_t { present, missing };
