#include "sdk/http/HttpTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "sdk/http/HttpTimeoutCap.h"

namespace sdk {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The longest single wait on the network between two checks of the read timeout; a cancel wakes it.
constexpr milliseconds kLongestWait{1000};

// libcurl's process-wide state, made once by whichever thread asks first and never torn down: a worker
// may still be finishing when the program's last owner of a client has gone.
CURLcode GlobalInit() {
  static std::once_flag once;
  static CURLcode code = CURLE_OK;
  std::call_once(once, [] { code = curl_global_init(CURL_GLOBAL_DEFAULT); });
  return code;
}

std::string SecondsText(double seconds) {
  std::ostringstream out;
  out << seconds;
  return out.str();
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                           text.back() == '\n'))
    text.remove_suffix(1);
  return text;
}

// What the callbacks of one run share. They all run on the worker, inside curl_multi_perform.
struct Reception {
  std::size_t budget = 0;
  std::size_t received = 0;
  bool overBudget = false;
  bool connected = false;        // the read timeout runs from here on
  Clock::time_point lastActivity;  // the last byte that moved either way, or the connection
  curl_off_t sent = 0;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  // Counts count more reply bytes; false once the budget is passed.
  bool Take(std::size_t count) {
    lastActivity = Clock::now();
    received += count;
    overBudget = overBudget || received > budget;
    return !overBudget;
  }
};

// A size other than the one given stops the transfer (a write error).
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto& reception = *static_cast<Reception*>(user);
  size_t length = size * count;
  if (!reception.Take(length)) return 0;
  std::string_view line(data, length);
  if (line.rfind("HTTP/", 0) == 0) {
    reception.headers.clear();  // a status line: any earlier reply was an interim one
  } else if (std::size_t colon = line.find(':'); colon != std::string_view::npos) {
    reception.headers.emplace_back(std::string(Trimmed(line.substr(0, colon))),
                                   std::string(Trimmed(line.substr(colon + 1))));
  }
  return length;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto& reception = *static_cast<Reception*>(user);
  size_t length = size * count;
  if (!reception.Take(length)) return 0;
  reception.body.append(data, length);
  return length;
}

// Called once the connection (with its TLS handshake) stands, before the request is sent.
int OnConnected(void* user, char*, char*, int, int) {
  auto& reception = *static_cast<Reception*>(user);
  reception.connected = true;
  reception.lastActivity = Clock::now();
  return CURL_PREREQFUNC_OK;
}

// Sending a request body counts as activity too, so a slow upload is not taken for a silent server.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent) {
  auto& reception = *static_cast<Reception*>(user);
  if (sent > reception.sent) {
    reception.sent = sent;
    reception.lastActivity = Clock::now();
  }
  return 0;
}

long Milliseconds(double seconds) { return std::max(1L, static_cast<long>(seconds * 1000.0)); }

// The handles of one run, released in the order libcurl asks.
struct Handles {
  CURL* easy = curl_easy_init();
  CURLM* multi = curl_multi_init();
  curl_slist* headers = nullptr;
  bool added = false;

  ~Handles() {
    if (added) curl_multi_remove_handle(multi, easy);
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
    curl_slist_free_all(headers);
  }
  // Appends one header line; false when out of memory.
  bool AddHeader(const std::string& line) {
    curl_slist* grown = curl_slist_append(headers, line.c_str());
    if (grown) headers = grown;
    return grown != nullptr;
  }
};

}  // namespace

HttpTransfer::HttpTransfer(HttpRequest request) : request_(std::move(request)) {
  if (const double cap = HttpTimeoutCap::Current(); cap > 0) {
    request_.readTimeoutSeconds = std::min(request_.readTimeoutSeconds, cap);
    request_.totalTimeoutSeconds = std::min(request_.totalTimeoutSeconds, cap);
  }
}

