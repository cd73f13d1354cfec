// listdel: lists, prints and deletes the students of the two English tests.
#include "frame/main_menu.h"

int main() { frame_main(); }
