// listdel: lists, prints and deletes the students of the two English tests.
#include "frame/main_menu.h"
#include "listdel/listdel_program.h"
#include "listdel/options.h"

int main(int argc, char** argv) {
  take_command_line(listdel_command_line, argc, argv);
  frame_main(listdel_program);
}
