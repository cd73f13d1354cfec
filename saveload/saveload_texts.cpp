// saveload's messages, and how the disk messages are put together.
#include "saveload/saveload_texts.h"

#include "drive/class_name.h"
#include "platform/text.h"
#include "records/file_tables.h"

// Holds saveload's wording in one place and builds the sentences that depend on a test, a student
// or a class. The commands choose a text or have one built here, then show it themselves; nothing
// here writes to the screen. A test is counted from 0 where it picks a table entry and from 1
// where it is printed.
const disk_message insert_test_disk = {"Place ACT", "disk in drive"};
const disk_message wrong_test_disk = {"NOT a ACT", "disk"};
const disk_message no_score_file = {"ERROR reading ACT", "disk"};
const disk_message disk_still_in = {"ACT", "disk still in drive"};

const std::string_view roster_full_text = "DATABASE FULL";
const std::string_view management_disk_back_text = "Place MANAGEMENT disk back in drive ";
const std::string_view wrong_management_disk_text = "NOT a MANAGEMENT disk";
const std::string_view no_students_text = "NO STUDENTS on FILE";
const std::string_view student_unreadable_text = "ERROR reading STUDENT file";
const std::string_view student_label_text = "STUDENT: ";
const std::string_view cannot_start_text = "CANNOT START ";
const std::string_view unsaved_test_text = "The TEST disk held a test NOT SAVED";
const std::string_view kept_in_trash_text = "KEPT in its TRASH: saveload --trash";

// Adds no blanks of its own, so those around the disk name must come from disk_names. test must be
// 0 or 1, as it is not checked.
std::string disk_message_text(const disk_message& message, int16_t test) {
  std::string text(message.beginning);
  text += disk_names[test];
  text += message.ending;
  return text;
}

std::string saved_notice(std::string_view name, std::string_view listed, int16_t slot, int16_t test,
                         std::string_view class_name) {
  const std::string saved =
      text_join({"Saved ", name, " to slot ", std::to_string(slot), " of test #",
                 std::to_string(test + 1), of_class(class_name)});
  // The names differ when the roster lists another form: for *STAR, SAM listed as +STAR, SAM the
  // reason is added.
  if (listed == name) return saved;
  return text_join({saved, ", listed as ", listed, ": a first * marks an empty slot"});
}

std::string not_started_notice(std::string_view name, std::string_view class_name, int16_t test,
                               std::string_view cause) {
  return text_join({test_programs[test], " did not start: ", cause, "; ", name,
                    of_class(class_name), " is on test disk #", std::to_string(test + 1)});
}

std::string not_kept_notice(std::string_view file, std::string_view cause, std::string_view name,
                            std::string_view class_name, std::optional<int16_t> loaded_to) {
  // Tests whether a number is present, not its value: 0 is a load to test disk #1, and only an
  // empty optional means a save.
  const std::string not_done =
      loaded_to ? text_join({" is not loaded to test disk #", std::to_string(*loaded_to + 1)})
                : std::string(" is not saved");
  return text_join(
      {file, " cannot be kept in the trash: ", cause, "; ", name, of_class(class_name), not_done});
}

std::string unsaved_kept_notice(std::string_view name) {
  return text_join({"The TEST disk held the test of ", name,
                    ", not saved: kept in its trash (saveload --trash)"});
}
