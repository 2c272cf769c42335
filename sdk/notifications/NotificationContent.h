#pragma once
#include <string>
#include <utility>
#include <vector>

namespace sdk {

// A local notification as it is scheduled and as it comes back when the player opens it.
struct NotificationContent {
  std::string title;
  std::string body;
};

// An opened push notification: the data pairs of its payload, in the payload's order.
struct RemoteNotification {
  std::vector<std::pair<std::string, std::string>> data;
};

}  // namespace sdk
