#pragma once
#include <functional>

// The daily screens' rewarded ads, all asked the same way (revive type, end-game source, with the
// waiting overlay). Without an ads facade nothing is asked and nothing runs.
class RewardedOffer {
 public:
  // Asks for a rewarded ad; watched runs only when it is watched to the end. Closed early or not
  // available: nothing (the facade shows its own toast).
  static void Request(std::function<void()> watched);
};
