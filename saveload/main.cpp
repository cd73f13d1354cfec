// saveload: files test disks' score files on the management disk and sends
// them back to test disks.
#include "frame/main_menu.h"
#include "saveload/options.h"
#include "saveload/saveload_program.h"

int main(int argc, char** argv) {
  take_command_line(saveload_command_line, argc, argv);
  frame_main(saveload_program);
}
