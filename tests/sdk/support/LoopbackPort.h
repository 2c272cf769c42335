#pragma once
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// A loopback socket bound to a port the system picked. Close() lets the port go, so nothing listens
// there (a closed port, or a free one for a server to take); Listen() makes it a listener that never
// accepts (a silent server). The destructor closes what is still open.
class LoopbackPort {
 public:
  LoopbackPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~LoopbackPort() { Close(); }
  LoopbackPort(const LoopbackPort&) = delete;
  LoopbackPort& operator=(const LoopbackPort&) = delete;

  int port() const { return port_; }
  void Listen() { ::listen(fd_, 8); }
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  // A port on 127.0.0.1 where nothing listens.
  static int Closed() { return LoopbackPort().port(); }

 private:
  int fd_ = -1;
  int port_ = 0;
};
