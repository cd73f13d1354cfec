// Stand-in for manage.exe and the test programs in the end-to-end tests:
// records how it was started, in exec_probe.log of its working directory.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  std::FILE* log = std::fopen("exec_probe.log", "a");
  if (log == nullptr) {
    std::perror("exec_probe.log");
    return 1;
  }
  for (int i = 0; i < argc; ++i) std::fprintf(log, "argv[%d]=%s\n", i, argv[i]);
  std::string cwd(4096, '\0');
  if (getcwd(cwd.data(), cwd.size()) == nullptr) cwd = "?";
  const char* pwd = std::getenv("PWD");
  std::fprintf(log, "cwd=%s\npwd=%s\nargc=%d\n", cwd.c_str(), pwd ? pwd : "", argc);
  std::fclose(log);
  // The log is complete before this line shows, so a test that sees it may read the log.
  std::printf("EXEC PROBE\n");
  std::fflush(stdout);
  return 0;
}
