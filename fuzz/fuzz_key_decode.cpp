// Fuzzes the decoder of the terminal's key bytes: every call takes a part of
// the bytes it is given or waits for more, once the time is up every byte is
// taken, and while no time has passed no Escape key comes out, whatever
// follows an Escape byte.
#include <cstdint>
#include <string_view>

#include "keys/kbd.h"
#include "keys/kbd_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  // As the bytes came, all at once.
  while (!rest.empty()) {
    const kbd_decoded first = kbd_decode(rest, 0);
    if (first.length == 0) break;
    if (first.length > rest.size()) __builtin_trap();
    if (first.event.kind == kbd_event_kind::key && first.event.word == kbd_escape) {
      __builtin_trap();
    }
    if (first.event.kind == kbd_event_kind::none && first.event.word != 0) __builtin_trap();
    rest.remove_prefix(first.length);
  }
  // Then nothing more comes: what waited is taken too.
  while (!rest.empty()) {
    const kbd_decoded first = kbd_decode(rest, kbd_escape_wait_ms);
    if (first.length == 0 || first.length > rest.size()) __builtin_trap();
    rest.remove_prefix(first.length);
  }
  return 0;
}
