#pragma once
#include <cstdint>
#include <optional>
#include <string>

// A Unix time in whole seconds as the daily clocks store it (decimal text, PlayerPrefX::SetLong).
// The clocks subtract a stored time from now, so one reads back only within [kEarliest, kLatest]
// (1970 to the end of the year 9999): a time outside, like text that is not a number, is unreadable,
// and every difference with now stays far inside 64 bits.
class UnixStamp {
 public:
  static constexpr int64_t kEarliest = 0;             // 1970-01-01 00:00:00 UTC
  static constexpr int64_t kLatest = 253402300799;    // 9999-12-31 23:59:59 UTC

  // The time stored under key in the current preference store; none when the key is absent or its
  // text is unreadable.
  static std::optional<int64_t> Read(const std::string& key);
};
