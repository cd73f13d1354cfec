// The cause line of a data file that ended the program: the drive's last
// error in a teacher's words, the disk in the drive by its label, and the fix.
#include "records/file_fault.h"

#include <array>
#include <cerrno>
#include <optional>

#include "console/console.h"
#include "drive/drive.h"
#include "platform/text.h"
#include "records/file_tables.h"
#include "records/label_file.h"

namespace {

// The disks in the order of disk_label_files.
constexpr std::array<std::string_view, 3> disk_names = {"the MANAGEMENT disk", "TEST disk #1",
                                                        "TEST disk #2"};
// What to do once the cause is mended: the program has ended.
std::string start_again() {
  return ", then start " + fatal_program_name() + " again";
}
std::string repeat_command() {
  return ", then start " + fatal_program_name() + " again and repeat the last command";
}

// The disk in the drive: the first label file it carries, or none.
struct disk_words {
  std::optional<size_t> label;  // index into disk_label_files
  std::string name;             // "the MANAGEMENT disk", "the folder /path"
  std::string where;            // "on the MANAGEMENT disk", "in the folder /path"
};

disk_words disk_in_drive() {
  for (size_t k = 0; k < disk_label_files.size(); ++k) {
    if (read_label(disk_label_files[k]) == file_status::present) {
      const std::string name(disk_names[k]);
      return {k, name, "on " + name};
    }
  }
  const std::string folder = "the folder " + text_shown(drive_path());
  return {std::nullopt, folder, "in " + folder};
}

// A file the program reads is not there: which disk is in the drive tells
// what to do.
std::string missing_line(const std::string& file, const disk_words& disk) {
  if (!drive_has_folder()) {
    return "the folder " + text_shown(drive_path()) + " is not there, nor " + file +
           " in it: put the MANAGEMENT disk in the drive" + start_again();
  }
  if (!disk.label) {
    return file + " is not in the folder " + text_shown(drive_path()) +
           ", which is no MANAGEMENT disk (it has no " + std::string(disk_label_files[0]) +
           "): start " + fatal_program_name() + " in the folder of the MANAGEMENT disk";
  }
  if (*disk.label == 0) {
    return file + " is missing from the MANAGEMENT disk: copy it onto the disk from a backup" +
           start_again();
  }
  return file + " is not here: " + disk.name + " is in the drive (it carries " +
         std::string(disk_label_files[*disk.label]) + "): put the MANAGEMENT disk in the drive" +
         start_again();
}

// A file that is there and cannot be read, or not to its end.
std::string unreadable_line(file_fault fault, const std::string& file, int error,
                            const disk_words& disk) {
  const std::string what = file + " " + disk.where + " cannot be read" +
                           (fault == file_fault::not_read ? " to its end" : "");
  switch (error) {
    case EACCES:
    case EPERM:
      return what + " (permission denied): make the file readable" + start_again();
    case EIO:
      return what +
             ": the disk reports an I/O error and may be damaged: copy its files to a sound disk" +
             start_again();
    case EMFILE:
    case ENFILE:
      return what + ": too many files are open: close other programs" + start_again();
    default:
      return what + " (" + system_words(error) + ")" + start_again();
  }
}

// A file the program writes: the file is named, and the disk that failed it.
std::string unwritable_line(const std::string& file, int error, const disk_words& disk) {
  const std::string what = file + " cannot be written";
  switch (error) {
    case EROFS:
      return what + ": " + disk.name +
             " is write-protected (read-only): remove the write protection" + repeat_command();
    case EACCES:
    case EPERM:
      return what + " " + disk.where + " (permission denied): make the disk and the file writable" +
             repeat_command();
    case ENOSPC:
      return what + ": " + disk.name + " is full: make room on it (remove files it does not need)" +
             repeat_command();
    case EDQUOT:
      return what + ": the disk quota for " + disk.name + " is used up: make room on it" +
             repeat_command();
    case EFBIG:
      return what + " " + disk.where +
             ": it would grow past the file-size limit set for the program: raise the limit "
             "(ulimit -f)" +
             repeat_command();
    case EIO:
      return what + ": " + disk.name +
             " reports an I/O error and may be damaged: copy its files to a sound disk" +
             repeat_command();
    case EISDIR:
      return what + " " + disk.where +
             ": a folder or something else that is no file has its name: move it away" +
             repeat_command();
    default:
      return what + " " + disk.where + " (" + system_words(error) + ")" + repeat_command();
  }
}

int16_t fatal_number(file_fault fault) {
  return fault == file_fault::not_opened || fault == file_fault::not_created ? error_open
                                                                             : error_io;
}

}  // namespace

// The drive's error is taken first: looking for the labels opens files too.
std::string file_fault_line(file_fault fault, std::string_view file_name) {
  const int error = drive_error();
  const disk_words disk = disk_in_drive();
  const std::string file(file_name);
  switch (fault) {
    case file_fault::not_opened:
      if (error == ENOENT) return missing_line(file, disk);
      return unreadable_line(fault, file, error, disk);
    case file_fault::not_read:
      return unreadable_line(fault, file, error, disk);
    case file_fault::empty:
      return file + " " + disk.where + " is empty: copy it onto the disk from a backup" +
             start_again();
    case file_fault::not_created:
    case file_fault::not_written:
      return unwritable_line(file, error, disk);
  }
  return {};
}

void fatal_file(file_fault fault, std::string_view tag, std::string_view file_name) {
  fatal(fatal_number(fault), tag, file_fault_line(fault, file_name));
}

bool open_found_no_file() {
  return drive_error() == ENOENT;
}
