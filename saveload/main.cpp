// saveload: files test disks' score files on the management disk and sends
// them back to test disks.
#include "frame/main_menu.h"

int main() { frame_main(); }
