#include "tools/services/HostileListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace tools {

namespace {

constexpr std::size_t kMaxRequestHead = 64 * 1024;
constexpr std::size_t kMaxRequestBody = 4u << 20;
// Ends an endless reply whose client never hangs up.
constexpr std::uint64_t kEndlessCap = std::uint64_t{1} << 30;

std::string Head(std::uint64_t contentLength) {
  return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
         std::to_string(contentLength) + "\r\nConnection: close\r\n\r\n";
}

// The request's path and declared body length, from its head.
void ReadRequestLine(const std::string& head, std::string& path, std::size_t& contentLength) {
  const auto firstSpace = head.find(' ');
  const auto secondSpace = firstSpace == std::string::npos ? std::string::npos : head.find(' ', firstSpace + 1);
  if (secondSpace != std::string::npos) path = head.substr(firstSpace + 1, secondSpace - firstSpace - 1);
  contentLength = 0;
  std::string lower(head);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  const auto at = lower.find("\r\ncontent-length:");
  if (at != std::string::npos)
    contentLength = static_cast<std::size_t>(std::strtoull(lower.c_str() + at + 17, nullptr, 10));
}

}  // namespace

HostileListener::HostileListener(HostileMode mode) : mode_(mode) {}

HostileListener::~HostileListener() { Stop(); }

std::string HostileListener::WrongTypesBody(const std::string& path) {
  if (path.rfind("/remote-config", 0) == 0)
    return R"({"entries": {"update_mode": 3, "inter_show_condition": [1, "x"], "level_data": null, "ads": {"on": true}}})";
  if (path.rfind("/db/", 0) == 0) return R"([{"levelData": 17}, null, "DataTest", -1.5])";
  if (path.rfind("/collect", 0) == 0) return R"({"accepted": "all of them"})";
  return R"({"datetime": 20221018, "unixtime": "soon", "utc_offset": [7]})";
}

std::string HostileListener::CutReplyBody() {
  return R"({"entries": {"update_mode": "3", "level_data": "[{\"maps\": []}]"}, "datetime": "2022-10-18T23:59:58.123+07:00", "padding": ")" +
         std::string(200, 'p') + "\"}";
}

int HostileListener::Start(int port) {
  if (listener_ >= 0) return -1;
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  const int yes = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  socklen_t length = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 64) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(fd);
    return -1;
  }
  listener_ = fd;
  stopping_ = false;
  acceptor_ = std::thread([this] { Accept(); });
  return ntohs(address.sin_port);
}

void HostileListener::Stop() {
  if (listener_ < 0) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // Wakes the accept and every send or receive in progress; descriptors close only after their threads.
    ::shutdown(listener_, SHUT_RDWR);
    for (Connection& c : connections_) ::shutdown(c.fd, SHUT_RDWR);
  }
  wake_.notify_all();
  acceptor_.join();
  for (Connection& c : connections_) {
    c.thread.join();
    ::close(c.fd);
  }
  connections_.clear();
  ::close(listener_);
  listener_ = -1;
}

void HostileListener::Accept() {
  while (!stopping_) {
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      if (stopping_) return;
      continue;
    }
    std::lock_guard lock(mutex_);
    // Finished replies are reaped here, so a long test does not gather threads.
    for (auto it = connections_.begin(); it != connections_.end();) {
      if (!it->done) {
        ++it;
        continue;
      }
      it->thread.join();
      ::close(it->fd);
      it = connections_.erase(it);
    }
    if (stopping_ || connections_.size() >= kMaxConnections) {
      ::close(fd);
      continue;
    }
    timeval timeout{5, 0};  // a client that sends no request is not waited for long
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    Connection& c = connections_.emplace_back(Connection{fd, {}, false});
    c.thread = std::thread([this, &c] {
      Serve(c.fd);
      ::shutdown(c.fd, SHUT_RDWR);  // the client sees the end of the reply now
      std::lock_guard done(mutex_);
      c.done = true;
    });
  }
}

bool HostileListener::Send(int connection, const char* data, std::size_t size) {
  while (size > 0) {
    if (stopping_) return false;
    const ssize_t sent = ::send(connection, data, size, MSG_NOSIGNAL);
    if (sent <= 0) return false;
    data += sent;
    size -= static_cast<std::size_t>(sent);
  }
  return true;
}

bool HostileListener::Pause(int milliseconds) {
  std::unique_lock lock(mutex_);
  return !wake_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return stopping_.load(); });
}

void HostileListener::Serve(int connection) {
  // The request head, then its body (read and dropped, so the client is not cut off mid-send).
  std::string head;
  char buffer[16 * 1024];
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < kMaxRequestHead) {
    const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
    if (got <= 0) return;
    head.append(buffer, static_cast<std::size_t>(got));
  }
  std::string path = "/";
  std::size_t contentLength = 0;
  ReadRequestLine(head, path, contentLength);
  const auto headEnd = head.find("\r\n\r\n");
  std::size_t bodyRead = headEnd == std::string::npos ? 0 : head.size() - headEnd - 4;
  const std::size_t bodyWanted = std::min(contentLength, kMaxRequestBody);
  while (bodyRead < bodyWanted) {
    const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    bodyRead += static_cast<std::size_t>(got);
  }

  switch (mode_) {
    case HostileMode::None:
    case HostileMode::WrongTypes: {
      const std::string body = WrongTypesBody(path);
      const std::string reply = Head(body.size()) + body;
      Send(connection, reply.data(), reply.size());
      return;
    }
    case HostileMode::EndlessHeaders: {
      const std::string status = "HTTP/1.1 200 OK\r\n";
      if (!Send(connection, status.data(), status.size())) return;
      const std::string line = "X-Filler: " + std::string(1000, 'h') + "\r\n";
      for (std::uint64_t sent = 0; sent < kEndlessCap; sent += line.size())
        if (!Send(connection, line.data(), line.size())) return;
      return;
    }
    case HostileMode::TrickleReply: {
      const std::string start = Head(kTrickleBytes);
      if (!Send(connection, start.data(), start.size())) return;
      for (std::size_t sent = 0; sent < kTrickleBytes; ++sent) {
        if (!Send(connection, " ", 1) || !Pause(100)) return;
      }
      return;
    }
    case HostileMode::HugeBody: {
      const std::string start = Head(kHugeBodyBytes) + R"({"entries": {"level_data": ")";
      if (!Send(connection, start.data(), start.size())) return;
      // One small block sent again and again: the body is made as it goes, never held whole.
      std::memset(buffer, 'a', sizeof buffer);
      std::uint64_t left = kHugeBodyBytes - (start.size() - Head(kHugeBodyBytes).size());
      while (left > 0) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, sizeof buffer));
        if (!Send(connection, buffer, n)) return;
        left -= n;
      }
      return;
    }
    case HostileMode::CutReply: {
      const std::string body = CutReplyBody();
      const std::string reply = Head(body.size()) + body.substr(0, body.size() / 2);
      Send(connection, reply.data(), reply.size());
      return;
    }
  }
}

}  // namespace tools
