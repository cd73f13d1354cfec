// The trash's options, --trash and --restore: no terminal, the drive, a
// check that the program's disk is in it, then the list or the restore.
#include "frame/trash_options.h"

#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "drive/drive.h"
#include "drive/drive_folder.h"
#include "drive/drive_lock.h"
#include "drive/trash.h"
#include "frame/command_line.h"
#include "frame/trash_restore.h"
#include "platform/cp437.h"
#include "platform/stdstream.h"
#include "platform/text.h"
#include "records/file_tables.h"
#include "records/label_file.h"

namespace {

// Every line goes to standard error behind the program's name, so standard output carries nothing
// but the list or the line of a finished restore.
void say(const trash_disk& disk, std::string_view line) {
  stdstream_err(text_join({disk.program, ": ", line, "\n"}));
}

// No screen, the drive, and the program's disk in it; false after a line
// that says which disk to start the program on.
bool start_on_disk(const trash_disk& disk) {
  // Comes before the drive is touched, because these options run with no screen to show a fatal
  // error on.
  fatal_without_screen(disk.program);
  drive_init();
  // One label that reads as present is enough; any other status just moves on to the next label.
  for (std::string_view label : disk.labels) {
    if (read_label(label) == file_status::present) return true;
  }
  // Joins the label names for the message: two labels A and B read "A or B", a single one stands
  // alone.
  std::string labels;
  for (std::string_view label : disk.labels) {
    if (!labels.empty()) labels += " or ";
    labels += label;
  }
  say(disk, text_join({text_shown(drive_path()), " is no ", disk.disk, " (it carries no ", labels,
                       "): start ", disk.program, " in the folder of the ", disk.disk}));
  return false;
}

// The trash's items; none after a line that says why they cannot be read.
std::optional<std::vector<trash_item>> items_or_say(const trash_disk& disk) {
  std::optional<std::vector<trash_item>> items = trash_items();
  if (!items) {
    // drive_error() is read here, before any other drive call, so that the cause is still that of
    // the failed trash_items().
    say(disk, text_join({"the trash of the ", disk.disk,
                         " cannot be read: ", system_words(drive_error())}));
  }
  return items;
}

// The item an ID names, once the program's disk is in the drive; none
// after a line that says there is none.
std::optional<trash_item> find_or_say(const trash_disk& disk, std::string_view id) {
  const std::optional<std::vector<trash_item>> items = items_or_say(disk);
  if (!items) return std::nullopt;
  // A word that is no ID leaves wanted empty, and an empty optional equals no item.id, so such a
  // word ends in the same "no item" line as an ID that is not in the trash.
  const std::optional<uint32_t> wanted = trash_id_of(id);
  for (const trash_item& item : *items) {
    if (item.id == wanted) return item;
  }
  say(disk, text_join({"no item ", id, " in the trash of the ", disk.disk, " (", disk.program,
                       " --trash lists them)"}));
  return std::nullopt;
}

std::string shown(std::string_view cp437) {
  return cp437_glyphs_to_utf8(cp437);
}

// What a restore that put nothing back says, and its exit status.
int tell_not_restored(const trash_disk& disk, const trash_item& item,
                      const restore_result& result) {
  const std::string id = std::to_string(item.id);
  // The caller passes on a result that is not restored. The restore functions set test and
  // file_name only once the item has proved usable, so the not_this_disk line relies on the item's
  // ID alone.
  switch (result.outcome) {
    case restoring::roster_full:
      say(disk, text_join({roster_files[result.test], " has no free slot: the roster of test #",
                           std::to_string(result.test + 1), " is full; item ", id,
                           " stays in the trash"}));
      break;
    case restoring::not_kept:
      say(disk, text_join({result.file_name, " cannot be kept in the trash: ",
                           system_words(drive_error()), "; nothing is put back"}));
      break;
    case restoring::copy_unreadable:
      say(disk, text_join({"the copy of item ", id, " in the trash cannot be read: ",
                           system_words(drive_error()), "; nothing is put back"}));
      break;
    case restoring::not_this_disk:
      say(disk, text_join({"item ", id, " is nothing that can be put back on the ", disk.disk}));
      break;
    case restoring::restored:
      return 0;
  }
  return exit_run_failed;
}

}  // namespace

int list_trash(const trash_disk& disk, int16_t test) {
  if (!start_on_disk(disk)) return exit_run_failed;
  const std::optional<std::vector<trash_item>> items = items_or_say(disk);
  if (!items) return exit_run_failed;
  // The test field is text counted from 1, so test 0 is compared as "1". An empty wanted lets
  // every item through.
  const std::string wanted = test == every_test ? std::string() : std::to_string(test + 1);
  std::string text;
  for (const trash_item& item : *items) {
    if (!wanted.empty() && item.field("test") != wanted) continue;
    text += std::to_string(item.id);
    for (std::string_view key : {"test", "slot", "name", "state", "score", "when", "by"}) {
      text += '\t';
      text += shown(item.field(key));
    }
    text += '\n';
  }
  // The list is gathered whole and written once; with no matching item the text is empty, and the
  // exit status is still the one write_output gives.
  return write_output(disk.program, text);
}

int restore_to_roster(const trash_disk& disk, std::string_view id) {
  if (!start_on_disk(disk)) return exit_run_failed;
  // Declared at function level so that it lives until the return: the lookup, the reading of the
  // roster and the writes all fall within its lifetime.
  drive_lock lock;
  const drive_lock_state state = lock.wait_lock([&] {
    say(disk, text_join({"another program is writing the ", disk.disk, ": waiting for it"}));
  });
  if (state == drive_lock_state::unavailable) {
    say(disk, text_join({"the ", disk.disk, " cannot be locked (", drive_lock_name,
                         " cannot be had): nothing is put back"}));
    return exit_run_failed;
  }
  // Looked up only after the wait, since the program that held the disk may have changed the trash
  // meanwhile.
  const std::optional<trash_item> item = find_or_say(disk, id);
  if (!item) return exit_run_failed;
  // Starts out zeroed; restore_student reads the roster file of the item's own test into it.
  roster_lines roster{};
  const restore_result result = restore_student(*item, roster);
  if (result.outcome != restoring::restored) return tell_not_restored(disk, *item, result);
  // The slot shown is the one used, which can differ from the item's: a student kept from slot 5
  // goes to slot 9 when 5 is taken and 9 is the first free one.
  return write_output(disk.program, text_join({"Put back ", shown(result.name), " in slot ",
                                               std::to_string(result.slot), " of test #",
                                               std::to_string(result.test + 1), "\n"}));
}

int restore_to_test_disk(const trash_disk& disk, std::string_view id) {
  if (!start_on_disk(disk)) return exit_run_failed;
  // Stays in scope to the end, so the lookup and the write that follow work in the same folder.
  const drive_folder folder;
  const std::optional<trash_item> item = find_or_say(disk, id);
  if (!item) return exit_run_failed;
  const restore_result result = restore_test_file(*item);
  if (result.outcome != restoring::restored) return tell_not_restored(disk, *item, result);
  return write_output(disk.program, text_join({"Put back ", result.file_name, " of ",
                                               shown(result.name), " on the ", disk.disk, "\n"}));
}

// Uses the same parser as the lookup in find_or_say, so a word accepted here is one that can be
// compared with item IDs; whether such an item exists is settled only there.
bool is_trash_id(std::string_view word) {
  return trash_id_of(word).has_value();
}
