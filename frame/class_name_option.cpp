// The class-name option: the class of the MANAGEMENT disk in the drive,
// printed or written, with a line on standard error for what went wrong.
#include "frame/class_name_option.h"

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "console/console.h"
#include "drive/class_name.h"
#include "drive/drive.h"
#include "drive/drive_lock.h"
#include "frame/command_line.h"
#include "platform/stdstream.h"
#include "platform/text.h"
#include "records/file_tables.h"
#include "records/label_file.h"

namespace {

// Often enough that the write goes on as soon as the other program is done.
constexpr std::chrono::milliseconds retry{50};

void say(std::string_view program, std::string_view line) {
  stdstream_err(text_join({program, ": ", line, "\n"}));
}

// Whether the drive holds a MANAGEMENT disk; says so when it does not.
bool management_disk_in_drive(std::string_view program) {
  if (read_label(management_label_file[0]) == file_status::present) return true;
  say(program, text_join({text_shown(drive_path()), " is no MANAGEMENT disk (it has no ",
                          management_label_file[0], "): start ", program,
                          " in the folder of the MANAGEMENT disk"}));
  return false;
}

// Takes the disk's lock, waiting while another program holds it; false
// (after a line) when the disk takes none. With no disk in the drive the
// lock is "had": every access then fails, the label's too.
bool lock_disk(std::string_view program, drive_lock& lock) {
  drive_lock_state state = lock.try_lock();
  if (state == drive_lock_state::busy)
    say(program,
        "another program is writing the MANAGEMENT disk: waiting for it (Ctrl-C gives up)");
  while (state == drive_lock_state::busy) {
    std::this_thread::sleep_for(retry);
    state = lock.try_lock();
  }
  if (state != drive_lock_state::unavailable) return true;
  say(program, "the MANAGEMENT disk cannot be locked: nothing written");
  return false;
}

// The lines of the class file after its first, which a new name keeps.
std::string lines_after_the_name() {
  std::string rest;
  const drive_handle file = drive_open_read(class_file_name);
  if (!file) return rest;
  int ch = drive_getc(*file);
  while (ch >= 0 && ch != '\n') ch = drive_getc(*file);
  for (ch = drive_getc(*file); ch >= 0; ch = drive_getc(*file)) rest += static_cast<char>(ch);
  return rest;
}

int write_class_name(std::string_view program, std::string_view name) {
  drive_lock lock;
  if (!lock_disk(program, lock)) return exit_run_failed;
  // Under the lock: the disk checked is the disk written.
  if (!management_disk_in_drive(program)) return exit_run_failed;
  const std::string rest = lines_after_the_name();
  drive_handle file = drive_open_write(class_file_name, disk_label_files);
  if (file) drive_write(*file, text_join({class_name_trimmed(name), "\n", rest}));
  if (!file || !drive_commit(std::move(file))) {
    const int error = drive_error();
    const std::string why =
        error == EISDIR ? "something that is no file stands at its name" : system_words(error);
    say(program, text_join({class_file_name, " cannot be written on the MANAGEMENT disk: ", why,
                            "; the class name is as it was"}));
    return exit_run_failed;
  }
  return 0;
}

}  // namespace

int run_class_name_option(std::string_view program_name, std::optional<std::string_view> name) {
  if (name) {
    const std::string fault = class_name_fault(*name);
    if (!fault.empty()) {
      say(program_name, text_join({fault, ": nothing written"}));
      return exit_usage;
    }
  }
  fatal_without_screen(program_name);
  drive_init();
  if (name) return write_class_name(program_name, *name);
  if (!management_disk_in_drive(program_name)) return exit_run_failed;
  return write_output(program_name, class_name_of(drive_path()) + "\n");
}
