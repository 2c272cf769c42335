#pragma once
#include <optional>
#include <string>

namespace sdk {

// What the ad network reports about one ad shown: where it came from and what it earned.
struct ImpressionData {
  std::string adNetwork;     // the network that served the ad
  std::string instanceName;  // the ad instance's name
  std::string adUnit;        // the kind of ad unit ("interstitial", "rewarded_video", "banner")
  std::optional<double> revenue;  // in US dollars; absent when the network gives none
};

}  // namespace sdk
