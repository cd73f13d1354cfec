// Private to terminal/: the keys of the terminal for the keyboard, decoded
// from the bytes it sends.
#pragma once
#include "keys/kbd_decode.h"

// The next event the terminal gives. With wait, blocks until there is one;
// without, gives kind none when no complete key is pending. A resize and a
// continue after a stop are handled here (the page is drawn again) and are
// not returned; a terminal that has gone ends the process as a hangup does.
kbd_event term_read_event(bool wait);
