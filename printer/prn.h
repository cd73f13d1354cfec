// The printer port: a BIOS status byte and a byte stream, chosen by PRN.
// Unset or "cups": the CUPS default destination; "cups:QUEUE": that queue;
// anything else a path (a regular file is appended to, a device written).
#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr uint8_t prn_not_busy = 0x80;
inline constexpr uint8_t prn_paper_out = 0x20;
inline constexpr uint8_t prn_selected = 0x10;

// How long the printer may keep the program waiting: a CUPS request without
// an answer, a device that takes no byte. Past it the printer counts as gone.
inline constexpr std::chrono::milliseconds prn_time_limit{5000};

// The status byte of printer 0 as interrupt 17h AH=02h gives it. Asking a
// CUPS server takes time: the caller shows the screen first.
uint8_t prn_status();
// Writes bytes of the printout's own layout to the printer: to a file or a
// device at once; the first write of a run starts the job. A write that
// fails or runs out of time ends the run at the printer: the rest of its
// bytes are dropped at once. A CUPS queue gets them as UTF-8, each byte by
// its code page 437 glyph, the line feed and the form feed kept, a page or
// 8 KB at a time and the rest at the end of the job (CUPS prints a job only
// once it is whole), so a queue that stops taking them is found at the send.
void prn_write(std::string_view bytes);
// Writes text a user typed (a student's name) the same way, but never as a
// control: to a file or a device a byte 00h to 1Fh or 7Fh goes as '?' (a
// printer takes ESC and the like as commands), a CUPS queue gets every byte
// as its glyph, as the screen shows it. Bytes 80h and above are code page
// 437 letters and go as they are.
void prn_write_typed(std::string_view bytes);
// Ends the print run's job; false when some of its bytes were lost.
bool prn_end_job();

// Why the last prn_status found the printer busy or not selected, in a few
// words for the user ("CUPS has no queue PDF", "no folder /mnt/usb"); ""
// when it was ready or its status was forced.
std::string prn_status_cause();
// What the user can do about it ("start the CUPS scheduler, or set
// PRN=/path/to/file"); "" with no cause.
std::string prn_status_fix();
// The printer of the print run that prn_end_job ended last ("CUPS queue
// PDF", "file /tmp/report.txt", "device /dev/lp0") and its CUPS job number,
// 0 where it had none.
struct prn_job {
  std::string printer;
  std::string file;  // the path of a regular file the run was appended to; "" for none
  int cups_job = 0;
};
prn_job prn_last_job();

// Whether PRN_PAGE_PER_STUDENT (set, and neither empty nor "0") asks for each
// entry of a print run on a page of its own.
bool prn_page_per_student();

// Makes prn_status report this byte instead of the real one (unit tests);
// nullopt goes back to the real printer.
void prn_force_status(std::optional<uint8_t> status);
// Makes the time limit shorter (unit tests); nullopt goes back to prn_time_limit.
void prn_force_time_limit(std::optional<std::chrono::milliseconds> limit);
