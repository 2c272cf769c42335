#pragma once
#include <string>

namespace sdk {

// A failure the ad network reports: its code and a description for the log.
struct AdError {
  int code = 0;
  std::string description;
};

}  // namespace sdk
