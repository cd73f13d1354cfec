// The CUPS backend of the printer port: a queue's state as a status byte,
// and one text job per print run, sent a page or 8 KB at a time.
#include "printer/prn_cups.h"

#include <cups/cups.h>
#include <dlfcn.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <string>

#include "platform/text.h"

namespace {

// libcups is loaded at the first print check, not at start: it brings some
// thirty libraries with it, which would double a program's start-up time and
// memory for a printer that most passes of the menu never use.
struct cups_library {
  decltype(&::httpConnect2) httpConnect2;
  decltype(&::httpClose) httpClose;
  decltype(&::httpAssembleURIf) httpAssembleURIf;
  decltype(&::httpFlushWrite) httpFlushWrite;
  decltype(&::httpSetTimeout) httpSetTimeout;
  decltype(&::cupsSetServer) cupsSetServer;
  decltype(&::cupsServer) cupsServer;
  decltype(&::cupsEncryption) cupsEncryption;
  decltype(&::cupsGetDefault2) cupsGetDefault2;
  decltype(&::cupsDoRequest) cupsDoRequest;
  decltype(&::cupsLastError) cupsLastError;
  decltype(&::cupsLastErrorString) cupsLastErrorString;
  decltype(&::cupsUser) cupsUser;
  decltype(&::cupsStartDocument) cupsStartDocument;
  decltype(&::cupsCancelJob2) cupsCancelJob2;
  decltype(&::cupsWriteRequestData) cupsWriteRequestData;
  decltype(&::cupsGetResponse) cupsGetResponse;
  decltype(&::ippPort) ippPort;
  decltype(&::ippNewRequest) ippNewRequest;
  decltype(&::ippAddString) ippAddString;
  decltype(&::ippAddStrings) ippAddStrings;
  decltype(&::ippDelete) ippDelete;
  decltype(&::ippFindAttribute) ippFindAttribute;
  decltype(&::ippGetInteger) ippGetInteger;
  decltype(&::ippGetBoolean) ippGetBoolean;
  decltype(&::ippGetStatusCode) ippGetStatusCode;
};

template <class Function>
bool bind(void* handle, Function& function, const char* name) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  return function != nullptr;
}

// The library's calls, or null when libcups is not installed.
const cups_library* cups() {
  static const cups_library* const loaded = []() -> const cups_library* {
    void* handle = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return nullptr;
    static cups_library lib;
    bool complete = bind(handle, lib.httpConnect2, "httpConnect2") &&
                    bind(handle, lib.httpClose, "httpClose") &&
                    bind(handle, lib.httpAssembleURIf, "httpAssembleURIf") &&
                    bind(handle, lib.httpFlushWrite, "httpFlushWrite") &&
                    bind(handle, lib.httpSetTimeout, "httpSetTimeout") &&
                    bind(handle, lib.cupsSetServer, "cupsSetServer") &&
                    bind(handle, lib.cupsServer, "cupsServer") &&
                    bind(handle, lib.cupsEncryption, "cupsEncryption") &&
                    bind(handle, lib.cupsGetDefault2, "cupsGetDefault2") &&
                    bind(handle, lib.cupsDoRequest, "cupsDoRequest") &&
                    bind(handle, lib.cupsLastError, "cupsLastError") &&
                    bind(handle, lib.cupsLastErrorString, "cupsLastErrorString") &&
                    bind(handle, lib.cupsUser, "cupsUser") &&
                    bind(handle, lib.cupsStartDocument, "cupsStartDocument") &&
                    bind(handle, lib.cupsCancelJob2, "cupsCancelJob2") &&
                    bind(handle, lib.cupsWriteRequestData, "cupsWriteRequestData") &&
                    bind(handle, lib.cupsGetResponse, "cupsGetResponse") &&
                    bind(handle, lib.ippPort, "ippPort") &&
                    bind(handle, lib.ippNewRequest, "ippNewRequest") &&
                    bind(handle, lib.ippAddString, "ippAddString") &&
                    bind(handle, lib.ippAddStrings, "ippAddStrings") &&
                    bind(handle, lib.ippDelete, "ippDelete") &&
                    bind(handle, lib.ippFindAttribute, "ippFindAttribute") &&
                    bind(handle, lib.ippGetInteger, "ippGetInteger") &&
                    bind(handle, lib.ippGetBoolean, "ippGetBoolean") &&
                    bind(handle, lib.ippGetStatusCode, "ippGetStatusCode");
    return complete ? &lib : nullptr;
  }();
  return loaded;
}

// The loaded library; every call below comes after connect_server set it.
const cups_library* api = nullptr;

constexpr int printer_state_stopped = 5;

struct http_closer {
  void operator()(http_t* http) const { api->httpClose(http); }
};
using http_handle = std::unique_ptr<http_t, http_closer>;

