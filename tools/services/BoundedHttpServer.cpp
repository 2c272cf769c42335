#include "tools/services/BoundedHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace tools {

namespace {

using Clock = std::chrono::steady_clock;

// A thread for each connection, made when one is needed, up to a limit; past it connections wait.
class GrowingPool : public httplib::TaskQueue {
 public:
  explicit GrowingPool(std::size_t maxThreads) : maxThreads_(maxThreads) {}
  ~GrowingPool() override { shutdown(); }

  void enqueue(std::function<void()> fn) override {
    std::unique_lock lock(mutex_);
    jobs_.push_back(std::move(fn));
    if (jobs_.size() > idle_ && threads_.size() < maxThreads_) {
      try {
        threads_.emplace_back([this] { Work(); });
      } catch (const std::system_error&) {
        // No thread to be had: the ones there are take the job in turn.
      }
    }
    if (threads_.empty()) {  // not even one: serve it here rather than never
      std::function<void()> job = std::move(jobs_.back());
      jobs_.pop_back();
      lock.unlock();
      job();
      return;
    }
    lock.unlock();
    wake_.notify_one();
  }

  void shutdown() override {
    std::vector<std::thread> threads;
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      threads.swap(threads_);
    }
    wake_.notify_all();
    for (std::thread& t : threads) t.join();
  }

 private:
  void Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      ++idle_;
      wake_.wait(lock, [this] { return !jobs_.empty() || stopping_; });
      --idle_;
      if (jobs_.empty()) return;  // stopping, and nothing left to serve
      std::function<void()> job = std::move(jobs_.front());
      jobs_.pop_front();
      lock.unlock();
      job();
      lock.lock();
    }
  }

  const std::size_t maxThreads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  std::size_t idle_ = 0;
  bool stopping_ = false;
};

int MillisecondsUntil(Clock::time_point when) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(when - Clock::now()).count();
  return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 1 << 30));
}

std::chrono::milliseconds ToDuration(time_t sec, time_t usec) {
  return std::chrono::milliseconds(static_cast<long long>(sec) * 1000 + static_cast<long long>(usec) / 1000);
}

void Address(const sockaddr_storage& address, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    port = ntohs(v4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    port = ntohs(v6.sin6_port);
  }
  ip = text;
}

// One connection as httplib reads and writes it: what the head reader took from the socket is handed
// out first, then the socket itself, and no read waits past the current request's deadline.
class Connection : public httplib::Stream {
 public:
  enum class Head { Whole, TooLarge, Gone };

  Connection(int fd, std::chrono::milliseconds readTimeout, std::chrono::milliseconds writeTimeout)
      : fd_(fd), readTimeout_(readTimeout), writeTimeout_(writeTimeout) {}

  // Reads until the buffer holds a whole head, within the deadline; stop is asked between waits.
  Head ReadHead(Clock::time_point deadline, const std::function<bool()>& stop) {
    deadline_ = deadline;
    // A pipelined head may already be buffered past what httplib took: search it from its start.
    scanned_ = taken_;
    for (;;) {
      if (Buffered() > 0) {
        const char* start = buffer_.data() + taken_;
        const char* from = buffer_.data() + scanned_;
        const char* end = buffer_.data() + buffer_.size();
        const char* terminator = std::search(from, end, kTerminator, kTerminator + 4);
        if (terminator != end && static_cast<std::size_t>(terminator + 4 - start) <= BoundedHttpServer::kMaxHeadBytes)
          return Head::Whole;
        if (Buffered() >= BoundedHttpServer::kMaxHeadBytes) return Head::TooLarge;
        // No terminator starts before the last three bytes, so a head sent byte by byte is searched once.
        scanned_ = std::max(taken_, buffer_.size() - std::min<std::size_t>(buffer_.size(), 3));
      }
      const int wait = std::min(MillisecondsUntil(deadline), 50);
      if (stop() || (wait == 0 && Clock::now() >= deadline)) return Head::Gone;
      pollfd p{fd_, POLLIN, 0};
      const int ready = ::poll(&p, 1, wait);
      if (ready < 0 && errno != EINTR) return Head::Gone;
      if (ready <= 0) continue;
      Compact();
      char chunk[16 * 1024];
      const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
      if (got <= 0) return Head::Gone;
      buffer_.append(chunk, static_cast<std::size_t>(got));
    }
  }

