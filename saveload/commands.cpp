// saveload's command routine and the message display its commands share.
#include "saveload/commands.h"

#include "frame/program.h"
#include "saveload/tables.h"
#include "support/windows.h"

namespace {

constexpr int16_t message_window = 9;
constexpr int16_t choice_save_first = 0;  // entries A and B
constexpr int16_t choice_load_first = 2;  // entries C and D
constexpr int16_t choice_load_last = 3;

}  // namespace

void show_message(std::string_view text, uint8_t attribute) {
  clear_window(message_window);
  window_xy(message_window, 0, 4);
  window_puts(message_window, text, attribute);
  window_xy(message_window, 3, 4);
  window_puts(message_window, continue_prompt_text, attr_normal);
  continue_or_exit();
}

// Entries A and B save test 1 or 2, C and D load them; entry E (after a
// failed start of manage.exe) only closes the main window, as every command does.
void run_command(int16_t choice, help_lines&, roster_lines& roster) {
  if (choice >= choice_save_first && choice < choice_load_first) {
    save_score_file(choice, roster);
  } else if (choice >= choice_load_first && choice <= choice_load_last) {
    load_score_file(static_cast<int16_t>(choice - choice_load_first), roster);
  } else {
    close_window(0, 1);
  }
}
