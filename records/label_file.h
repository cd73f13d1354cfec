// Disk label files: a disk is the named disk when its label file opens.
#pragma once
#include <string_view>

#include "records/file_tables.h"

// present when the label file is on the disk in the drive (in any case, and
// a regular file: a FIFO of that name is no label), missing when not.
file_status read_label(std::string_view file_name);

// Tells the drive which label files make a folder a disk and how each disk
// is named, for the disk swap and the line that shows what is in the drive.
void describe_disks();
