// saveload's command routine: the menu choice to its save or load.
#include "saveload/commands.h"

#include "console/windows.h"
#include "frame/program.h"
#include "saveload/load.h"
#include "saveload/save.h"

namespace {

constexpr int16_t choice_save_first = 0;  // entries A and B
constexpr int16_t choice_load_first = 2;  // entries C and D
constexpr int16_t choice_load_last = 3;

}  // namespace

// Entries A and B save test 1 or 2, C and D load them; entry E (after a
// failed start of manage.exe) only closes the main window, as every command does.
void run_command(int16_t choice, help_lines&, roster_lines& roster) {
  if (choice >= choice_save_first && choice < choice_load_first) {
    save_score_file(choice, roster);
  } else if (choice >= choice_load_first && choice <= choice_load_last) {
    load_score_file(static_cast<int16_t>(choice - choice_load_first), roster);
  } else {
    close_window(frame_window, 1);
  }
}
