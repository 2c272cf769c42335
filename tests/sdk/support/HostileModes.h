#pragma once
// For the tests that run clients against the local services server in each hostile way: the ways
// themselves, a name for each (test names), the cap on the trickled reply, and the process's peak
// memory to bound what a client held.
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <optional>

#include "engine/support/Sanitizers.h"
#include "sdk/http/HttpTimeoutCap.h"
#include "tools/services/ServicesServer.h"

namespace sdk_test {

inline const char* HostileName(tools::HostileMode mode) {
  switch (mode) {
    case tools::HostileMode::None: return "None";
    case tools::HostileMode::EndlessHeaders: return "EndlessHeaders";
    case tools::HostileMode::TrickleReply: return "TrickleReply";
    case tools::HostileMode::HugeBody: return "HugeBody";
    case tools::HostileMode::CutReply: return "CutReply";
    case tools::HostileMode::WrongTypes: return "WrongTypes";
  }
  return "?";
}

// Every hostile way, for INSTANTIATE_TEST_SUITE_P(..., kEveryHostileWay, HostileTestName).
inline const auto kEveryHostileWay =
    ::testing::Values(tools::HostileMode::EndlessHeaders, tools::HostileMode::TrickleReply,
                      tools::HostileMode::HugeBody, tools::HostileMode::CutReply, tools::HostileMode::WrongTypes);

struct HostileTestName {
  std::string operator()(const ::testing::TestParamInfo<tools::HostileMode>& info) const {
    return HostileName(info.param);
  }
};

// The trickled reply outlasts every read timeout; the clients' own total timeouts (10 s) would end it
// as this cap does, only later. Caps requests while it lives, in that way only.
class TrickleReplyCap {
 public:
  explicit TrickleReplyCap(tools::HostileMode mode) {
    if (mode == tools::HostileMode::TrickleReply) cap_.emplace(1.0);
  }
  void Reset() { cap_.reset(); }  // ends the cap early

 private:
  std::optional<sdk::HttpTimeoutCap> cap_;
};

// The process's peak resident memory, in bytes.
inline long PeakBytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss * 1024L;
}

// A client that held the 100 MB body, or the endless headers, goes past this.
constexpr long kHostileMemoryBound = 48L << 20;

// AddressSanitizer keeps freed blocks in quarantine (256 MiB by default), so under it the peak says
// nothing of what a reply held; the plain builds check the bound.
constexpr bool kMeasuresMemory = !test_support::kAddressSanitized;

}  // namespace sdk_test
