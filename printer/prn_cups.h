// The CUPS backend of the printer port, used by prn.cpp only. Each request
// to the server may take at most the limit it is given; past it the server
// counts as gone.
#pragma once
#include <chrono>
#include <string>
#include <string_view>

// Whether a CUPS queue can print, or why not.
enum class prn_cups_state {
  ready,         // it exists, accepts jobs and is not stopped
  no_library,    // libcups is not installed
  no_scheduler,  // no scheduler takes the connection
  no_answer,     // the scheduler did not answer within the time limit
  no_default,    // no queue was asked for and there is no default destination
  no_queue,      // no queue of that name
  stopped,
  rejecting,  // it does not accept jobs
  refused,    // the scheduler answered the request with an error
};
struct prn_cups_check {
  prn_cups_state state = prn_cups_state::ready;
  std::string server;  // the scheduler asked: a socket's path or host:port
  std::string queue;   // the queue asked for, or the default destination found
  std::string detail;  // of refused: the scheduler's own words
};

// Asks the scheduler about a queue ("" for the default destination).
prn_cups_check prn_cups_ready(std::string_view queue, std::chrono::milliseconds limit);
// Starts a text job on the queue; false when no job could be created.
bool prn_cups_start(std::string_view queue, std::chrono::milliseconds limit);
// The queue (the default destination as found) and the id of the job the
// last prn_cups_start made, 0 when it made none; kept after the job's end.
struct prn_cups_job {
  std::string queue;
  int id = 0;
};
prn_cups_job prn_cups_last_job();
// Adds UTF-8 text to the running job's document, which goes to the server
// a page (up to a form feed) or 8 KB at a time, whichever ends first, each
// piece within the limit; false when the server did not take a piece, and
// the job is then dropped.
bool prn_cups_write(std::string_view text, std::chrono::milliseconds limit);
// Sends the rest of the document and ends the running job, within the limit
// each; false when the server did not take it or did not accept the document.
bool prn_cups_end(std::chrono::milliseconds limit);
