// The program the frame tests serve: listdel's description, with a command
// routine that only closes window 0, as every command must.
#include "stand_in_program.h"

#include "console/windows.h"
#include "listdel/listdel_program.h"

namespace {

void close_only(int16_t, help_lines&, roster_lines&) {
  close_window(frame_window, 1);
}

}  // namespace

const program stand_in_program = [] {
  program described = listdel_program;
  described.run_command = close_only;
  return described;
}();
