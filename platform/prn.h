// The printer port: a BIOS status byte and a byte stream, chosen by PRN.
// Unset or "cups": the CUPS default destination; "cups:QUEUE": that queue;
// anything else a path (a regular file is appended to, a device written).
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

inline constexpr uint8_t prn_not_busy = 0x80;
inline constexpr uint8_t prn_selected = 0x10;

// The status byte of printer 0 as interrupt 17h AH=02h gives it.
uint8_t prn_status();
// Writes bytes to the printer at once; the first write of a run starts the
// job. Errors are ignored, as the port ignored them.
void prn_write(std::string_view bytes);
// Ends the print run's job.
void prn_end_job();

// Makes prn_status report this byte instead of the real one (unit tests);
// nullopt goes back to the real printer.
void prn_force_status(std::optional<uint8_t> status);
