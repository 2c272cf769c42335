/*
 * Delivers batches in order through kept_: Send adds its batch at the back, posts from the front
 * and stops at the first that is not accepted, leaving the rest for the next Send. Only after that
 * is the backlog cut to its limit. kept_ and keptEvents_ belong to the sending thread, while held_
 * and transfer_ are shared with Hold and Resume under mutex_.
 */
#include "sdk/analytics/EventCollector.h"

#include <utility>

#include "engine/log/Log.h"
#include "sdk/http/HttpRequest.h"
#include "sdk/http/HttpTransfer.h"

namespace sdk {

namespace {

bool IsHostChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

bool IsHexOrColon(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' || c == '.';
}

}  // namespace

EventCollector::EventCollector(std::string url, std::size_t keptEventLimit)
    : url_(std::move(url)), keptEventLimit_(keptEventLimit) {}

bool EventCollector::IsValidAddress(const std::string& url) {
  std::size_t i = 0;
  if (url.rfind("http://", 0) == 0)
    i = 7;
  else if (url.rfind("https://", 0) == 0)
    i = 8;
  else
    return false;
  const std::size_t hostStart = i;
  if (i < url.size() && url[i] == '[') {
    ++i;
    while (i < url.size() && IsHexOrColon(url[i])) ++i;
    // Refuses an empty pair of brackets and one that is never closed.
    if (i == hostStart + 1 || i >= url.size() || url[i] != ']') return false;
    ++i;
  } else {
    while (i < url.size() && IsHostChar(url[i])) ++i;
    if (i == hostStart || url[hostStart] == '.' || url[hostStart] == '-') return false;
  }
  if (i < url.size() && url[i] == ':') {
    ++i;
    long port = 0;
    std::size_t digits = 0;
    for (; i < url.size() && url[i] >= '0' && url[i] <= '9'; ++i) {
      // At most five digits keep port at or below 99999, so it cannot overflow before the range
      // check.
      if (++digits > 5) return false;
      port = port * 10 + (url[i] - '0');
    }
    if (digits == 0 || port < 1 || port > 65535) return false;
  }
  if (i == url.size()) return true;
  if (url[i] != '/') return false;
  for (; i < url.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(url[i]);
    if (c <= 0x20 || c >= 0x7f || c == '?' || c == '#') return false;
  }
  return true;
}

void EventCollector::Hold() {
  std::lock_guard lock(mutex_);
  held_ = true;
  if (transfer_) transfer_->Cancel();
}

void EventCollector::Resume() {
  std::lock_guard lock(mutex_);
  held_ = false;
}

void EventCollector::Send(std::string batchJson, std::size_t events) {
  kept_.push_back({std::move(batchJson), events});
  keptEvents_ += events;
  while (!kept_.empty()) {
    HttpRequest request = HttpRequest::Post(url_, kept_.front().body, "application/json");
    request.connectTimeoutSeconds = 2.0;
    request.readTimeoutSeconds = 2.0;
    HttpTransfer transfer(std::move(request));
    {
      std::lock_guard lock(mutex_);
      // held_ is tested under the same lock that publishes transfer_, so a Hold either stops this
      // post before it starts or finds it there to cancel.
      if (held_) break;
      transfer_ = &transfer;
    }
    HttpResult result = transfer.Run();
    {
      std::lock_guard lock(mutex_);
      // Cleared before transfer goes out of scope, so Hold cannot reach a dead object.
      transfer_ = nullptr;
    }
    if (!result.ok() || result.status < 200 || result.status > 299) break;
    keptEvents_ -= kept_.front().events;
    kept_.pop_front();
  }
  std::size_t dropped = 0;
  // Whole batches go, oldest first: with a limit of 1000, kept batches of 500, 500 and 200 lose
  // the first and leave 700.
  while (keptEvents_ > keptEventLimit_ && !kept_.empty()) {
    dropped += kept_.front().events;
    keptEvents_ -= kept_.front().events;
    kept_.pop_front();
  }
  if (dropped > 0)
    engine::Log::Warning("analytics: the collector at " + url_ + " is not taking events; dropped the " +
                         std::to_string(dropped) + " oldest unsent");
}

}  // namespace sdk
