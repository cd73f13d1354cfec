// Fuzzes the decoder of the terminal's key bytes and the key stream over it.
// The decoder: every call takes a part of the bytes it is given or waits
// for more, once the time is up every byte is taken, and while no time has
// passed no Escape key comes out. The stream: the events of the bytes do
// not depend on how they are cut into reads, when every read comes within
// the escape time of the first and the program takes any time over each
// event; and a paste, from its start marker to its end marker, gives none.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "keys/kbd.h"
#include "keys/kbd_decode.h"
#include "keys/kbd_stream.h"

namespace {

void check(bool holds) {
  if (!holds) __builtin_trap();
}

// The decoder alone, on bytes that came all at once and then on nothing
// more coming.
void check_decoder(std::string_view rest) {
  while (!rest.empty()) {
    const kbd_decoded first = kbd_decode(rest, 0);
    if (first.length == 0) break;
    check(first.length <= rest.size());
    check(first.event.kind != kbd_event_kind::key || first.event.word != kbd_escape);
    check(first.event.kind != kbd_event_kind::none || first.event.word == 0);
    rest.remove_prefix(first.length);
  }
  while (!rest.empty()) {
    const kbd_decoded first = kbd_decode(rest, kbd_escape_wait_ms);
    check(first.length > 0 && first.length <= rest.size());
    rest.remove_prefix(first.length);
  }
}

// Bytes that reach the terminal's input at a time.
struct piece {
  std::string bytes;
  int64_t at_ms = 0;
};

using events = std::vector<kbd_event>;

// The terminal's key input as terminal/term_input.cpp runs it, on pieces
// that come at their times, with the program taking work_ms(), a call to
// the data, over each event.
template <typename work>
events run_input(const std::vector<piece>& pieces, work work_ms) {
  kbd_stream stream;
  size_t next = 0;
  int64_t now = 0;
  // Reads all that has come by now, as one read.
  auto read_come = [&] {
    std::string bytes;
    while (next < pieces.size() && pieces[next].at_ms <= now) bytes += pieces[next++].bytes;
    kbd_stream_feed(stream, bytes, now);
    return !bytes.empty();
  };
  events got;
  bool nothing_waiting = false;
  for (int rounds = 0;; ++rounds) {
    check(rounds < 1000000);
    const kbd_stream_step step = kbd_stream_take(stream, now, nothing_waiting);
    if (step.event.kind != kbd_event_kind::none) {
      got.push_back(step.event);
      now += work_ms();
      nothing_waiting = false;
      continue;
    }
    check(step.wait_ms >= -1 && step.wait_ms <= std::max(kbd_escape_wait_ms, kbd_paste_quiet_ms));
    // A wait of step.wait_ms for input (-1: for ever, 0: a look).
    if (read_come()) {
      nothing_waiting = false;
      continue;
    }
    if (next == pieces.size() && step.wait_ms < 0) return got;  // all taken
    if (next < pieces.size() && (step.wait_ms < 0 || pieces[next].at_ms <= now + step.wait_ms)) {
      now = pieces[next].at_ms;
      read_come();
      nothing_waiting = false;
      continue;
    }
    now += step.wait_ms;
    nothing_waiting = true;
  }
}

events all_at_once(const std::string& bytes) {
  return run_input({{bytes, 0}}, [] { return 0; });
}

// Removes the paste's end marker from text, also where a removal makes one.
std::string without_end_marker(std::string text) {
  for (size_t at; (at = text.find(kbd_paste_end)) != std::string::npos;) {
    text.erase(at, kbd_paste_end.size());
  }
  return text;
}

// The bytes of text up to its last whole key, outside a paste. A sequence
// broken by the byte after it is whole only while that byte stays, so the
// cut is made again until nothing is left waiting.
std::string whole_keys(std::string text) {
  for (;;) {
    kbd_stream stream;
    kbd_stream_feed(stream, text, 0);
    while (kbd_stream_take(stream, 0, false).event.kind != kbd_event_kind::none) {
    }
    if (stream.in_paste) return "";
    if (stream.pending.empty()) return text;
    text.resize(text.size() - stream.pending.size());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const bool with_paste = in.ConsumeBool();
  std::string bytes;
  events expected;
  if (with_paste) {
    // Keys, a paste, keys: the paste gives nothing.
    const std::string before = whole_keys(in.ConsumeRandomLengthString(512));
    const std::string pasted = without_end_marker(in.ConsumeRandomLengthString(2048));
    const std::string after = in.ConsumeRandomLengthString(512);
    bytes = before + std::string(kbd_paste_start) + pasted + std::string(kbd_paste_end) + after;
    expected = all_at_once(before);
    const events of_after = all_at_once(after);
    expected.insert(expected.end(), of_after.begin(), of_after.end());
  } else {
    bytes = in.ConsumeRandomLengthString(4096);
  }
  check_decoder(bytes);
  const events whole = all_at_once(bytes);
  if (with_paste) check(whole == expected);

  // The same bytes in reads of random sizes, each coming a little after the
  // one before it and all within the escape time of the first.
  std::vector<piece> pieces;
  int64_t at = 0;
  for (size_t from = 0; from < bytes.size();) {
    const size_t length = in.ConsumeIntegralInRange<size_t>(1, 64);
    at = in.ConsumeIntegralInRange<int64_t>(at, kbd_escape_wait_ms - 1);
    pieces.push_back({bytes.substr(from, length), at});
    from += length;
  }
  const events split = run_input(
      pieces, [&] { return in.ConsumeIntegralInRange<int64_t>(0, 3 * kbd_escape_wait_ms); });
  check(split == whole);
  return 0;
}
