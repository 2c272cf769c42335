#pragma once
#include <string>
#include <vector>

namespace sdk {

// The desktop's stand-in for the platform's in-app review class: there is no review sheet here, so a
// request is logged and answered at once with the text kNoReview.
class DesktopInAppReview {
 public:
  static constexpr const char* kClassName = "com.ostrev.utils.appreview.OstrevInappReview";
  static constexpr const char* kRequestMethod = "RequestStoreReview";
  static constexpr const char* kNoReview = "no_review_on_desktop";

  // Registers RequestStoreReview on the bridge.
  static void Register();
  // args: the receiving object's name and the callback method's name. Logs the request and sends the
  // callback kNoReview; fewer than two arguments: a warning line, no answer.
  static void RequestStoreReview(const std::vector<std::string>& args);
};

}  // namespace sdk
