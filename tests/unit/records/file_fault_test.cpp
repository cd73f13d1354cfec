// The fatal errors of the data files, each with the line on standard error
// that tells the user the cause and the fix: one case per error and tag a
// user can meet, made with real faults where the process can make them
// (a missing file, a file not theirs to read or write, a read error, too
// many open files, a file-size limit, a folder in the way).
#include "records/file_fault.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "drive/drive.h"
#include "records/answer_key.h"
#include "records/roster_file.h"
#include "records/score_file.h"
#include "records_fixture.h"

namespace {

// Provokes fatal errors of the data files and compares the line that explains the cause. A case of
// the table first prepares the drive folder, then makes its call in a child, whose report is
// checked against the expected error line and cause. The label file in the folder (emang.txt,
// english1.txt, english2.txt or none) decides which disk the cause names. The last test covers
// open_found_no_file, which separates a file that is not there from one that does not open.
const std::string answers75(75, '1');
// Whole and not empty, so a case that uses it fails through its fault and not through its
// contents. Some cases store it under a roster's name, as the fault strikes before the contents
// matter.
const std::string a_score_file = score_bytes("ANN", "0001\n0002\n8\n03\n", answers75);

// ANN in slot 1 and an empty slot on each line after it, up to slot_total.
std::string roster_of_one() {
  std::string text = "ANN\n";
  for (int k = 2; k <= slot_total; ++k) text += "*\n";
  return dos(text);
}

// Uses up every file descriptor the process may have, and gives them back
// at exit (the sanitizers' checks at exit need a few).
std::vector<int> used_up;
// Copies standard input until dup returns -1, which leaves no descriptor for any later open. It is
// meant for a child that is about to exit, as nothing is given back before then. The handler can
// still use used_up at exit: it is registered after the vector was built, so it runs before the
// vector is destroyed.
void use_every_descriptor() {
  for (int fd = ::dup(STDIN_FILENO); fd >= 0; fd = ::dup(STDIN_FILENO)) used_up.push_back(fd);
  std::atexit([] {
    for (int fd : used_up) ::close(fd);
  });
}

class FileFaultTest : public RecordsTest {
 protected:
  // mkdtemp replaces the six X in place, so pattern holds the real path afterwards. The name given
  // to fatal_program is the one the expected lines carry, both as the prefix "listdel: " and in
  // "start listdel again".
  FileFaultTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "reports.XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    reports = pattern;
    fatal_program("listdel");
  }
  ~FileFaultTest() override {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(reports, ignored);
  }

  // Kept outside the drive folder, which the table test removes and makes again for each case.
  std::string reports;
  roster_lines roster{};
};

// One row of the table. The loop runs make on the new folder and then hands call to the child, so
// whatever call changes in memory ends with the child, while what make sets in the process has to
// be undone by the loop.
struct fatal_case {
  const char* what;
  std::function<void(const test_drive&)> make;  // the disk and its fault
  std::function<void()> call;                   // the routine that fails, in the child
  std::string line;                             // the first of the 23 lines
  std::string cause;                            // the line on standard error, after "listdel: "
};

