#pragma once
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>

namespace sdk {

class HttpTransfer;

// Posts batches of analytics records (each a JSON array) to the collector, on the calling thread (the
// analytics worker). A batch the collector does not take (no reply, or a status other than 2xx) is
// kept and sent again before later ones; past the kept-event limit the oldest kept batches are dropped,
// with one log line. Hold and Resume may be called from any thread.
class EventCollector {
 public:
  EventCollector(std::string url, std::size_t keptEventLimit);

  // Whether url has the form http(s)://host[:port][/path]: a host of letters, digits, dots and dashes
  // or a bracketed IPv6 address, a port of 1 to 65535, and a path of printable characters without
  // spaces, "?" or "#".
  static bool IsValidAddress(const std::string& url);

  // Keeps the batch behind the unsent ones, then sends them oldest first until one fails.
  void Send(std::string batchJson, std::size_t events);
  // Events in batches still waiting to be sent.
  std::size_t keptEvents() const { return keptEvents_; }
  // Cuts off the post in flight (its batch stays kept) and, until Resume, Send only keeps its batch.
  void Hold();
  void Resume();

 private:
  struct Batch {
    std::string body;
    std::size_t events;
  };

  std::string url_;
  std::size_t keptEventLimit_;
  std::deque<Batch> kept_;
  std::size_t keptEvents_ = 0;
  std::mutex mutex_;                  // guards the two below, which Hold reaches from another thread
  bool held_ = false;
  HttpTransfer* transfer_ = nullptr;  // the post in flight
};

}  // namespace sdk
