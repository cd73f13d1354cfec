// The CUPS backend of the printer port, used by prn.cpp only. Each request
// to the server may take at most the limit it is given; past it the server
// counts as gone.
#pragma once
#include <chrono>
#include <string_view>

// Whether a CUPS queue ("" for the default destination) can print: it
// exists, accepts jobs and is not stopped.
bool prn_cups_ready(std::string_view queue, std::chrono::milliseconds limit);
// Starts a text job on the queue; false when no job could be created.
bool prn_cups_start(std::string_view queue, std::chrono::milliseconds limit);
// Sends UTF-8 text to the running job at once; false when the server did
// not take it, and the job is then dropped.
bool prn_cups_write(std::string_view text, std::chrono::milliseconds limit);
// Ends the running job; false when the server did not accept the document.
bool prn_cups_end(std::chrono::milliseconds limit);
