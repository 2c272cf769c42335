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

// The member's name, as the analytics events send it ("" for a value outside the enum).
inline const char* MemberName(AdsType value) {
  switch (value) {
    case AdsType::Revive: return "Revive";
    case AdsType::Diamond: return "Diamond";
    case AdsType::Gold: return "Gold";
    case AdsType::Skip: return "Skip";
    case AdsType::Energy: return "Energy";
    case AdsType::Cash: return "Cash";
    case AdsType::Spinner: return "Spinner";
    case AdsType::MoreTurnRewardItem: return "MoreTurnRewardItem";
    case AdsType::BuyItem: return "BuyItem";
    case AdsType::Unlock: return "Unlock";
    case AdsType::X2Reward: return "X2Reward";
    case AdsType::ChangeName: return "ChangeName";
  }
  return "";
}

}  // namespace OstrevEventTracker
