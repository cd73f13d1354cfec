// The key stream fed reads and simulated time: keys cut between reads, a
// paste over many reads and the markers in it, and the wait of an
// unfinished key, timed from its first byte and never ended while more
// input is waiting.
#include "keys/kbd_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keys/kbd.h"

namespace {

// An event as a test writes it: a key word, or swap for the disk-swap key.
using events = std::vector<uint32_t>;
constexpr uint32_t swap = 0x10000;

uint32_t word_of(const kbd_event& event) {
  return event.kind == kbd_event_kind::disk_swap ? swap : event.word;
}

// Takes every event there is at now_ms; with nothing_waiting, an unfinished
// key whose time is up goes too.
events take_all(kbd_stream& stream, int64_t now_ms, bool nothing_waiting = false) {
  events got;
  for (;;) {
    const kbd_stream_step step = kbd_stream_take(stream, now_ms, nothing_waiting);
    if (step.event.kind == kbd_event_kind::none) return got;
    got.push_back(word_of(step.event));
  }
}

// The events of reads that came at once, then of nothing more coming.
events read_in(const std::vector<std::string>& reads) {
  kbd_stream stream;
  events got;
  for (const std::string& bytes : reads) {
    kbd_stream_feed(stream, bytes, 0);
    const events some = take_all(stream, 0);
    got.insert(got.end(), some.begin(), some.end());
  }
  const events rest = take_all(stream, kbd_escape_wait_ms, true);
  got.insert(got.end(), rest.begin(), rest.end());
  return got;
}

std::string repeat(std::string_view bytes, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += bytes;
  return out;
}

const std::string ctrl_f4 = "\033[1;5S";
const std::string pad_down = "\033OB";

// A key, a paste or a marker cut anywhere between two reads, or read a
// byte at a time, gives what it gives read whole.
TEST(KbdStream, SplitsGiveWhatTheWholeGives) {
  struct split_case {
    const char* what;
    std::string bytes;
    events whole;
  };
  for (const auto& [what, bytes, whole] : {
           split_case{"keys and sequences",
                      "a\033[1;5D\033\033[A\033OM",
                      {0x1E61, 0x7300, 0x9800, 0x1C0D}},
           {"the disk-swap key", ctrl_f4 + "\033[25~", {swap, swap}},
           {"a paste between keys",
            "x\033[200~Scores: cat 12\r" + ctrl_f4 + "\033[201~y",
            {0x2D78, 0x1579}},
           {"a report dropped whole", "\033[<0;12;5Mq", {0x1071}},
           {"a lone Escape at the end", "b\033", {0x3062, kbd_escape}},
       }) {
    ASSERT_EQ(read_in({bytes}), whole) << what;
    for (size_t cut = 1; cut < bytes.size(); ++cut) {
      EXPECT_EQ(read_in({bytes.substr(0, cut), bytes.substr(cut)}), whole)
          << what << ", cut at " << cut;
    }
    std::vector<std::string> bytewise;
    for (char byte : bytes) bytewise.emplace_back(1, byte);
    EXPECT_EQ(read_in(bytewise), whole) << what << ", a byte at a time";
  }
}

// However long, a paste is dropped as it comes: only its end marker's
// possible beginning is kept between reads.
TEST(KbdStream, PasteOverManyReadsIsDroppedAsItComes) {
  const std::string text = repeat("Scores: cat 12\r \033OB" + ctrl_f4 + "\033\033[20\n", 8000);
  const std::string bytes = std::string(kbd_paste_start) + text + std::string(kbd_paste_end) + "q";
  kbd_stream stream;
  events got;
  for (size_t at = 0; at < bytes.size(); at += 4093) {  // cuts fall inside the markers too
    kbd_stream_feed(stream, std::string_view(bytes).substr(at, 4093), 0);
    const events some = take_all(stream, 0);
    got.insert(got.end(), some.begin(), some.end());
    EXPECT_LT(stream.pending.size(), kbd_paste_end.size()) << "after the read at " << at;
  }
  EXPECT_EQ(got, events{0x1071});
  EXPECT_FALSE(stream.in_paste);
}

// A paste whose end marker never comes (a start marker sent alone) is over
// once no byte has come for the quiet time and the caller has looked for
// more: the keys after it count, Escape too. Coming late to its input, the
// program finds the rest of a paste waiting and drops it.
TEST(KbdStream, APasteWithoutItsEndEndsAfterAQuietTime) {
  kbd_stream stream;
  kbd_stream_feed(stream, std::string(kbd_paste_start) + "ab\033[20", 0);
  EXPECT_EQ(take_all(stream, 0), events{});
  EXPECT_EQ(kbd_stream_take(stream, 400, true).wait_ms, kbd_paste_quiet_ms - 400);
  EXPECT_EQ(kbd_stream_take(stream, 1500, false).wait_ms, 0);
  kbd_stream_feed(stream, "cd", 1500);
  EXPECT_EQ(take_all(stream, 1500, true), events{});
  EXPECT_EQ(take_all(stream, 1500 + kbd_paste_quiet_ms - 1, true), events{});
  EXPECT_TRUE(stream.in_paste);
  EXPECT_EQ(take_all(stream, 1500 + kbd_paste_quiet_ms, true), events{});
  EXPECT_FALSE(stream.in_paste);
  EXPECT_EQ(stream.pending, "");
  kbd_stream_feed(stream, "c", 35000);
  EXPECT_EQ(take_all(stream, 35000), events{0x2E63});
  kbd_stream_feed(stream, "\033", 35100);
  EXPECT_EQ(take_all(stream, 35100 + kbd_escape_wait_ms, true), events{kbd_escape});
  // A whole paste after it is dropped as ever.
  kbd_stream_feed(stream, std::string(kbd_paste_start) + "q" + std::string(kbd_paste_end) + "c",
                  36000);
  EXPECT_EQ(take_all(stream, 36000), events{0x2E63});
}

TEST(KbdStream, MarkersInAndOutOfAPaste) {
  struct marker_case {
    const char* what;
    std::vector<std::string> reads;
    events got;
  };
  for (const auto& [what, reads, got] : {
           marker_case{"a start marker inside a paste is pasted text",
                       {"\033[200~a\033[200~b\033[201~c"},
                       {0x2E63}},
           {"the end marker cut between reads", {"\033[200~a\033[2", "01~c"}, {0x2E63}},
           {"the end marker cut after its Escape", {"\033[200~ab\033", "[201~c"}, {0x2E63}},
           {"the start marker cut between reads", {"\033[2", "00~a", "b\033[201~c"}, {0x2E63}},
           {"a near miss of the end marker is pasted text",
            {"\033[200~\033[202~a\033[201~c"},
            {0x2E63}},
           {"an end marker alone is dropped", {"\033[201~c"}, {0x2E63}},
           {"no end marker yet: all is dropped", {"\033[200~abc", "\r\r"}, {}},
           {"a marker with Alt before it is no paste", {"\033\033[200~c"}, {0x2E63}},
       }) {
    EXPECT_EQ(read_in(reads), got) << what;
  }
}

// A terminal whose terminfo names other markers has its pastes dropped by
// those; an empty marker keeps the standard one.
TEST(KbdStream, MarkersOfTheTerminal) {
  kbd_stream stream;
  kbd_stream_set_paste_markers(stream, "\033[300~", "");
  kbd_stream_feed(stream, "\033[300~a\033[201~b", 0);
  EXPECT_EQ(take_all(stream, 0), events{0x3062});
}

// The wait of an unfinished key runs from the read that brought its first
// byte: later reads do not lengthen it, and keys before it in its read do
// not shorten it.
TEST(KbdStream, WaitIsTimedFromTheFirstByte) {
  kbd_stream stream;
  // In pieces within the time of its first byte: one key.
  kbd_stream_feed(stream, "\033", 0);
  EXPECT_EQ(take_all(stream, 20, true), events{});
  kbd_stream_feed(stream, "[1;", 20);
  EXPECT_EQ(take_all(stream, 40, true), events{});
  kbd_stream_feed(stream, "5D", 40);
  EXPECT_EQ(take_all(stream, 40, true), events{0x7300});

  stream = {};
  kbd_stream_feed(stream, "\033", 0);
  EXPECT_EQ(kbd_stream_take(stream, 10, false).wait_ms, kbd_escape_wait_ms - 10);
  kbd_stream_feed(stream, "[1;", 40);
  EXPECT_EQ(kbd_stream_take(stream, 45, true).wait_ms, kbd_escape_wait_ms - 45);
  // Its time is up, nothing more came: the cut sequence goes, no Escape.
  EXPECT_EQ(take_all(stream, kbd_escape_wait_ms, true), events{});
  kbd_stream_feed(stream, "5D", 60);
  EXPECT_EQ(take_all(stream, 60), (events{0x0635, 0x2044}));

  // A read of keys and a lone Escape, taken later: the Escape's time ran
  // from its read, and the read after it counts from its own.
  kbd_stream_feed(stream, "ab\033", 100);
  EXPECT_EQ(take_all(stream, 100), (events{0x1E61, 0x3062}));
  EXPECT_EQ(kbd_stream_take(stream, 130, false).wait_ms, kbd_escape_wait_ms - 30);
  EXPECT_EQ(take_all(stream, 150, true), events{kbd_escape});
  kbd_stream_feed(stream, "c", 200);
  kbd_stream_feed(stream, "\033", 230);
  EXPECT_EQ(take_all(stream, 240), events{0x2E63});
  EXPECT_EQ(kbd_stream_take(stream, 240, false).wait_ms, kbd_escape_wait_ms - 10);
}

// A key whose time is up waits on until the caller has looked for more
// input: the rest of a key cut between reads is there however late the
// program comes to it.
TEST(KbdStream, NoTimeOutBeforeALookForMoreInput) {
  kbd_stream stream;
  kbd_stream_feed(stream, "\033", 0);
  const kbd_stream_step late = kbd_stream_take(stream, 1000, false);
  EXPECT_EQ(late.event.kind, kbd_event_kind::none);
  EXPECT_EQ(late.wait_ms, 0);
  kbd_stream_feed(stream, "OB", 1000);
  EXPECT_EQ(take_all(stream, 1000), events{0x5000});
}

// The burst that once ended the program: 42 Ctrl-F4 and 3 keypad Downs,
// read 256 bytes at a time, the program taking 5 ms for each event.
TEST(KbdStream, BurstCutAtAReadIsNoEscape) {
  const std::string burst = repeat(ctrl_f4, 42) + repeat(pad_down, 3);
  kbd_stream stream;
  events got;
  int64_t now = 0;
  size_t read = 0;
  for (;;) {
    const kbd_stream_step step = kbd_stream_take(stream, now, read == burst.size());
    if (step.event.kind != kbd_event_kind::none) {
      got.push_back(word_of(step.event));
      now += 5;
      continue;
    }
    if (read == burst.size()) break;
    kbd_stream_feed(stream, std::string_view(burst).substr(read, 256), now);
    read = std::min(burst.size(), read + 256);
  }
  events expected(42, swap);
  expected.insert(expected.end(), 3, 0x5000);
  EXPECT_EQ(got, expected);
}

}  // namespace
