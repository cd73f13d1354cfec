// saveload: files test disks' score files on the management disk and sends
// them back to test disks.
#include "frame/main_menu.h"
#include "saveload/tables.h"

int main() { frame_main(saveload_program); }