struct ipp_closer {
  void operator()(ipp_t* ipp) const { api->ippDelete(ipp); }
};
using ipp_handle = std::unique_ptr<ipp_t, ipp_closer>;

// The end of the time allowed to the request under way. libcups waits for
// the server in steps and asks still_in_time after each one, so a retry
// inside libcups does not move the deadline.
using clock_type = std::chrono::steady_clock;
constexpr double wait_step_seconds = 0.1;
clock_type::time_point deadline;

void start_clock(std::chrono::milliseconds limit) { deadline = clock_type::now() + limit; }

int still_in_time(http_t* /*http*/, void* /*user_data*/) {
  return clock_type::now() < deadline ? 1 : 0;
}

bool out_of_time() {
  return clock_type::now() >= deadline;
}

// Why the request just made failed: the time ran out, the queue is not
// there, or the scheduler said no (in its own words).
void set_failure(prn_cups_check& check) {
  if (out_of_time()) {
    check.state = prn_cups_state::no_answer;
  } else if (api->cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) {
    check.state = check.queue.empty() ? prn_cups_state::no_default : prn_cups_state::no_queue;
  } else if (api->cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE) {
    check.state = prn_cups_state::no_scheduler;
  } else {
    check.state = prn_cups_state::refused;
    const char* words = api->cupsLastErrorString();
    check.detail = words != nullptr ? words : "";
  }
}

// A connection to the CUPS server whose every wait ends at the deadline.
// The server is looked up afresh each time (CUPS_SERVER, client.conf), as
// PRN is read afresh at each check.
http_handle connect_server(std::chrono::milliseconds limit) {
  api = cups();
  if (api == nullptr) return {};
  api->cupsSetServer(nullptr);
  start_clock(limit);
  http_handle http(api->httpConnect2(api->cupsServer(), api->ippPort(), nullptr, AF_UNSPEC,
                                     api->cupsEncryption(), 1, static_cast<int>(limit.count()),
                                     nullptr));
  if (http) api->httpSetTimeout(http.get(), wait_step_seconds, still_in_time, nullptr);
  return http;
}

// The queue asked for, or the default destination without its instance;
// "" when there is none (check then says why).
std::string queue_name(http_t* http, std::string_view queue, std::chrono::milliseconds limit,
                       prn_cups_check& check) {
  if (!queue.empty()) return std::string(queue);
  start_clock(limit);
  const char* name = api->cupsGetDefault2(http);
  if (name == nullptr) {
    set_failure(check);
    // No default and no error from the scheduler: the client found none.
    if (check.state == prn_cups_state::refused && api->cupsLastError() <= IPP_STATUS_OK_CONFLICTING)
      check.state = prn_cups_state::no_default;
    return {};
  }
  std::string_view found = name;
  return std::string(found.substr(0, found.find('/')));
}

// A request about the queue, with its printer-uri.
ipp_t* queue_request(ipp_op_t operation, const std::string& queue) {
  ipp_t* request = api->ippNewRequest(operation);
  char uri[HTTP_MAX_URI];
  api->httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost",
                        api->ippPort(), "/printers/%s", queue.c_str());
  api->ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  return request;
}

// Ready means the queue exists, accepts jobs and is not stopped.
void check_queue(http_t* http, std::chrono::milliseconds limit, prn_cups_check& check) {
  ipp_t* request = queue_request(IPP_OP_GET_PRINTER_ATTRIBUTES, check.queue);
  static const char* const wanted[] = {"printer-state", "printer-is-accepting-jobs"};
  api->ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2,
                     nullptr, wanted);
  start_clock(limit);
  ipp_handle response(api->cupsDoRequest(http, request, "/"));
  if (!response || api->cupsLastError() > IPP_STATUS_OK_CONFLICTING) {
    set_failure(check);
    return;
  }
  ipp_attribute_t* state = api->ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM);
  ipp_attribute_t* accepting =
      api->ippFindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
  if (state == nullptr || accepting == nullptr) {
    check.state = prn_cups_state::refused;
    check.detail = "no printer-state in its answer";
  } else if (api->ippGetInteger(state, 0) == printer_state_stopped) {
    check.state = prn_cups_state::stopped;
  } else if (!api->ippGetBoolean(accepting, 0)) {
    check.state = prn_cups_state::rejecting;
  }
}

