// Swaps the disk of the drive given COUNT times (0: only the start), for
// bench/swap_calls.sh, which counts the system calls of one swap with
// strace -c. ENGLISH_DISKS is read from LIST_FILE when one is given: a
// list of 10,000 paths is longer than the 128 KiB that one environment
// string may have at an exec.
#include <cstdlib>
#include <fstream>
#include <string>

#include "drive/disks_swap.h"
#include "drive/drive.h"
#include "records/label_file.h"

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  if (argc > 3) {
    std::ifstream in(argv[3]);
    std::string list;
    std::getline(in, list);
    setenv("ENGLISH_DISKS", list.c_str(), 1);
  }
  describe_disks();
  drive_set_path(argv[1]);
  for (int k = 0; k < std::atoi(argv[2]); ++k) disks_swap_next();
  return 0;
}
