#pragma once

namespace OstrevEventTracker {

// The kind of an ad request, sent with the ad events by member name.
enum class AdsType {
  Revive = 0,
  Diamond = 1,
  Gold = 2,
  Skip = 3,
  Energy = 4,
  Cash = 5,
  Spinner = 6,
  MoreTurnRewardItem = 7,
  BuyItem = 8,
  Unlock = 9,
  X2Reward = 10,
  ChangeName = 11,
};

}  // namespace OstrevEventTracker
