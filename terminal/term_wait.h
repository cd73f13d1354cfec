// Private to terminal/: a wait for the terminal's input that ends after a
// given time, for the waits that watch for a key while they try something
// else again and again (another program's lock).
#pragma once
#include "keys/kbd_decode.h"

// The next event of the key input within ms milliseconds; kind none when
// none came by then. A resize or a continue that woke the wait is served on
// the way. The terminal must be open.
kbd_event term_next_event_within(int ms);
