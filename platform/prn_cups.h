// The CUPS backend of the printer port, used by prn.cpp only.
#pragma once
#include <cstdint>
#include <string_view>

// The status byte of a CUPS queue ("" for the default destination): 90h
// when it exists, accepts jobs and is not stopped, else 80h.
uint8_t prn_cups_status(std::string_view queue);
// Starts a text job on the queue; false when no job could be created.
bool prn_cups_start(std::string_view queue);
// Sends code page 437 bytes to the running job at once, as UTF-8.
void prn_cups_write(std::string_view bytes);
// Ends the running job, if any.
void prn_cups_end();
