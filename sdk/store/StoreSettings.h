#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace sdk {

// How the simulated store answers a purchase or a restore.
enum class StoreOutcome {
  Succeed,   // the purchase (or restore) completes
  Fail,      // it fails with the settings' failure reason
  NoAnswer,  // the store never answers
};

// The simulated store kit's settings: the "store" section of the services settings file.
struct StoreSettings {
  StoreOutcome outcome = StoreOutcome::Succeed;  // "outcome": "succeed", "fail", "no_answer"
  std::string failureReason = "UserCancelled";   // "failure_reason": the text a failure carries
  double answerSeconds = 1.0;                    // "answer_seconds": real time until the answer

  // Reads a section; a missing key keeps its default, and a value of the wrong type, an unknown outcome,
  // a failure reason that is empty or over 200 characters or an answer time outside 0 to 3600 s is
  // refused with one log line and keeps its default. A section that is not an object gives the defaults.
  static StoreSettings FromJson(const nlohmann::json& section);
};

}  // namespace sdk
