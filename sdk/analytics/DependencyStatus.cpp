/*
 * Turns a status into its name for logs; a value outside the enum gives "Unknown".
 */
#include "sdk/analytics/DependencyStatus.h"

namespace sdk {

const char* DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::EventFileNotWritable: return "EventFileNotWritable";
  }
  return "Unknown";
}

}  // namespace sdk