// The cases share one folder path, so the expected texts can be put together once, before the
// loop.
TEST_F(FileFaultTest, EachFatalErrorOfADataFileSaysWhyAndWhatToDo) {
  const std::string folder = drive.path;
  // Endings of the advice: a failed read asks only for a new start, while a failed write also asks
  // for the last command again, since its data was not stored.
  const std::string again = ", then start listdel again";
  const std::string repeat = ", then start listdel again and repeat the last command";
  roster_lines& lines = roster;
  // The label alone makes the folder a MANAGEMENT disk; it may be empty, as only its presence
  // counts.
  const auto management = [](const test_drive& d) { d.put("emang.txt", ""); };
  // The label goes in before the fault, because a fault may make the folder unwritable (mode
  // 0555). The inner lambda copies both functions, since it is called after this one has returned.
  const auto on_management = [=](std::function<void(const test_drive&)> fault) {
    return [=](const test_drive& d) {
      management(d);
      fault(d);
    };
  };
  // The returned lambda keeps a string_view, not the characters, so name has to outlive it; the
  // callers here all pass literals. The same holds for the two helpers below.
  const auto read_error = [](std::string_view name) {
    // The file opens, and the disk fails every read (EIO).
    return [name](const test_drive& d) {
      d.put(name, a_score_file);
      drive_fail_reads(EIO);
    };
  };
  // Mode 0755 lets other users enter the folder, and the file's own mode then decides what is
  // refused: 0 refuses reading, 0444 refuses writing. Permission bits do not stop root, so the
  // cases built on this call without_root first.
  const auto not_theirs = [](std::string_view name, mode_t mode) {
    return [name, mode](const test_drive& d) {
      d.put(name, a_score_file);
      ::chmod(d.path.c_str(), 0755);
      ::chmod(d.file(name).c_str(), mode);
    };
  };
  const auto folder_in_the_way = [](std::string_view name) {
    return [name](const test_drive& d) { ::mkdir(d.file(name).c_str(), 0755); };
  };
  const auto set_score = [] {
    // Slot 5 gives the file name its ending: write_score("se_act.x") is expected to fail on
    // se_act.x05.
    current_slot = 5;
    score = score_record{};
    // The nine characters include the newline but no terminator; the record was just cleared, so a
    // zero follows them.
    std::copy_n("NEW NAME\n", 9, score.name_line.begin());
  };

  const fatal_case cases[] = {
      {"a roster missing from the management disk", management,
       [&] { read_file(lines, "eng1.dat"); }, "ERROR : can't open file READ_FILE",
       "eng1.dat is missing from the MANAGEMENT disk: copy it onto the disk from a backup" + again},
      {"a test disk in the drive", [](const test_drive& d) { d.put("english1.txt", ""); },
       [&] { read_file(lines, "eng2.dat"); }, "ERROR : can't open file READ_FILE",
       "eng2.dat is not here: TEST disk #1 is in the drive (it carries english1.txt): put the "
       "MANAGEMENT disk in the drive" +
           again},
      {"a folder that is no disk, a FIFO for the roster",
       [](const test_drive& d) { ::mkfifo(d.file("eng1.dat").c_str(), 0644); },
       [&] { read_file(lines, "eng1.dat"); }, "ERROR : can't open file READ_FILE",
       "eng1.dat is not in the folder " + folder +
           ", which is no MANAGEMENT disk (it has no emang.txt): start listdel in the folder "
           "of the MANAGEMENT disk"},
      {"a folder whose name holds controls", [](const test_drive&) {},
       [&] {
         // Controls must come out as '?' so that the report cannot drive the terminal: ESC becomes
         // one '?', C2 9B (U+009B in UTF-8) becomes one, and a lone 9B becomes one. C3 9C is a
         // printable letter and stays, although its second byte alone would lie in the control
         // range.
         const std::string odd = folder + "/\x1B[2J \xC2\x9B \x9B \xC3\x9C";
         std::filesystem::create_directory(odd);
         drive_set_path(odd);
         read_file(lines, "eng1.dat");
       },
       "ERROR : can't open file READ_FILE",
       "eng1.dat is not in the folder " + folder +
           "/?[2J ? ? \xC3\x9C, which is no MANAGEMENT disk (it has no emang.txt): start listdel "
           "in the folder of the MANAGEMENT disk"},
      {"no folder at the drive's path", [](const test_drive&) {},
       [&] {
         // This path is never created, so the cause speaks of the folder first and of the file
         // second.
         drive_set_path(folder + "/gone");
         read_file(lines, "eng1.dat");
       },
       "ERROR : can't open file READ_FILE",
       "the folder " + folder +
           "/gone is not there, nor eng1.dat in it: put the MANAGEMENT disk in "
           "the drive" +
           again},
      {"a roster not theirs to read", not_theirs("eng1.dat", 0),
       [&] {
         without_root();
         read_file(lines, "eng1.dat");
       },
       "ERROR : can't open file READ_FILE",
       "eng1.dat in the folder " + folder +
           " cannot be read (permission denied): make the file readable" + again},
      {"too many open files",
       on_management([](const test_drive& d) { d.put("eng1.dat", roster_of_one()); }),
       [&] {
         // The descriptors go only now, after the files were put. The label is on the disk but
         // cannot be opened, so the cause names the folder and not the MANAGEMENT disk.
         use_every_descriptor();
         read_file(lines, "eng1.dat");
       },
       "ERROR : can't open file READ_FILE",
       // No label file opens either.
       "eng1.dat in the folder " + folder +
           " cannot be read: too many files are open: close other programs" + again},
      {"a read error in the roster", on_management(read_error("eng1.dat")),
       [&] { read_file(lines, "eng1.dat"); }, "ERROR : I/O error READ_FILE",
       "eng1.dat on the MANAGEMENT disk cannot be read to its end: the disk reports an I/O error "
       "and may be damaged: copy its files to a sound disk" +
           again},
      {"an answer key missing", management, [] { read_scores("ae_ac2.dat"); },
       "ERROR : can't open file READ_SCORES",
       "ae_ac2.dat is missing from the MANAGEMENT disk: copy it onto the disk from a backup" +
           again},
      {"an empty answer key", on_management([](const test_drive& d) { d.put("ae_act.dat", ""); }),
       [] { read_scores("ae_act.dat"); }, "ERROR : I/O error READ_SCORES",
       "ae_act.dat on the MANAGEMENT disk is empty: copy it onto the disk from a backup" + again},
      {"a read error in a management score file", on_management(read_error("se_act.x03")),
       [] { read_x("se_act.x", 3); }, "ERROR : I/O error READ_X",
       "se_act.x03 on the MANAGEMENT disk cannot be read to its end: the disk reports an I/O "
       "error and may be damaged: copy its files to a sound disk" +
           again},
      {"a read error on the test disk",
       [&](const test_drive& d) {
         // The label is found although reads fail, since its contents do not matter, so the cause
         // can still name TEST disk #2.
         d.put("english2.txt", "");
         read_error("se_act.dat")(d);
       },
       [] { read_test_score("se_act.dat"); }, "ERROR : I/O error READ_TEST_SCORE",
       "se_act.dat on TEST disk #2 cannot be read to its end: the disk reports an I/O error and "
       "may be damaged: copy its files to a sound disk" +
           again},
      {"a roster not theirs to write", on_management(not_theirs("eng1.dat", 0444)),
       [&] {
         without_root();
         write_file(lines, "eng1.dat", 1);
       },
       "ERROR : can't open file WRITE_FILE",
       "eng1.dat cannot be written on the MANAGEMENT disk (permission denied): make the disk and "
       "the file writable" +
           repeat},
      {"a folder in the roster's way", on_management(folder_in_the_way("eng1.dat")),
       [&] { write_file(lines, "eng1.dat"); }, "ERROR : can't open file WRITE_FILE",
       "eng1.dat cannot be written on the MANAGEMENT disk: a folder or something else that is no "
       "file has its name: move it away" +
           repeat},
      {"a roster past the file-size limit", management,
       [&] {
         // 32 lines of 39 characters pass the limit; the reports of fatal do not.
         for (roster_line& line : lines) std::fill_n(line.begin(), line.size() - 1, 'X');
         // Slot 1 is emptied by the write, yet the other 31 lines alone hold 31 * 39 = 1209
         // characters, more than the 1000 allowed.
         limit_file_size(1000);
         write_file(lines, "eng1.dat", 1);
       },
       "ERROR : I/O error WRITE_FILE",
       "eng1.dat cannot be written on the MANAGEMENT disk: it would grow past the file-size limit "
       "set for the program: raise the limit (ulimit -f)" +
           repeat},
      {"a management disk not theirs to write",
       on_management([](const test_drive& d) { ::chmod(d.path.c_str(), 0555); }),
       [&] {
         // Here the folder refuses, not a file: se_act.x05 does not exist yet and would have to be
         // created.
         without_root();
         set_score();
         write_score("se_act.x");
       },
       "ERROR : can't open file WRITE_SCORE",
       "se_act.x05 cannot be written on the MANAGEMENT disk (permission denied): make the disk and "
       "the file writable" +
           repeat},
      {"a folder in the way of the test disk's score file",
       [&](const test_drive& d) {
         d.put("english1.txt", "");
         // The helper only builds the fault; the call with d at the end applies it to this drive.
         folder_in_the_way("se_act.dat")(d);
       },
       [&] {
         set_score();
         // The result is dropped because the call is expected to end the process.
         static_cast<void>(rewrite_score("se_act.dat", {}));
       },
       "ERROR : can't open file REWRITE_SCORE",
       "se_act.dat cannot be written on TEST disk #1: a folder or something else that is no file "
       "has its name: move it away" +
           repeat},
      {"a load's score file not theirs to write",
       [&](const test_drive& d) {
         d.put("english2.txt", "");
         not_theirs("se_act.dat", 0444)(d);
       },
       [&] {
         without_root();
         set_score();
         write_x("se_act.dat");
       },
       "ERROR : can't open file WRITE_X",
       "se_act.dat cannot be written on TEST disk #2 (permission denied): make the disk and the "
       "file writable" +
           repeat},
  };
  for (const fatal_case& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directory(folder);
    drive_set_path(folder);
    // The fault lies in the folder or in the process, so it has to be in place before the child
    // starts.
    c.make(drive);
    expect_fatal_report(reports, c.call, c.line, "listdel: " + c.cause + "\n");
    // Ends the read fault that read_error may have set in this process; left on, it would break
    // the reads of the cases after it.
    drive_fail_reads(0);
  }
}

