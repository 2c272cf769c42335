#pragma once

namespace OstrevEventTracker {

// Where an ad request comes from, sent with the ad events by member name.
enum class AdsSource {
  Lobby = 0,
  InGame = 1,
  EndGame = 2,
  Shop = 3,
  Chest = 4,
  OfflineEarning = 5,
  Hollowmere = 6,
  Spinner = 7,
  Inventory = 8,
};

}  // namespace OstrevEventTracker
