// The disk-swap key, which puts the next disk in the drive, and the hold that
// keeps another program's writes off the disk in the drive while it does:
// the layer above sets how one is had, so that the key waits for a write to
// end as the commands do.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>

// One swap's hold on the disk in the drive, let go as it ends. busy tries
// for it again and tells whether another program is writing the disk still.
class term_swap_hold {
 public:
  term_swap_hold() = default;
  virtual ~term_swap_hold() = default;
  term_swap_hold(const term_swap_hold&) = delete;
  term_swap_hold& operator=(const term_swap_hold&) = delete;
  virtual bool busy() = 0;
};
// Makes the hold of each swap; with none set, a swap goes at once.
using term_swap_hold_maker = std::unique_ptr<term_swap_hold> (*)();
void term_swap_set_hold(term_swap_hold_maker make);

// For the keyboard (terminal/term_keys): waits while another program writes
// the disk in the drive (the row below the page says so), then puts the next
// disk in the drive and tells on that row when the swap failed. Keys are
// read while it waits: Escape gives the swap up and goes no further; the
// others are added to keys_for_program, in order, for the program's next
// key reads.
void term_swap_disk(std::deque<uint16_t>& keys_for_program);
