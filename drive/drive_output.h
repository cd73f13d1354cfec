// A file that the user names for a command-line option's output ("-o
// class.html"), anywhere outside the disks' rules: its bytes as they are
// (no CR LF), and the file whole or not at all.
#pragma once
#include <string>
#include <string_view>

// What drive_write_output found wrong: 0 for none, else an errno value;
// no_folder tells that the folder the file would go in does not exist.
struct drive_output_fault {
  int error = 0;
  bool no_folder = false;
};

// Writes bytes to the file at path, a relative one taken from the folder the
// program was started in (the drive's path, once drive_init has run): first
// to a temporary file beside it (".NAME.HOST.PID.N.tmp", removed at a
// signal too), synced and renamed over the name once all of it is written.
// On any failure nothing of the new file is left and a file there before
// stays as it was; a folder at the name is refused (EISDIR).
drive_output_fault drive_write_output(std::string_view path, std::string_view bytes);

// The path as the user gave it, made absolute from the folder the program
// was started in when it is relative: where drive_write_output writes.
std::string drive_output_path(std::string_view path);
