// The keyboard the programs read: BIOS key words from the terminal, the
// disk-swap key dealt with on the way, and keys of the unit tests' own fed
// ahead of the terminal's.
#pragma once
#include <cstdint>
#include <initializer_list>

// Waits for a key and takes it. The page is brought to the terminal first.
// Keys fed with term_feed_keys come before the terminal's.
uint16_t term_wait_key();
// Waits at most ms milliseconds for a key and takes it; 0 when none came
// (no key's word is 0). The page is brought to the terminal first.
uint16_t term_wait_key_for(int ms);
// Whether a key is waiting; takes none.
bool term_key_waiting();

// Queues keys for term_wait_key (unit tests). With the queue empty and no
// terminal open, term_wait_key aborts: a test that runs out of keys fails.
void term_feed_keys(std::initializer_list<uint16_t> keys);
void term_clear_fed_keys();
