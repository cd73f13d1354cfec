// Private to terminal/: the disk-swap key, which puts the next disk in the
// drive once no other program is writing the disk in it.
#pragma once
#include <cstdint>
#include <deque>

// Waits while another program holds the lock of the disk in the drive (the
// row below the page says so), then puts the next disk in the drive and
// tells on that row when the swap failed. Keys are read while it waits:
// Escape gives the swap up and goes no further; the others are added to
// keys_for_program, in order, for the program's next key reads.
void term_swap_disk(std::deque<uint16_t>& keys_for_program);
