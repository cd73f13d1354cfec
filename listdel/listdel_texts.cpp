// listdel's own texts: the grid title suffixes and the title of a print run.
#include "listdel/listdel_texts.h"

#include "drive/class_name.h"
#include "platform/text.h"

// Builds the wording that listdel shows, as fixed strings with one entry per test and as functions
// that return a finished sentence. The functions keep no state and do no input or output, so the
// result depends on the arguments alone. Test numbers come in counted from 0 and are written
// counted from 1, while slot numbers are written as given.
const per_test title_suffix = {" - ENGLISH #1 ", " - ENGLISH #2 "};

const per_test run_title_lines = {
    "   ACT ENGLISH TEST #1 SCORES\n",
    "   ACT ENGLISH TEST # 2 SCORES\n",
};

// Each underline is as long as its title: 26 signs for test #1 and 27 for test #2, whose title has
// a space after the number sign. A change to a title needs the same change here.
const per_test run_underlines = {
    "   ==========================\n\n",
    "   ===========================\n\n",
};

// An empty undo_key_name drops the separator, the key and the word after it together, so no
// dangling " - " is left.
std::string deleted_notice(std::string_view name, int16_t slot, int16_t test,
                           std::string_view class_name, std::string_view undo_key_name) {
  return text_join({"Deleted ", name, " from slot ", std::to_string(slot), " of test #",
                    std::to_string(test + 1), of_class(class_name),
                    undo_key_name.empty() ? "" : " - ", undo_key_name,
                    undo_key_name.empty() ? "" : ": undo"});
}

std::string not_deleted_notice(std::string_view file, std::string_view cause,
                               std::string_view name, int16_t slot, int16_t test,
                               std::string_view class_name) {
  return text_join({file, " cannot be removed: ", cause, "; ", name, " is not deleted from slot ",
                    std::to_string(slot), " of test #", std::to_string(test + 1),
                    of_class(class_name)});
}

// With 3 reports and 2 in progress for test 0 this gives "3 reports, 2 in progress, of test #1";
// with none in progress the commas go too: "3 reports of test #1".
std::string printed_notice(int reports, int in_progress, int16_t test) {
  const std::string progress = in_progress > 0 ? std::to_string(in_progress) : "";
  return text_join({std::to_string(reports), reports == 1 ? " report" : " reports",
                    progress.empty() ? "" : ", ", progress, progress.empty() ? "" : " in progress,",
                    " of test #", std::to_string(test + 1)});
}

std::string not_printed_notice(std::span<const left_out_student> students) {
  std::string text;
  for (size_t k = 0; k < students.size(); ++k) {
    // Only the last name is joined by "and": three students read "A, B and C", two read "A and B",
    // each with its reason in brackets.
    if (k > 0) text += k + 1 == students.size() ? " and " : ", ";
    text += text_join({students[k].name, students[k].missing ? " (score file missing)"
                                                             : " (score file cannot be read)"});
  }
  // With no student left out the result stays empty, without the prefix, so a caller can tell that
  // there is nothing to report.
  return text.empty() ? text : "not printed: " + text;
}

std::string not_kept_notice(std::string_view file, std::string_view cause, std::string_view name,
                            int16_t slot, int16_t test, std::string_view class_name) {
  return text_join({file, " cannot be kept in the trash: ", cause, "; ", name,
                    " is not deleted from slot ", std::to_string(slot), " of test #",
                    std::to_string(test + 1), of_class(class_name)});
}

std::string put_back_notice(std::string_view name, int16_t slot, int16_t kept_slot, int16_t test,
                            std::string_view class_name, std::string_view undo_key_name) {
  // The kept slot is named only when the student went elsewhere: slot 5 with kept_slot 3 adds ":
  // slot 3 is taken".
  const std::string taken = slot == kept_slot
                                ? std::string()
                                : text_join({": slot ", std::to_string(kept_slot), " is taken"});
  return text_join({"Put back ", name, " in slot ", std::to_string(slot), " of test #",
                    std::to_string(test + 1), of_class(class_name), taken,
                    undo_key_name.empty() ? "" : " - ",
                    undo_key_name, undo_key_name.empty() ? "" : ": undo the one before"});
}

// The item number completes the restore command, so it must be the one that --restore takes for
// this student.
std::string not_put_back_notice(std::string_view why, std::string_view name, uint32_t item) {
  return text_join(
      {why, ": ", name, " stays in the trash (listdel --restore ", std::to_string(item), ")"});
}
