#pragma once

namespace sdk {

// While one lives, every request runs with a read timeout and a total timeout of at most its seconds,
// whatever its client asks. For tests against a server that trickles its reply or stalls: the request
// ends as it would, in a second rather than in ten. One at a time, made and ended on the test's thread;
// the workers read it.
class HttpTimeoutCap {
 public:
  explicit HttpTimeoutCap(double seconds);
  HttpTimeoutCap(const HttpTimeoutCap&) = delete;
  HttpTimeoutCap& operator=(const HttpTimeoutCap&) = delete;
  ~HttpTimeoutCap();

  // The cap's seconds while one lives, else 0.
  static double Current();
};

}  // namespace sdk
