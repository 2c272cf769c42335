#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <list>
#include <mutex>
#include <string>
#include <thread>

namespace tools {

// The ways the local services server can misbehave, for tests of the game's clients against a bad peer.
enum class HostileMode {
  None,            // a well-behaved server
  EndlessHeaders,  // a status line, then header lines without end
  TrickleReply,    // a 1 MiB reply, one byte every 100 ms
  HugeBody,        // a 100 MB reply body, made as it is sent (never held in memory)
  CutReply,        // a reply whose body stops in the middle, the connection closed
  WrongTypes,      // 200 with well-formed JSON of the wrong types for the path asked
};

// A raw TCP listener on 127.0.0.1 that answers every request in one HostileMode. Each connection is
// served on its own thread (at most kMaxConnections at once; more are closed at once). A reply ends when
// the client hangs up, at its own end, or at Stop. Start and Stop from one thread at a time.
class HostileListener {
 public:
  static constexpr std::size_t kMaxConnections = 32;
  static constexpr std::uint64_t kHugeBodyBytes = 100u * 1000 * 1000;
  static constexpr std::size_t kTrickleBytes = 1u << 20;

  explicit HostileListener(HostileMode mode);
  ~HostileListener();
  HostileListener(const HostileListener&) = delete;
  HostileListener& operator=(const HostileListener&) = delete;

  // Binds 127.0.0.1:port (0 picks a free one) and starts accepting. Returns the bound port, or -1.
  int Start(int port);
  // Idempotent: closes the listener, wakes every reply in progress and waits for their threads.
  void Stop();

  // The body WrongTypes answers for a request path.
  static std::string WrongTypesBody(const std::string& path);
  // The whole body CutReply sends half of.
  static std::string CutReplyBody();

 private:
  void Accept();
  void Serve(int connection);
  // Sends all of text; false once the client is gone or Stop has begun.
  bool Send(int connection, const char* data, std::size_t size);
  // Waits up to the interval; false when Stop has begun.
  bool Pause(int milliseconds);

  const HostileMode mode_;
  int listener_ = -1;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::condition_variable wake_;
  std::thread acceptor_;
  struct Connection {
    int fd;
    std::thread thread;
    bool done = false;
  };
  std::list<Connection> connections_;  // mutex_
};

}  // namespace tools