// Creates an empty job on the queue and gives its id, 0 when none was made.
// (cupsCreateJob would look the queue up again through connections of its
// own, which no time limit reaches.)
int create_job(http_t* http, const std::string& queue, const char* title,
               std::chrono::milliseconds limit) {
  ipp_t* request = queue_request(IPP_OP_CREATE_JOB, queue);
  api->ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                    api->cupsUser());
  api->ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title);
  start_clock(limit);
  ipp_handle response(api->cupsDoRequest(http, request, "/"));
  if (!response || api->cupsLastError() > IPP_STATUS_OK_CONFLICTING) return 0;
  ipp_attribute_t* id = api->ippFindAttribute(response.get(), "job-id", IPP_TAG_INTEGER);
  return id != nullptr ? api->ippGetInteger(id, 0) : 0;
}

// The job of the print run under way, with its own connection and the text
// written to it that is not sent yet.
struct running_job {
  http_handle http;
  std::string queue;
  std::string unsent;
};
running_job job;
prn_cups_job last_job;

// The connection of a check or a job, check saying why there is none.
http_handle connect_checked(std::chrono::milliseconds limit, prn_cups_check& check) {
  http_handle http = connect_server(limit);
  if (api == nullptr) {
    check.state = prn_cups_state::no_library;
    return http;
  }
  const std::string_view server = api->cupsServer();
  check.server = server.starts_with('/') ? std::string(server)
                                         : text_join({server, ":", std::to_string(api->ippPort())});
  if (!http) check.state = out_of_time() ? prn_cups_state::no_answer : prn_cups_state::no_scheduler;
  return http;
}

// The largest piece of the document sent at once.
constexpr size_t piece_size = 8192;

// Sends the first count bytes of the unsent text as one piece, with the
// whole limit for it; the flush makes the piece leave at once. When the
// server does not take it, the job is dropped.
bool send_piece(size_t count, std::chrono::milliseconds limit) {
  start_clock(limit);
  if (api->cupsWriteRequestData(job.http.get(), job.unsent.data(), count) == HTTP_STATUS_CONTINUE &&
      api->httpFlushWrite(job.http.get()) >= 0) {
    job.unsent.erase(0, count);
    return true;
  }
  job = running_job{};
  return false;
}

}  // namespace

prn_cups_check prn_cups_ready(std::string_view queue, std::chrono::milliseconds limit) {
  prn_cups_check check;
  http_handle http = connect_checked(limit, check);
  if (!http) return check;
  check.queue = queue_name(http.get(), queue, limit, check);
  if (check.queue.empty()) return check;
  check_queue(http.get(), limit, check);
  return check;
}

bool prn_cups_start(std::string_view queue, std::chrono::milliseconds limit) {
  job = running_job{};
  last_job = prn_cups_job{};
  prn_cups_check check;
  http_handle http = connect_checked(limit, check);
  if (!http) return false;
  std::string name = queue_name(http.get(), queue, limit, check);
  if (name.empty()) return false;
  last_job.queue = name;
  const char* title = program_invocation_short_name;
  const int id = create_job(http.get(), name, title, limit);
  if (id == 0) return false;
  last_job.id = id;
  start_clock(limit);
  if (api->cupsStartDocument(http.get(), name.c_str(), id, title, CUPS_FORMAT_TEXT, 1) !=
      HTTP_STATUS_CONTINUE) {
    start_clock(limit);
    api->cupsCancelJob2(http.get(), name.c_str(), id, 0);
    return false;
  }
  job.http = std::move(http);
  job.queue = std::move(name);
  return true;
}

// CUPS prints a job only once it is whole, so the text goes in pieces as
// large as they come: each page (up to its form feed) or 8 KB of it,
// whichever ends first; a send per small write cost the run most of its time.
bool prn_cups_write(std::string_view text, std::chrono::milliseconds limit) {
  if (!job.http) return false;
  size_t searched = job.unsent.size();  // the text before holds no form feed
  job.unsent.append(text);
  for (;;) {
    const size_t page_end = job.unsent.find('\f', searched);
    size_t count = 0;
    if (page_end < piece_size) {
      count = page_end + 1;
    } else if (job.unsent.size() >= piece_size) {
      count = piece_size;
    } else {
      return true;
    }
    if (!send_piece(count, limit)) return false;
    searched = 0;
  }
}

// The document is whole once its last piece is sent and the server has
// answered its end with success. (cupsFinishDocument would report the
// status of an earlier request when the answer never came.)
bool prn_cups_end(std::chrono::milliseconds limit) {
  bool accepted = false;
  if (job.http && (job.unsent.empty() || send_piece(job.unsent.size(), limit))) {
    start_clock(limit);
    const std::string resource = "/printers/" + job.queue;
    ipp_handle response(api->cupsGetResponse(job.http.get(), resource.c_str()));
    accepted = response && api->ippGetStatusCode(response.get()) <= IPP_STATUS_OK_CONFLICTING;
  }
  job = running_job{};
  return accepted;
}

prn_cups_job prn_cups_last_job() {
  return last_job;
}
