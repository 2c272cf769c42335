/*
 * Reads a stored time and drops one outside the range the daily clocks accept.
 */
#include "foundation/clock/UnixStamp.h"

#include "foundation/helpers/PlayerPrefX.h"

std::optional<int64_t> UnixStamp::Read(const std::string& key) {
  std::optional<int64_t> stamp = PlayerPrefX::FindLong(key);
  if (stamp && (*stamp < kEarliest || *stamp > kLatest)) return std::nullopt;
  return stamp;
}