std::string HttpTransfer::Refusal(const HttpRequest& request) {
  if (GlobalInit() != CURLE_OK) return "libcurl could not start";
  for (const auto& [name, value] : request.headers)
    if (HasLineBreak(name) || HasLineBreak(value)) return "a request header holds a line break";
  if (HasLineBreak(request.contentType)) return "the content type holds a line break";
  CURLU* url = curl_url();
  if (!url) return "libcurl could not start";
  std::string refusal;
  char* scheme = nullptr;
  if (CURLUcode code = curl_url_set(url, CURLUPART_URL, request.url.c_str(), 0); code != CURLUE_OK)
    refusal = std::string("the URL cannot be read: ") + curl_url_strerror(code);
  else if (curl_url_get(url, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK ||
           (std::strcmp(scheme, "http") != 0 && std::strcmp(scheme, "https") != 0))
    refusal = "the URL is not http:// or https://";
  curl_free(scheme);
  curl_url_cleanup(url);
  return refusal;
}

bool HttpTransfer::cancelled() {
  std::lock_guard lock(mutex_);
  return cancelled_;
}

void HttpTransfer::Cancel() {
  std::lock_guard lock(mutex_);
  cancelled_ = true;
  if (multi_) curl_multi_wakeup(multi_);
}

HttpResult HttpTransfer::Run() {
  HttpResult result;
  if (GlobalInit() != CURLE_OK) {
    result.error = "libcurl could not start";
    return result;
  }
  Handles handles;
  Reception reception;
  reception.budget = request_.maxBytes;
  char errorText[CURL_ERROR_SIZE] = "";
  CURL* easy = handles.easy;
  bool ready = easy && handles.multi;
  // libcurl reads "Name:" as "drop that header" and "Name;" as an empty one.
  for (const auto& [name, value] : request_.headers)
    ready = ready && handles.AddHeader(value.empty() ? name + ";" : name + ": " + value);
  const bool sendsBody = request_.method != HttpRequest::Method::Get;
  if (ready && sendsBody) {
    // No "Expect: 100-continue": a server that ignores it would stall every larger body by a second.
    ready = handles.AddHeader("Expect:");
    if (!request_.contentType.empty())
      ready = ready && handles.AddHeader("Content-Type: " + request_.contentType);
  }
  if (!ready) {
    result.error = "libcurl could not start a request";
    return result;
  }
  curl_easy_setopt(easy, CURLOPT_URL, request_.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // timeouts must not raise signals in a threaded program
#if LIBCURL_VERSION_NUM >= 0x075700
  // A cancel during a name lookup leaves the lookup thread behind instead of waiting for it.
  curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
#endif
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(request_.connectTimeoutSeconds));
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &reception);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &reception);
  curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &OnConnected);
  curl_easy_setopt(easy, CURLOPT_PREREQDATA, &reception);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &reception);
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, handles.headers);
  if (sendsBody) {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // A PUT goes out as a POST renamed, so its body is sent from memory like a POST's.
    if (request_.method == HttpRequest::Method::Put) curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request_.body.data());
  }
  if (curl_multi_add_handle(handles.multi, easy) != CURLM_OK) {
    result.error = "libcurl could not start a request";
    return result;
  }
  handles.added = true;
  {
    std::lock_guard lock(mutex_);
    if (cancelled_) {
      result.error = "cancelled";
      return result;
    }
    multi_ = handles.multi;
  }

  const milliseconds readTimeout{Milliseconds(request_.readTimeoutSeconds)};
  const Clock::time_point deadline = Clock::now() + milliseconds{Milliseconds(request_.totalTimeoutSeconds)};
  std::string stopped;  // why the loop ended before libcurl finished
  while (true) {
    int running = 0;
    if (CURLMcode code = curl_multi_perform(handles.multi, &running); code != CURLM_OK) {
      stopped = curl_multi_strerror(code);
      break;
    }
    if (running == 0) break;
    if (cancelled()) {
      stopped = "cancelled";
      break;
    }
    const auto now = Clock::now();
    if (now >= deadline) {
      stopped = "timed out: the reply took longer than " + SecondsText(request_.totalTimeoutSeconds) + " s";
      break;
    }
    milliseconds wait = std::min(kLongestWait, std::chrono::ceil<milliseconds>(deadline - now));
    if (reception.connected) {
      auto idle = std::chrono::duration_cast<milliseconds>(Clock::now() - reception.lastActivity);
      if (idle >= readTimeout) {
        stopped =
            "timed out: the server sent nothing for " + SecondsText(request_.readTimeoutSeconds) + " s";
        break;
      }
      wait = std::min(wait, readTimeout - idle);
    }
    // libcurl shortens the wait to its own next deadline (the connect timeout among them).
    if (CURLMcode code = curl_multi_poll(handles.multi, nullptr, 0, static_cast<int>(wait.count()), nullptr);
        code != CURLM_OK) {
      stopped = curl_multi_strerror(code);
      break;
    }
  }
  {
    std::lock_guard lock(mutex_);
    multi_ = nullptr;
  }

  bool done = false;
  CURLcode outcome = CURLE_OK;
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(handles.multi, &left))
    if (message->msg == CURLMSG_DONE) {
      done = true;
      outcome = message->data.result;
    }
  if (reception.overBudget) {
    // The callbacks' refusal reaches libcurl as a write error: say what it was.
    result.error = "the reply is longer than " + std::to_string(request_.maxBytes) + " bytes";
  } else if (!stopped.empty()) {
    result.error = stopped;
  } else if (!done) {
    result.error = "the transfer ended without an outcome";
  } else if (outcome != CURLE_OK) {
    result.error = errorText[0] ? errorText : curl_easy_strerror(outcome);
  } else {
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    result.status = static_cast<int>(status);
    result.headers = std::move(reception.headers);
    result.body = std::move(reception.body);
  }
  return result;
}

}  // namespace sdk
