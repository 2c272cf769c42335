#pragma once

namespace OstrevEventTracker {

// Why an interstitial was not shown, sent by member name.
enum class AdsFailReason {
  no_fills = 0,
  no_internet = 1,
  low_fps = 2,
};

// The member's name, as the analytics events send it ("" for a value outside the enum).
inline const char* MemberName(AdsFailReason value) {
  switch (value) {
    case AdsFailReason::no_fills: return "no_fills";
    case AdsFailReason::no_internet: return "no_internet";
    case AdsFailReason::low_fps: return "low_fps";
  }
  return "";
}

}  // namespace OstrevEventTracker
