// The load command: a stored score file sent back to its test disk, and the
// test started there.
#pragma once
#include <cstdint>

#include "records/file_tables.h"

// Sends a stored score file of test 0 or 1 to its test disk and starts the test.
void load_score_file(int16_t test, roster_lines& roster);
