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

// The member's name, as the analytics events send it ("" for a value outside the enum).
inline const char* MemberName(AdsSource value) {
  switch (value) {
    case AdsSource::Lobby: return "Lobby";
    case AdsSource::InGame: return "InGame";
    case AdsSource::EndGame: return "EndGame";
    case AdsSource::Shop: return "Shop";
    case AdsSource::Chest: return "Chest";
    case AdsSource::OfflineEarning: return "OfflineEarning";
    case AdsSource::Hollowmere: return "Hollowmere";
    case AdsSource::Spinner: return "Spinner";
    case AdsSource::Inventory: return "Inventory";
  }
  return "";
}

}  // namespace OstrevEventTracker
