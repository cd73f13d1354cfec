// The bytes that terminals send for their keys, turned into the words of
// the PC keys, for the terminal's key input. A pure function of the bytes and of
// how long they have waited, so that its tables are tested without a terminal;
// what spans reads (a paste, the time a key's first byte came) is kbd_stream's.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// How long an Escape, or an unfinished sequence, waits for its next byte
// before it is taken as it stands: a lone Escape is the Escape key.
inline constexpr int kbd_escape_wait_ms = 50;

enum class kbd_event_kind : uint8_t {
  none,  // nothing: no complete key yet, or bytes no PC key gives (dropped)
  key,   // a BIOS key word
  // The disk-swap key: not a key of the PC, so the programs never see it.
  // The layer below their key reading puts the next disk in the drive.
  disk_swap,
};

struct kbd_event {
  kbd_event_kind kind = kbd_event_kind::none;
  uint16_t word = 0;
  friend bool operator==(const kbd_event&, const kbd_event&) = default;
};

struct kbd_decoded {
  kbd_event event;
  // How many bytes the event took from the front; 0 while the bytes are
  // empty or the start of a sequence that waits for more.
  size_t length = 0;
};

// Decodes the first key of bytes, waited_ms after the first of them came.
// A sequence the decoder does not know is taken whole and dropped, never
// read as Escape and characters; so are mouse and focus reports and the
// markers around a paste (what stands between them is kbd_stream's to
// drop). An unfinished sequence waits until
// kbd_escape_wait_ms have passed: then a lone Escape is Escape, Escape and
// one character the character with Alt, and anything longer is dropped.
// Ctrl-F4 and "ESC [ 25 ~" (F13 on a VT220, Shift-F3 on the Linux console
// and in rxvt, for the terminals that send no Ctrl-F4) are the disk-swap
// key, which puts the next disk in the drive.
kbd_decoded kbd_decode(std::string_view bytes, int waited_ms);
