// What a reader pays for a huge file: the roster, score file and answer key
// readers on a small file of the demo's size and on sparse files of 4 GiB
// (holes only, or the demo's text followed by holes), which must cost no
// more than a small one.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "drive/drive.h"
#include "records/answer_key.h"
#include "records/file_tables.h"
#include "records/roster_file.h"
#include "records/score_file.h"

namespace {

constexpr off_t huge = off_t{4} << 30;

// A scratch drive holding each reader's file in three forms: small (the
// text alone), text+holes (the text, then holes up to 4 GiB) and holes.
struct scratch_drive {
  std::string path;
  scratch_drive() {
    std::string pattern = (std::filesystem::temp_directory_path() / "file_bench.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path = pattern;
    drive_set_path(path);
  }
  ~scratch_drive() { std::filesystem::remove_all(path); }

  void put(const std::string& name, std::string_view text, off_t size) const {
    const std::string file = path + "/" + name;
    std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    if (size > 0 && truncate(file.c_str(), size) != 0) std::abort();
  }
};

std::string roster_text() {
  std::string text = "ADAMS, JANE              comp. 61\r\n";
  for (int k = 2; k <= slot_total; ++k) text += "*\r\n";
  return text;
}

const std::string score_text = "FOSTER, KIM\r\n0014\r\n0020\r\n1\r\n99\r\n" + std::string(75, '4');
const std::string key_text = "ACT ENGLISH KEY\r\n" + std::string(150, '3');

enum class form { small, text_then_holes, holes };
off_t size_of(form f) { return f == form::small ? 0 : huge; }
std::string_view text_of(form f, std::string_view text) { return f == form::holes ? "" : text; }

void BM_read_roster(benchmark::State& state, form f) {
  scratch_drive drive;
  drive.put("eng1.dat", text_of(f, roster_text()), size_of(f));
  roster_lines roster{};
  for (auto _ : state) read_file(roster, "eng1.dat");
}

void BM_read_score_file(benchmark::State& state, form f) {
  scratch_drive drive;
  drive.put("se_act.dat", text_of(f, score_text), size_of(f));
  for (auto _ : state) benchmark::DoNotOptimize(read_test_score("se_act.dat"));
}

void BM_read_answer_key(benchmark::State& state, form f) {
  scratch_drive drive;
  drive.put("ae_act.dat", text_of(f, key_text), size_of(f));
  for (auto _ : state) read_scores("ae_act.dat");
}

}  // namespace

#define FILE_BENCH(reader)                                                                 \
  BENCHMARK_CAPTURE(reader, small, form::small)->Unit(benchmark::kMicrosecond);            \
  BENCHMARK_CAPTURE(reader, text_then_holes, form::text_then_holes)                        \
      ->Unit(benchmark::kMicrosecond);                                                     \
  BENCHMARK_CAPTURE(reader, holes, form::holes)->Unit(benchmark::kMicrosecond)
FILE_BENCH(BM_read_roster);
FILE_BENCH(BM_read_score_file);
FILE_BENCH(BM_read_answer_key);
BENCHMARK_MAIN();
