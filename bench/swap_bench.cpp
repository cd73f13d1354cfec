// What a disk swap pays beside many folders: the drive's symlink beside
// management, test1 and test2 among 3, 1,000 and 10,000 sibling folders
// (the others unlabelled, sorting before the disks), and ENGLISH_DISKS of
// 10,000 entries, all in $TMPDIR.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "drive/disks_swap.h"
#include "drive/drive.h"
#include "records/label_file.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder with disks/ holding management, test1, test2 and
// folders - 3 unlabelled folders class00000 ..., and the drive's symlink
// "drive" beside disks/.
struct scratch_disks {
  std::string path;
  explicit scratch_disks(int folders) {
    std::string pattern = (fs::temp_directory_path() / "swap_bench.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path = pattern;
    for (const char* disk : {"management", "test1", "test2"})
      fs::create_directories(disk_path(disk));
    std::ofstream(disk_path("management") + "/emang.txt");
    std::ofstream(disk_path("test1") + "/ENGLISH1.TXT");
    std::ofstream(disk_path("test2") + "/english2.txt");
    for (int k = 0; k < folders - 3; ++k) fs::create_directory(disk_path(other(k)));
    describe_disks();
    put_in("management");
    drive_set_path(path + "/drive");
  }
  ~scratch_disks() {
    unsetenv("ENGLISH_DISKS");
    fs::remove_all(path);
  }
  static std::string other(int k) {
    char name[32];
    std::snprintf(name, sizeof name, "class%05d", k);
    return name;
  }
  std::string disk_path(const std::string& name) const { return path + "/disks/" + name; }
  // Puts disk name in the drive by hand (a new link renamed over it).
  void put_in(const std::string& name) const {
    const std::string fresh = path + "/drive.new";
    fs::remove(fresh);
    fs::create_directory_symlink("disks/" + name, fresh);
    fs::rename(fresh, path + "/drive");
  }
};

// A swap from the disk given to the next, the drive put back between them.
void swap_from(benchmark::State& state, const scratch_disks& disks, const std::string& from) {
  for (auto _ : state) {
    state.PauseTiming();
    disks.put_in(from);
    state.ResumeTiming();
    benchmark::DoNotOptimize(disks_swap_next());
  }
}

// management to test1: the next disk stands right after the one in the drive.
void BM_swap_to_next_name(benchmark::State& state) {
  const scratch_disks disks(static_cast<int>(state.range(0)));
  swap_from(state, disks, "management");
}
BENCHMARK(BM_swap_to_next_name)->Arg(3)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// test2 to management: the swap wraps and passes every other folder.
void BM_swap_past_all_folders(benchmark::State& state) {
  const scratch_disks disks(static_cast<int>(state.range(0)));
  swap_from(state, disks, "test2");
}
BENCHMARK(BM_swap_past_all_folders)->Arg(3)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// ENGLISH_DISKS of 10,000 folders (absolute paths) with the drive's disk at
// the place given in per cent: last (100), the swap wraps to the first
// entry; in the middle (50); first (0).
void BM_swap_listed(benchmark::State& state) {
  constexpr int entries = 10000;
  const scratch_disks disks(entries + 2);  // 9,999 others beside the three disks
  const int place = static_cast<int>(state.range(0)) * (entries - 1) / 100;
  std::string list;
  for (int k = 0, other = 0; k < entries; ++k) {
    if (!list.empty()) list += ':';
    list +=
        k == place ? disks.disk_path("management") : disks.disk_path(scratch_disks::other(other++));
  }
  setenv("ENGLISH_DISKS", list.c_str(), 1);
  for (auto _ : state) {
    state.PauseTiming();
    const std::string fresh = disks.path + "/drive.new";
    fs::remove(fresh);
    fs::create_directory_symlink(disks.disk_path("management"), fresh);
    fs::rename(fresh, disks.path + "/drive");
    state.ResumeTiming();
    benchmark::DoNotOptimize(disks_swap_next());
  }
}
BENCHMARK(BM_swap_listed)->Arg(100)->Arg(50)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
