// The CUPS backend of the printer port: a queue's state as a status byte,
// and one text job per print run, streamed as it is printed.
#include "platform/prn_cups.h"

#include <cups/cups.h>
#include <dlfcn.h>

#include <cerrno>
#include <memory>
#include <string>

#include "platform/cp437.h"
#include "platform/prn.h"

namespace {

// libcups is loaded at the first print check, not at start: it brings some
// thirty libraries with it, which would double a program's start-up time and
// memory for a printer that most passes of the menu never use.
struct cups_library {
  decltype(&::httpConnect2) httpConnect2;
  decltype(&::httpClose) httpClose;
  decltype(&::httpAssembleURIf) httpAssembleURIf;
  decltype(&::httpFlushWrite) httpFlushWrite;
  decltype(&::cupsSetServer) cupsSetServer;
  decltype(&::cupsServer) cupsServer;
  decltype(&::cupsEncryption) cupsEncryption;
  decltype(&::cupsGetDefault2) cupsGetDefault2;
  decltype(&::cupsDoRequest) cupsDoRequest;
  decltype(&::cupsLastError) cupsLastError;
  decltype(&::cupsCreateJob) cupsCreateJob;
  decltype(&::cupsStartDocument) cupsStartDocument;
  decltype(&::cupsCancelJob2) cupsCancelJob2;
  decltype(&::cupsWriteRequestData) cupsWriteRequestData;
  decltype(&::cupsFinishDocument) cupsFinishDocument;
  decltype(&::ippPort) ippPort;
  decltype(&::ippNewRequest) ippNewRequest;
  decltype(&::ippAddString) ippAddString;
  decltype(&::ippAddStrings) ippAddStrings;
  decltype(&::ippDelete) ippDelete;
  decltype(&::ippFindAttribute) ippFindAttribute;
  decltype(&::ippGetInteger) ippGetInteger;
  decltype(&::ippGetBoolean) ippGetBoolean;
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
                    bind(handle, lib.cupsSetServer, "cupsSetServer") &&
                    bind(handle, lib.cupsServer, "cupsServer") &&
                    bind(handle, lib.cupsEncryption, "cupsEncryption") &&
                    bind(handle, lib.cupsGetDefault2, "cupsGetDefault2") &&
                    bind(handle, lib.cupsDoRequest, "cupsDoRequest") &&
                    bind(handle, lib.cupsLastError, "cupsLastError") &&
                    bind(handle, lib.cupsCreateJob, "cupsCreateJob") &&
                    bind(handle, lib.cupsStartDocument, "cupsStartDocument") &&
                    bind(handle, lib.cupsCancelJob2, "cupsCancelJob2") &&
                    bind(handle, lib.cupsWriteRequestData, "cupsWriteRequestData") &&
                    bind(handle, lib.cupsFinishDocument, "cupsFinishDocument") &&
                    bind(handle, lib.ippPort, "ippPort") &&
                    bind(handle, lib.ippNewRequest, "ippNewRequest") &&
                    bind(handle, lib.ippAddString, "ippAddString") &&
                    bind(handle, lib.ippAddStrings, "ippAddStrings") &&
                    bind(handle, lib.ippDelete, "ippDelete") &&
                    bind(handle, lib.ippFindAttribute, "ippFindAttribute") &&
                    bind(handle, lib.ippGetInteger, "ippGetInteger") &&
                    bind(handle, lib.ippGetBoolean, "ippGetBoolean");
    return complete ? &lib : nullptr;
  }();
  return loaded;
}

// The loaded library; every call below comes after connect_server set it.
const cups_library* api = nullptr;

constexpr uint8_t status_ready = prn_not_busy | prn_selected;
constexpr uint8_t status_not_selected = prn_not_busy;
constexpr int connect_timeout_ms = 3000;
constexpr int printer_state_stopped = 5;

struct http_closer {
  void operator()(http_t* http) const { api->httpClose(http); }
};
using http_handle = std::unique_ptr<http_t, http_closer>;

struct ipp_closer {
  void operator()(ipp_t* ipp) const { api->ippDelete(ipp); }
};
using ipp_handle = std::unique_ptr<ipp_t, ipp_closer>;

// A connection to the CUPS server that gives up soon when none answers.
// The server is looked up afresh each time (CUPS_SERVER, client.conf), as
// PRN is read afresh at each check.
http_handle connect_server() {
  api = cups();
  if (api == nullptr) return {};
  api->cupsSetServer(nullptr);
  return http_handle(api->httpConnect2(api->cupsServer(), api->ippPort(), nullptr, AF_UNSPEC,
                                       api->cupsEncryption(), 1, connect_timeout_ms, nullptr));
}

// The queue asked for, or the default destination without its instance;
// "" when there is none.
std::string queue_name(http_t* http, std::string_view queue) {
  if (!queue.empty()) return std::string(queue);
  const char* name = api->cupsGetDefault2(http);
  if (name == nullptr) return {};
  std::string_view found = name;
  return std::string(found.substr(0, found.find('/')));
}

// Ready means the queue exists, accepts jobs and is not stopped.
uint8_t queue_status(http_t* http, const std::string& queue) {
  ipp_t* request = api->ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  char uri[HTTP_MAX_URI];
  api->httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost",
                        api->ippPort(), "/printers/%s", queue.c_str());
  api->ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  static const char* const wanted[] = {"printer-state", "printer-is-accepting-jobs"};
  api->ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2,
                     nullptr, wanted);
  ipp_handle response(api->cupsDoRequest(http, request, "/"));
  if (!response || api->cupsLastError() > IPP_STATUS_OK_CONFLICTING) return status_not_selected;
  ipp_attribute_t* state = api->ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM);
  ipp_attribute_t* accepting =
      api->ippFindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
  if (state == nullptr || accepting == nullptr) return status_not_selected;
  if (api->ippGetInteger(state, 0) == printer_state_stopped || !api->ippGetBoolean(accepting, 0)) {
    return status_not_selected;
  }
  return status_ready;
}

// The job of the print run under way, with its own connection.
struct running_job {
  http_handle http;
  std::string queue;
};
running_job job;

}  // namespace

uint8_t prn_cups_status(std::string_view queue) {
  http_handle http = connect_server();
  if (!http) return status_not_selected;
  std::string name = queue_name(http.get(), queue);
  if (name.empty()) return status_not_selected;
  return queue_status(http.get(), name);
}

bool prn_cups_start(std::string_view queue) {
  job = running_job{};
  http_handle http = connect_server();
  if (!http) return false;
  std::string name = queue_name(http.get(), queue);
  if (name.empty()) return false;
  const char* title = program_invocation_short_name;
  int id = api->cupsCreateJob(http.get(), name.c_str(), title, 0, nullptr);
  if (id == 0) return false;
  if (api->cupsStartDocument(http.get(), name.c_str(), id, title, CUPS_FORMAT_TEXT, 1) !=
      HTTP_STATUS_CONTINUE) {
    api->cupsCancelJob2(http.get(), name.c_str(), id, 0);
    return false;
  }
  job.http = std::move(http);
  job.queue = std::move(name);
  return true;
}

// The spooler's text filters take UTF-8, so the PC's characters are sent as
// their Unicode glyphs; the flush makes each write leave at once.
void prn_cups_write(std::string_view bytes) {
  if (!job.http) return;
  std::string text = cp437_to_utf8(bytes);
  api->cupsWriteRequestData(job.http.get(), text.data(), text.size());
  api->httpFlushWrite(job.http.get());
}

void prn_cups_end() {
  if (job.http) api->cupsFinishDocument(job.http.get(), job.queue.c_str());
  job = running_job{};
}
