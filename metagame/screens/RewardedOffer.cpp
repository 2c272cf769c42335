/*
 * Passes the callback on to the ads facade, once an instance of it is known to exist.
 */
#include "metagame/screens/RewardedOffer.h"

#include <utility>

#include "services/ads/AdsManager.h"

void RewardedOffer::Request(std::function<void()> watched) {
  if (!AdsManager::Instance()) return;
  AdsManager::ShowRewarded(std::move(watched), nullptr, nullptr, AdsManager::AdsType::Revive,
                           AdsManager::AdsSource::EndGame, true);
}
