// The undo key of listdel: the deletes of the last Delete command, taken
// back from the trash one by one, the last first.
#include "listdel/undo.h"

#include <vector>

#include "console/disk_lock.h"
#include "drive/class_name.h"
#include "drive/drive.h"
#include "drive/drive_lock.h"
#include "drive/trash.h"
#include "frame/trash_keep.h"
#include "frame/trash_restore.h"
#include "keys/kbd.h"
#include "listdel/listdel_texts.h"
#include "platform/text.h"
#include "records/file_tables.h"
#include "terminal/term_notice.h"

namespace {

struct undoable {
  uint32_t item = 0;
  int16_t test = 0;
  int16_t slot = 0;
  std::string name;
};
std::vector<undoable> deletes;

// Whether the item is the one the delete kept: another disk put in the
// drive meanwhile may hold an item of that number too, of another student.
bool kept_by(const trash_item& item, const undoable& done) {
  return item.field("test") == std::to_string(done.test + 1) &&
         item.field("slot") == std::to_string(done.slot) && item.field("by") == kept_by_delete &&
         term_notice_text_of(item.field("name")) == done.name;
}

// Why a restore put the student back nowhere, as the row says it.
std::string why_not(const restore_result& result) {
  switch (result.outcome) {
    case restoring::roster_full:
      return text_join({"The roster of test #", std::to_string(result.test + 1), " is full"});
    case restoring::not_kept:
      return text_join(
          {result.file_name, " cannot be kept in the trash: ", system_words(drive_error())});
    case restoring::copy_unreadable:
      return text_join({"Its copy in the trash cannot be read: ", system_words(drive_error())});
    case restoring::not_this_disk:
    case restoring::restored:
      break;
  }
  return "It cannot be put back";
}

}  // namespace

void undo_remember(uint32_t item, int16_t test, int16_t slot, std::string name) {
  deletes.push_back({item, test, slot, std::move(name)});
}

void undo_forget() {
  deletes.clear();
}

// A delete whose item is gone is passed over, so that the key goes on to
// the one before it; one that finds no room stays, to be taken back once
// there is.
void undo_last_delete(roster_lines& roster) {
  if (deletes.empty()) {
    term_notice_done(nothing_to_undo_notice);
    return;
  }
  const undoable last = deletes.back();
  drive_lock lock;
  if (!take_disk_lock(lock)) return;
  const std::optional<trash_item> item = trash_find(last.item);
  if (!item || !kept_by(*item, last)) {
    deletes.pop_back();
    term_notice_done(text_join({last.name, " is no longer in the trash of the disk in the drive"}));
    return;
  }
  const restore_result result = restore_student(*item, roster);
  if (result.outcome == restoring::restored) {
    deletes.pop_back();
    term_notice_done(put_back_notice(last.name, result.slot, last.slot, last.test,
                                     class_name_of(drive_path()),
                                     deletes.empty() ? std::string_view() : undo_key_name));
  } else {
    term_notice_done(not_put_back_notice(why_not(result), last.name, last.item));
  }
}

void undo_at_menu(uint16_t key) {
  if (kbd_char(key) != kbd_char(undo_key)) return;
  roster_lines roster{};
  undo_last_delete(roster);
}
