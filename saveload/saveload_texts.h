// saveload's own message texts, and how the disk messages are put together.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The program's name in messages of the command line, whatever argv[0] is.
inline constexpr std::string_view saveload_name = "saveload";

// A message that frames a test's disk name: beginning, disk name, ending.
struct disk_message {
  std::string_view beginning;
  std::string_view ending;
};

extern const disk_message insert_test_disk;  // Place ACT ENGLISH TEST #1 disk in drive
extern const disk_message wrong_test_disk;   // NOT a ACT ENGLISH TEST #1 disk
extern const disk_message no_score_file;     // ERROR reading ACT ENGLISH TEST #1 disk
extern const disk_message disk_still_in;     // ACT ENGLISH TEST #1 disk still in drive

extern const std::string_view roster_full_text;            // "DATABASE FULL"
extern const std::string_view management_disk_back_text;   // "Place MANAGEMENT disk back in drive "
extern const std::string_view wrong_management_disk_text;  // "NOT a MANAGEMENT disk"
extern const std::string_view no_students_text;            // "NO STUDENTS on FILE"
extern const std::string_view student_unreadable_text;     // "ERROR reading STUDENT file"
extern const std::string_view student_label_text;          // "STUDENT: "
extern const std::string_view cannot_start_text;           // "CANNOT START "

// "%s%s%s" of the message's beginning, the test's disk name and its ending.
std::string disk_message_text(const disk_message& message, int16_t test);

// The notices of the row below the page, of a student's name and a class's
// in UTF-8: "Saved FOSTER, KIM to slot 4 of test #1 of Period 3", with the
// name the roster lists when it is another ("... listed as +STAR, SAM: a
// first * marks an empty slot"), and a load whose test program did not
// start ("ae_mn1.exe did not start: not found; FOSTER, KIM of Period 3 is on
// test disk #1"), the cause first, where a row too narrow keeps it.
std::string saved_notice(std::string_view name, std::string_view listed, int16_t slot, int16_t test,
                         std::string_view class_name);
std::string not_started_notice(std::string_view name, std::string_view class_name, int16_t test,
                               std::string_view cause);

// A save or a load that did not happen since the score file it would
// replace could not be kept in the trash: "se_act.x04 cannot be kept in the
// trash: no space left on device; FOSTER, KIM of Period 3 is not saved" (a
// load to the disk of a test: "is not loaded to test disk #1").
std::string not_kept_notice(std::string_view file, std::string_view cause, std::string_view name,
                            std::string_view class_name,
                            std::optional<int16_t> loaded_to = std::nullopt);
// A load that replaced a test disk's score file holding a test that is not
// on the roster: "The TEST disk held the test of HUGHES, NINA, not saved:
// kept in its trash (saveload --trash)".
std::string unsaved_kept_notice(std::string_view name);
extern const std::string_view unsaved_test_text;   // "The TEST disk held a test NOT SAVED"
extern const std::string_view kept_in_trash_text;  // "KEPT in its TRASH: saveload --trash"
