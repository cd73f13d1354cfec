// listdel: lists, prints and deletes the students of the two English tests.
#include "frame/main_menu.h"
#include "listdel/tables.h"

int main() { frame_main(listdel_program); }