// A file that opens has no cause to tell; one that is not there is told
// apart from one that is there and does not open.
TEST_F(FileFaultTest, AnOpenThatFoundNoFileIsToldFromOneThatFailed) {
  ::mkfifo(drive.file("se_act.x01").c_str(), 0644);
  // A FIFO, an absent file and a folder (slots 1, 2 and 3) all count as no file: the status is
  // missing and open_found_no_file is true.
  EXPECT_EQ(read_x("se_act.x", 1), file_status::missing);
  EXPECT_TRUE(open_found_no_file());
  EXPECT_EQ(read_x("se_act.x", 2), file_status::missing);
  EXPECT_TRUE(open_found_no_file());
  ::mkdir(drive.file("se_act.x03").c_str(), 0755);
  EXPECT_EQ(read_x("se_act.x", 3), file_status::missing);
  EXPECT_TRUE(open_found_no_file());

  // This file is present and readable, so only the lack of descriptors can stop the open.
  drive.put("se_act.x04", a_score_file);
  // The status is missing here too, so only open_found_no_file, now false, shows that the open
  // failed. The child aborts on any other outcome, and exit code 0 means both checks held.
  EXPECT_EXIT(
      {
        use_every_descriptor();
        if (read_x("se_act.x", 4) != file_status::missing || open_found_no_file()) std::abort();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
