// The key bytes between reads: the decoder's events taken from the front of
// them, the pastes dropped, and the wait of an unfinished key timed from
// the read its first byte came in.
#include "keys/kbd_stream.h"

#include <algorithm>

namespace {

// Takes count bytes from the front of the pending bytes, and their reads.
void take_front(kbd_stream& stream, size_t count) {
  stream.pending.erase(0, count);
  while (count > 0 && !stream.arrivals.empty()) {
    kbd_arrival& oldest = stream.arrivals.front();
    const size_t taken = std::min(count, oldest.bytes);
    oldest.bytes -= taken;
    count -= taken;
    if (oldest.bytes == 0) stream.arrivals.pop_front();
  }
}

// How long the front byte has waited, in the decoder's range.
int waited_ms(const kbd_stream& stream, int64_t now_ms) {
  const int64_t since = stream.arrivals.empty() ? 0 : now_ms - stream.arrivals.front().at_ms;
  return static_cast<int>(std::clamp<int64_t>(since, 0, kbd_escape_wait_ms));
}

// Inside a paste: drops the pasted bytes up to and with the end marker;
// without the end marker yet, keeps only what may be its beginning.
void drop_pasted(kbd_stream& stream) {
  const size_t end = stream.pending.find(stream.paste_end);
  if (end != std::string::npos) {
    take_front(stream, end + stream.paste_end.size());
    stream.in_paste = false;
    return;
  }
  const std::string_view pending = stream.pending;
  size_t kept = std::min(pending.size(), stream.paste_end.size() - 1);
  while (kept > 0 && !stream.paste_end.starts_with(pending.substr(pending.size() - kept))) --kept;
  take_front(stream, pending.size() - kept);
}

}  // namespace

void kbd_stream_set_paste_markers(kbd_stream& stream, std::string_view start,
                                  std::string_view end) {
  stream.paste_start = start.empty() ? kbd_paste_start : start;
  stream.paste_end = end.empty() ? kbd_paste_end : end;
}

void kbd_stream_feed(kbd_stream& stream, std::string_view bytes, int64_t now_ms) {
  if (bytes.empty()) return;
  stream.pending.append(bytes);
  stream.arrivals.push_back({bytes.size(), now_ms});
  stream.last_feed_ms = now_ms;
}

kbd_stream_step kbd_stream_take(kbd_stream& stream, int64_t now_ms, bool nothing_waiting) {
  for (;;) {
    if (stream.in_paste) {
      drop_pasted(stream);
      if (!stream.in_paste) continue;
      // Quiet only counts once the caller has looked for more and found
      // none: a program busy for a while finds the rest of a paste waiting.
      const int64_t quiet = now_ms - stream.last_feed_ms;
      if (quiet < kbd_paste_quiet_ms || !nothing_waiting)
        return {{}, static_cast<int>(std::max<int64_t>(0, kbd_paste_quiet_ms - quiet))};
      // What was kept as the end marker's possible beginning was pasted too.
      take_front(stream, stream.pending.size());
      stream.in_paste = false;
      continue;
    }
    if (stream.pending.empty()) return {};
    if (stream.pending.starts_with(stream.paste_start)) {
      take_front(stream, stream.paste_start.size());
      stream.in_paste = true;
      continue;
    }
    const int waited = waited_ms(stream, now_ms);
    const bool time_up = waited >= kbd_escape_wait_ms;
    // The start of a marker waits as an unfinished key does; when its time
    // is up it is read as the keys it spells, by the decoder's rules.
    const bool marker_begun = stream.paste_start.starts_with(stream.pending);
    if (!marker_begun || (time_up && nothing_waiting)) {
      const kbd_decoded first = kbd_decode(stream.pending, nothing_waiting ? waited : 0);
      if (first.length > 0) {
        take_front(stream, first.length);
        if (first.event.kind != kbd_event_kind::none) return {first.event, -1};
        continue;
      }
    }
    return {{}, kbd_escape_wait_ms - waited};
  }
}
