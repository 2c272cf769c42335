#pragma once
#include <optional>
#include <string>

#include "foundation/analytics/AdsFailReason.h"
#include "foundation/analytics/AdsSource.h"
#include "foundation/analytics/AdsType.h"
#include "foundation/analytics/FirebaseManager.h"
#include "foundation/analytics/GameResult.h"

namespace sdk {
struct ImpressionData;
}

namespace OstrevEventTracker {

// The general analytics catalogue: one operation per event, each handing its name and parameter pairs
// to the sink (FirebaseManager::LogEvent), which drops them until the back end is ready. Enums go as
// their member names; "days" is DateTimePlayGame::GetDaysPassed(), always the last pair. Static; main
// thread only; stores nothing.
class GeneralGameEventTracker {
 public:
  using EventParams = FirebaseManager::EventParams;

  // Hands the name to the sink with no parameters; no log line of its own.
  static void LogEvent(const std::string& EventName);
  // Writes the debug line "event <name>", then hands name and pairs to the sink.
  static void LogEvent(const std::string& EventName, const EventParams& eventParams);
  // Sets the user property "user_first_open_time" to the Unix time in seconds, straight on the
  // analytics client (not held back by the ready flag; nothing before the client exists).
  static void LogFirstOpenTime();
  // "remoteconfig_fetched", no parameters.
  static void LogRemoteConfigFetched();

  // Rewarded videos: "type", "source", "days".
  static void LogRewardClickToShow(AdsType adsType, AdsSource adsSource);
  static void LogRewardShow(AdsType adsType, AdsSource adsSource);
  // "type", "source", "reason" ("no_fills" when the network is reachable, else "no_internet"), "error"
  // (skipped when absent), "days".
  static void LogRewardShowFail(AdsType adsType, AdsSource adsSource, const std::optional<std::string>& error);
  static void LogRewardClick(AdsType adsType, AdsSource adsSource);
  static void LogRewardComplete(AdsType adsType, AdsSource adsSource);
  static void LogRewardSkip(AdsType adsType, AdsSource adsSource);

  // Interstitials: "source", "days".
  static void LogInterClickToShow(AdsSource adsSource);
  static void LogInterCanShow(AdsSource adsSource);
  // "source", "reason" (the member name of reason, whatever the network), "error", "days".
  static void LogInterShowFail(const std::optional<std::string>& error, AdsSource adsSource, AdsFailReason reason);
  static void LogInterShow(AdsSource adsSource);
  static void LogInterClose(AdsSource adsSource);
  static void LogInterClick(AdsSource adsSource);

  // Banner: "days"; the failure adds "reason" (by reachability) and "error" first.
  static void LogBannerShow();
  static void LogBannerClick();
  static void LogBannerShowFail(const std::optional<std::string>& error);
  // "ad_impression" with the platform, the impression's network, instance and unit, "currency" "USD"
  // and "value" (the revenue, 0 when none); nothing when impressionData is null.
  static void LogImpressionSuccessEvent(const sdk::ImpressionData* impressionData);
  static void LogAppOpenAdsShow();

  // Purchases: "product", ("reason",) "days".
  static void LogIAPClick(const std::string& productName);
  static void LogIAPShow(const std::string& productName);
  static void LogIAPSuccess(const std::string& productName);
  static void LogIAPFail(const std::string& productName, const std::string& reason);

  static void LogRateMeClick();
  // "notification_click" with "type" "local" or "remote", "title", "body", "days". Title and body come
  // from outside the game: each is cut to its first 100 code points (never inside a UTF-8 sequence).
  static void LogNotificationLocalClick(const std::string& title, const std::string& body);
  static void LogNotificationRemoteClick(const std::string& title, const std::string& body);

  // Update prompt: "current_version", "new_version"; no "days".
  static void LogDialogSoftUpdateShow(const std::string& current_version, const std::string& new_version);
  static void LogDialogSoftUpdateClick(const std::string& current_version, const std::string& new_version);
  static void LogDialogSoftUpdateCancel(const std::string& current_version, const std::string& new_version);
  static void LogDialogForceUpdateShow(const std::string& current_version, const std::string& new_version);
  static void LogDialogForceUpdateClick(const std::string& current_version, const std::string& new_version);

  // General level flow: "level" and "category" (texts), "days".
  static void LogGameLevelShow(const std::string& level, const std::string& category);
  static void LogGameClickPlay(const std::string& level, const std::string& category);
  static void LogGameClickReplay(const std::string& level, const std::string& category);
  static void LogGameClickNext(const std::string& level, const std::string& category);
  static void LogGamePlay(const std::string& level, const std::string& category);
  // "result", "level", "progress" and "gold" (skipped when absent), "category", "days".
  static void LogGameOver(const std::string& level, GameResult gameResult, std::optional<int> progress,
                          std::optional<int> gold, const std::string& category);

  // Shop: "days", or "item" and "days".
  static void LogShopOpen();
  static void LogShopClickBuyItem(const std::string& item);
  static void LogShopBuyConfirm(const std::string& item);
  static void LogShopBuyCancel(const std::string& item);
  static void LogShopBuySuccess(const std::string& item);
  static void LogShopBuyFail(const std::string& item);

  // The name sent as "ad_platform".
  static constexpr const char* kAdPlatform = "knockroll-ads";
};

}  // namespace OstrevEventTracker
