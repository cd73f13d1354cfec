// Private to terminal/: the terminal's key input, its bytes read and decoded
// into events. It reads and waits, and never draws.
#pragma once
#include <string_view>

#include "keys/kbd_decode.h"

// An event of the key input: kind none when no key is complete, and woken
// when a signal or a handler's wake-up ended the wait (the caller serves
// what the handler left, then reads again).
struct term_input {
  kbd_event event;
  bool woken = false;
};

// The next event of the bytes the terminal has sent and of those still to
// come. With wait, blocks until there is an event or the wait is woken;
// without, gives kind none when no complete key is pending. An unfinished
// sequence is waited for until its time is up, counted from the read that
// brought its first byte, and until one more look finds no input waiting.
// A paste is never an event. A terminal that has gone (end of input, a read
// error) ends the process as a hangup does.
term_input term_read_input(bool wait);

// The markers this terminal puts around a paste (terminfo's PS and PE);
// empty for the standard ones.
void term_input_set_paste_markers(std::string_view start, std::string_view end);