  // Answers a head over the limit, then reads the rest away until the client stops or the deadline
  // passes, so the refusal is not lost to a reset.
  void RefuseHead(const std::function<bool()>& stop) {
    const std::string body = "{\"error\":\"the request head is over 64 KiB\"}";
    const std::string reply = "HTTP/1.1 431 Request Header Fields Too Large\r\nContent-Type: application/json\r\n"
                              "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    for (std::size_t sent = 0; sent < reply.size();) {
      const ssize_t n = write(reply.data() + sent, reply.size() - sent);
      if (n <= 0) return;
      sent += static_cast<std::size_t>(n);
    }
    ::shutdown(fd_, SHUT_WR);
    buffer_.clear();
    taken_ = 0;
    scanned_ = 0;
    char chunk[16 * 1024];
    while (!stop() && Clock::now() < deadline_) {
      pollfd p{fd_, POLLIN, 0};
      const int ready = ::poll(&p, 1, std::min(MillisecondsUntil(deadline_), 50));
      if (ready < 0 && errno != EINTR) return;
      if (ready > 0 && ::recv(fd_, chunk, sizeof chunk, 0) <= 0) return;
    }
  }

  bool is_readable() const override {
    return Buffered() > 0 || (Clock::now() < deadline_ && Wait(POLLIN, ReadWait()));
  }
  bool is_writable() const override { return Wait(POLLOUT, static_cast<int>(writeTimeout_.count())); }

  ssize_t read(char* ptr, std::size_t size) override {
    if (Buffered() > 0) {
      const std::size_t n = std::min(size, Buffered());
      std::memcpy(ptr, buffer_.data() + taken_, n);
      taken_ += n;
      return static_cast<ssize_t>(n);
    }
    if (Clock::now() >= deadline_ || !Wait(POLLIN, ReadWait())) return -1;
    return ::recv(fd_, ptr, size, 0);
  }

  ssize_t write(const char* ptr, std::size_t size) override {
    if (!is_writable()) return -1;
    return ::send(fd_, ptr, size, MSG_NOSIGNAL);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0) Address(address, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0) Address(address, ip, port);
  }
  socket_t socket() const override { return fd_; }

 private:
  static constexpr char kTerminator[] = "\r\n\r\n";

  std::size_t Buffered() const { return buffer_.size() - taken_; }
  // Drops what httplib has read already, so the buffer holds one head at most.
  void Compact() {
    buffer_.erase(0, taken_);
    scanned_ -= taken_;
    taken_ = 0;
  }
  // The socket's read timeout, cut short by the request's deadline.
  int ReadWait() const { return std::min(static_cast<int>(readTimeout_.count()), MillisecondsUntil(deadline_)); }
  bool Wait(short events, int milliseconds) const {
    for (;;) {
      pollfd p{fd_, events, 0};
      const int ready = ::poll(&p, 1, milliseconds);
      if (ready < 0 && errno == EINTR) continue;
      return ready > 0;
    }
  }

  const int fd_;
  const std::chrono::milliseconds readTimeout_;
  const std::chrono::milliseconds writeTimeout_;
  Clock::time_point deadline_ = Clock::now();
  std::string buffer_;
  std::size_t taken_ = 0;
  // Where ReadHead resumes its search for the terminator; never before taken_.
  std::size_t scanned_ = 0;
};

}  // namespace

BoundedHttpServer::BoundedHttpServer(std::chrono::milliseconds requestTime) : requestTime_(requestTime) {
  new_task_queue = [] { return new GrowingPool(kMaxConnections); };
}

bool BoundedHttpServer::process_and_close_socket(socket_t sock) {
  const std::function<bool()> stopping = [this] { return svr_sock_ == INVALID_SOCKET; };
  Connection connection(sock, ToDuration(read_timeout_sec_, read_timeout_usec_),
                        ToDuration(write_timeout_sec_, write_timeout_usec_));
  for (std::size_t left = keep_alive_max_count_; left > 0 && !stopping(); --left) {
    const Connection::Head head = connection.ReadHead(Clock::now() + requestTime_, stopping);
    if (head == Connection::Head::TooLarge) connection.RefuseHead(stopping);
    if (head != Connection::Head::Whole) break;
    bool closed = false;
    if (!process_request(connection, left == 1, closed, nullptr) || closed) break;
  }
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  return true;
}

}  // namespace tools
