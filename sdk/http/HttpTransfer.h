#pragma once
#include <mutex>
#include <string>

#include "sdk/http/HttpRequest.h"
#include "sdk/http/HttpResult.h"

namespace sdk {

// One HTTP request run by libcurl on the calling thread (HttpClient's worker) until the whole reply, a
// failure or Cancel. Bounded by the request's connect timeout, its read timeout (the longest silence of
// the connected server), its total timeout and its byte budget (the header and body callbacks stop the transfer once the
// reply's bytes pass it). TLS peers and host names are verified (libcurl's defaults, never turned off),
// the environment's proxy settings apply, only http and https are spoken and redirects are not followed:
// the reply to the URL asked is the result. It touches nothing outside itself.
class HttpTransfer {
 public:
  explicit HttpTransfer(HttpRequest request);
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  // Why the request cannot be sent at all (a URL that libcurl cannot read or that is not http:// or
  // https://, a line break in a header, libcurl failing to start); empty when it can. Makes no
  // connection; any thread.
  static std::string Refusal(const HttpRequest& request);

  // Sends the request and waits for its outcome. Call once, on one thread.
  HttpResult Run();
  // Any thread: Run stops at once (its wait on the network is woken) and fails with "cancelled"; when
  // called before Run, Run fails so without connecting.
  void Cancel();

 private:
  bool cancelled();

  HttpRequest request_;
  std::mutex mutex_;
  bool cancelled_ = false;
  void* multi_ = nullptr;  // libcurl's multi handle (CURLM is void) while Run waits on it
};

}  // namespace sdk
