#pragma once
#include <httplib.h>

#include <chrono>
#include <cstddef>

namespace tools {

// An httplib server that reads each request's head itself before httplib parses it, so what a client
// can make it hold or wait for is bounded: the head (request line and headers) must fit kMaxHeadBytes
// (a longer one is answered 431 and the connection closed), and the whole request, head and body, must
// arrive within the request time of the moment the server starts waiting for it (after the connection
// is made or the last reply sent), or the connection is dropped. Each connection is served on a thread
// of its own (at most kMaxConnections at once; more wait for one to finish), so slow clients hold up
// no one else while they wait out their time.
class BoundedHttpServer : public httplib::Server {
 public:
  static constexpr std::size_t kMaxHeadBytes = 64 * 1024;
  static constexpr std::size_t kMaxConnections = 128;

  explicit BoundedHttpServer(std::chrono::milliseconds requestTime);

 private:
  bool process_and_close_socket(socket_t sock) override;

  const std::chrono::milliseconds requestTime_;
};

}  // namespace tools
