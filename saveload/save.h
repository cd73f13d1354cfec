// The save command: a test disk's score file filed into the roster of the
// management disk.
#pragma once
#include <cstdint>

#include "records/file_tables.h"

// Files the test disk's score file of test 0 or 1 under a roster slot.
void save_score_file(int16_t test, roster_lines& roster);
