// The fixed per-test names, the tables the data files are read into, and
// what the records the readers return give of a slot or a question.
#include "records/file_tables.h"

#include <cassert>

#include "console/console.h"

// Holds the names picked by test number and the state shared by the readers, writers and commands:
// used-slot flags, score record, current slot and answer key. Slots count from 1 and questions
// from 0, so the accessors check the range and then work out the index. The status functions serve
// the roster's summary line.
const per_test roster_files = {"eng1.dat", "eng2.dat"};
const per_test score_prefixes = {"se_act.x", "se_ac2.x"};
const per_test answer_key_files = {"ae_act.dat", "ae_ac2.dat"};
const per_test test_score_files = {"se_act.dat", "se_act.dat"};
const per_test test_label_files = {"english1.txt", "english2.txt"};
const per_test management_label_file = {"emang.txt", "emang.txt"};
const per_test test_programs = {"ae_mn1.exe", "ae_mn2.exe"};
const per_test disk_names = {" ENGLISH TEST #1 ", " ENGLISH TEST #2 "};
const std::array<std::string_view, 3> disk_label_files = {
    management_label_file[0], test_label_files[0], test_label_files[1]};

std::array<int16_t, slot_total> slot_used{};

bool roster_record::in_use(int16_t slot) const {
  assert(slot >= 1 && slot <= slot_total);
  return used[static_cast<size_t>(slot - 1)] != 0;
}

std::string_view roster_record::line(int16_t slot) const {
  assert(slot >= 1 && slot <= slot_total);
  return up_to_zero(lines[static_cast<size_t>(slot)]);
}

const std::array<std::string_view, 9> status_labels = {
    "     ", "*****", "     ", "     ", "comp.", "*****", "     ", "     ", "comp.",
};

namespace {
// As wide as the table's labels, so the count after it in a summary line keeps its column.
constexpr std::string_view no_label = "     ";
}  // namespace

std::string_view status_label(int16_t status) {
  // A status comes from a file and can be any 16-bit value; -1 or 9 must not reach the index.
  if (status < 0 || status >= static_cast<int16_t>(status_labels.size())) return no_label;
  return status_labels[static_cast<size_t>(status)];
}

bool status_finished(int16_t status) {
  return status == 4 || status == 8;
}

score_record score;
int16_t current_slot = 0;
std::array<int16_t, answer_key_size> answer_key{};

int16_t answer_key_record::keyed_answer(int question) const {
  assert(question >= 0 && question < question_count);
  return entries[static_cast<size_t>(question)];
}

int16_t answer_key_record::category(int question) const {
  assert(question >= 0 && question < question_count);
  // Categories follow the 75 answers: question 0 is entry 75, question 74 entry 149.
  return entries[static_cast<size_t>(question_count + question)];
}
