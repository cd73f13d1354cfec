// The terminal's key bytes read after read: what a key, or a paste, leaves
// waiting from one read to the next. A pure module of bytes and time, so
// that splits, pastes and time-outs are tested without a terminal.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "keys/kbd_decode.h"

// The markers a terminal in bracketed-paste mode puts around a paste; some
// terminals send them without being asked.
inline constexpr std::string_view kbd_paste_start = "\033[200~";
inline constexpr std::string_view kbd_paste_end = "\033[201~";
// A paste that has brought no byte for this long is over, its end marker
// lost (a terminal cut off, a start marker sent alone): the key after it is
// a key again.
inline constexpr int kbd_paste_quiet_ms = 1000;

// How many bytes of one read are still waiting, and when that read came.
struct kbd_arrival {
  size_t bytes = 0;
  int64_t at_ms = 0;
};

// The state between reads; changed only by the functions below.
struct kbd_stream {
  std::string pending;  // bytes not taken yet
  // The reads pending's bytes came in, oldest first: the first one's time
  // is when pending's first byte came.
  std::deque<kbd_arrival> arrivals;
  bool in_paste = false;     // between a paste's start marker and its end
  int64_t last_feed_ms = 0;  // when the last read came
  std::string paste_start{kbd_paste_start};
  std::string paste_end{kbd_paste_end};
};

// What a take gives: an event, or none yet. With none, wait_ms says how
// long the pending bytes (an unfinished key) may still wait for the rest,
// or a paste for its next byte: -1 when nothing waits for a time (no
// bytes), 0 when their time is up.
struct kbd_stream_step {
  kbd_event event;
  int wait_ms = -1;
};

// Sets the markers of this terminal's pastes (terminfo's PS and PE); an
// empty one keeps the standard marker.
void kbd_stream_set_paste_markers(kbd_stream& stream, std::string_view start, std::string_view end);

// Adds the bytes of one read, made at now_ms (a monotonic clock).
void kbd_stream_feed(kbd_stream& stream, std::string_view bytes, int64_t now_ms);

// Takes the next event at now_ms. A paste, from its start marker to its
// end marker, is dropped whole, however many reads it spans; a marker
// inside a paste is pasted text; one whose end marker does not come ends
// kbd_paste_quiet_ms after the last read, once nothing_waiting says that no
// more input has come since. An unfinished key waits kbd_escape_wait_ms
// from when its first byte came, and it is taken as it stands (a lone
// Escape is the Escape key) only when that time is up and nothing_waiting
// says that the caller has looked for more input since its last feed and
// found none: the rest of a key cut between two reads is often there
// already, however late the program comes to it.
kbd_stream_step kbd_stream_take(kbd_stream& stream, int64_t now_ms, bool nothing_waiting);
