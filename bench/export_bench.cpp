// What the exports cost on full rosters: --csv, --items, --json and --report
// of both tests with 32 finished students each, in-process (reading,
// counting, the statistics and the text) and as whole runs of the listdel
// program.
//   export_bench LISTDEL [benchmark options]
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "drive/drive.h"
#include "listdel/class_reader.h"
#include "listdel/csv_export.h"
#include "listdel/json_export.h"
#include "listdel/report_page.h"
#include "listdel/statistics.h"

extern char** environ;

namespace {

std::string listdel_path;

// A scratch management disk: both rosters full, every student finished,
// with abilities spread from 20 % to 95 % and answers drawn from a fixed
// sequence, so each run sees the same class.
struct scratch_disk {
  std::string path;
  scratch_disk() {
    std::string pattern = (std::filesystem::temp_directory_path() / "export_bench.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path = pattern;
    uint32_t seed = 12345;
    const auto next = [&] {
      seed = seed * 1103515245u + 12345u;
      return (seed >> 16) & 0x7FFF;
    };
    for (int test = 0; test < 2; ++test) {
      const std::string suffix = test == 0 ? "act" : "ac2";
      std::string key = "ACT ENGLISH KEY\r\n";
      for (int i = 0; i < 75; ++i) key += static_cast<char>('1' + next() % 4);
      for (int i = 0; i < 75; ++i) key += static_cast<char>('1' + i * 6 / 75);
      put("ae_" + suffix + ".dat", key);
      std::string roster;
      for (int slot = 1; slot <= 32; ++slot) {
        char name[32];
        std::snprintf(name, sizeof name, "STUDENT, NUMBER %02d", slot);
        const unsigned ability = 20 + 75 * static_cast<unsigned>(slot) / 32;
        std::string answers;
        for (int i = 0; i < 75; ++i) {
          const char keyed = key[17 + static_cast<size_t>(i)];
          answers += next() % 100 < ability ? keyed : static_cast<char>('0' + next() % 5);
        }
        char file[32];
        std::snprintf(file, sizeof file, "se_%s.x%02d", suffix.c_str(), slot);
        put(file, std::string(name) + "\r\n0012\r\n0034\r\n4\r\n" + (file + 8) + "\r\n" + answers);
        char line[64];
        std::snprintf(line, sizeof line, "%-23s comp. %2d\r\n", name, 50);
        roster += line;
      }
      put(test == 0 ? "eng1.dat" : "eng2.dat", roster);
    }
    put("emang.txt", "");
    drive_set_path(path);
  }
  ~scratch_disk() { std::filesystem::remove_all(path); }

  void put(const std::string& name, std::string_view text) const {
    std::ofstream(path + "/" + name, std::ios::binary)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
  }
};

const scratch_disk& disk() {
  static const scratch_disk the_disk;
  return the_disk;
}

// Each export as the program runs it: the class read, its figures, the text.
std::string csv_of(int16_t test) {
  return results_csv(class_results_of(read_class(test)));
}
std::string items_of(int16_t test) {
  return items_csv(class_results_of(read_class(test)));
}
std::string json_of(int16_t test) {
  return results_json(class_results_of(read_class(test)));
}
// The report page with a fixed date, as SOURCE_DATE_EPOCH would give it.
std::string report_of(int16_t test) {
  class_results results = class_results_of(read_class(test));
  results.date = "2026-01-01";
  return report_page(results, {.anonymous = false});
}

void BM_in_process(benchmark::State& state, std::string (*make)(int16_t), int16_t test) {
  disk();
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = make(test);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

// The program started in the disk's folder with the option, its output to
// /dev/null: start-up, the export and the exit.
void BM_program(benchmark::State& state, const char* option, const char* test) {
  const std::string folder = disk().path;
  if (chdir(folder.c_str()) != 0) std::abort();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  char* const argv[] = {listdel_path.data(), const_cast<char*>(option), const_cast<char*>(test),
                        nullptr};
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, listdel_path.c_str(), &actions, nullptr, argv, environ) != 0)
      std::abort();
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("listdel failed");
      break;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
}

}  // namespace

#define EXPORT_BENCH(name, make, option)                                                   \
  BENCHMARK_CAPTURE(BM_in_process, name##_test1, make, 0)->Unit(benchmark::kMicrosecond);  \
  BENCHMARK_CAPTURE(BM_in_process, name##_test2, make, 1)->Unit(benchmark::kMicrosecond);  \
  BENCHMARK_CAPTURE(BM_program, name##_test1, option, "1")->Unit(benchmark::kMicrosecond); \
  BENCHMARK_CAPTURE(BM_program, name##_test2, option, "2")->Unit(benchmark::kMicrosecond)
EXPORT_BENCH(csv, csv_of, "--csv");
EXPORT_BENCH(items, items_of, "--items");
EXPORT_BENCH(json, json_of, "--json");
EXPORT_BENCH(report, report_of, "--report");

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: export_bench LISTDEL [benchmark options]\n");
    return 2;
  }
  listdel_path = std::filesystem::absolute(argv[1]).string();
  argv[1] = argv[0];
  ++argv;
  --argc;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
