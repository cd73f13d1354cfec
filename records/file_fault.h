// Why a data file ended the program: one line for fatal that names the
// file, the disk in the drive, the cause in plain words and what to do.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// What a data file routine could not do.
enum class file_fault : uint8_t {
  not_opened,   // open the file for reading (error 7)
  not_read,     // read it to its end (error 8)
  empty,        // find anything in it (error 8)
  not_created,  // open it for writing (error 7)
  not_written,  // write it, sync it or put it in place (error 8)
};

// The line for a fault of file_name on the disk in the drive, from the
// drive's last error: "eng1.dat cannot be written: the MANAGEMENT disk is
// write-protected (read-only): ...". The disk is named by the label file it
// carries, else by its folder.
std::string file_fault_line(file_fault fault, std::string_view file_name);
// Ends the program through fatal with the fault's error number, the
// routine's tag and file_fault_line.
[[noreturn]] void fatal_file(file_fault fault, std::string_view tag, std::string_view file_name);
// Whether the drive's last open that failed found no file of its name (a
// folder or a FIFO there is no file either), rather than a file that could
// not be opened.
bool open_found_no_file();
