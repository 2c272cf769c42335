/*
 * Turns each general game event into a name and an ordered list of pairs. Events with the same
 * parameters share a helper, such as LogAd or LogDaysOnly, so a change to a helper changes each
 * event built on it. The pairs then go through LogEvent to FirebaseManager::LogEvent, which
 * decides whether they are sent. LogFirstOpenTime is the exception: it sets a user property
 * directly on the client.
 */
#include "foundation/analytics/GeneralGameEventTracker.h"

#include <cstdint>

#include "engine/log/Log.h"
#include "foundation/analytics/EventPairs.h"
#include "foundation/clock/DateTimePlayGame.h"
#include "foundation/helpers/ToolUtils.h"
#include "sdk/ads/ImpressionData.h"
#include "sdk/analytics/AnalyticsClient.h"

namespace OstrevEventTracker {

namespace {

// Counts code points, not bytes: a text of four-byte sequences can keep up to 400 bytes.
constexpr std::size_t kOutsideTextCodePoints = 100;

// Asked again for each event, so a session that runs past a change of day sends the new count from
// then on.
int32_t Days() { return DateTimePlayGame::GetDaysPassed(); }

// Tells the network state at the moment of logging, which may differ from the state when the ad
// failed.
const char* Reachability() { return ToolUtils::IsInternetAvailable() ? "no_fills" : "no_internet"; }

// The length of the UTF-8 sequence at i, or 1 for a byte that starts none (it is written as one
// replacement character).
std::size_t SequenceLength(const std::string& text, std::size_t i) {
  // Plain char may be signed; without the cast a byte such as 0xC3 would be negative and pass the
  // ASCII test below.
  const unsigned char lead = static_cast<unsigned char>(text[i]);
  // The high bits of the lead byte give the length: 0xC3 >> 5 is 0x6, so 2; 0xE2 >> 4 is 0xE, so
  // 3; 0xF0 >> 3 is 0x1E, so 4. A continuation byte such as 0x80 matches none and counts as 1.
  std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
  // Must come before the loop, which would otherwise read past the end when the text stops in the
  // middle of a sequence.
  if (i + length > text.size()) return 1;
  // Each following byte must have the form 10xxxxxx. For 0xC3 0x41 the result is 1, so the letter
  // after the broken lead byte is counted by itself.
  for (std::size_t k = 1; k < length; ++k)
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
  return length;
}

// The first code points of a text from outside the game, never cut inside a UTF-8 sequence.
std::string Cut(const std::string& text) {
  std::size_t i = 0;
  // SequenceLength returns at least 1 and never reaches past the end, so the loop finishes and i
  // stays within the text. 150 letters of two bytes each are cut at byte 200; a shorter or empty
  // text comes back whole.
  for (std::size_t points = 0; i < text.size() && points < kOutsideTextCodePoints; ++points)
    i += SequenceLength(text, i);
  return text.substr(0, i);
}

// The shape shared by the rewarded events other than the failure, which puts "reason" and "error"
// before "days".
void LogAd(const char* name, AdsType adsType, AdsSource adsSource) {
  GeneralGameEventTracker::LogEvent(
      name, EventPairs::Make("type", MemberName(adsType), "source", MemberName(adsSource), "days", Days()));
}

// Interstitial events carry no "type", so they do not use LogAd.
void LogInter(const char* name, AdsSource adsSource) {
  GeneralGameEventTracker::LogEvent(name, EventPairs::Make("source", MemberName(adsSource), "days", Days()));
}

void LogDaysOnly(const char* name) { GeneralGameEventTracker::LogEvent(name, EventPairs::Make("days", Days())); }

// The caller picks the key of the first pair: "product" for purchases, "item" for the shop.
void LogWithDays(const char* name, const char* key, const std::string& value) {
  GeneralGameEventTracker::LogEvent(name, EventPairs::Make(key, value, "days", Days()));
}

void LogVersions(const char* name, const std::string& current_version, const std::string& new_version) {
  GeneralGameEventTracker::LogEvent(
      name, EventPairs::Make("current_version", current_version, "new_version", new_version));
}

void LogLevelCategory(const char* name, const std::string& level, const std::string& category) {
  GeneralGameEventTracker::LogEvent(name, EventPairs::Make("level", level, "category", category, "days", Days()));
}

// Local and remote clicks share one event name and differ in "type". Cutting here gives both entry
// points the same limit.
void LogNotification(const char* type, const std::string& title, const std::string& body) {
  GeneralGameEventTracker::LogEvent(
      "notification_click", EventPairs::Make("type", type, "title", Cut(title), "body", Cut(body), "days", Days()));
}

}  // namespace

// The null pointer tells the sink that there are no parameters; the sink writes its own line once
// ready.
void GeneralGameEventTracker::LogEvent(const std::string& EventName) { FirebaseManager::LogEvent(EventName, nullptr); }

void GeneralGameEventTracker::LogEvent(const std::string& EventName, const EventParams& eventParams) {
  // Written before the sink tests its ready flag, so this line also appears for events that are
  // then dropped. A ready sink adds its "OstLogEvent: " line after it.
  engine::Log::Info("event " + EventName);
  FirebaseManager::LogEvent(EventName, &eventParams);
}

void GeneralGameEventTracker::LogFirstOpenTime() {
  // Tests for the client, not the ready flag, so it already works inside OnSuccess, where LogEvent
  // would still drop an event. Before the client exists the call does nothing and is not repeated
  // later.
  if (sdk::AnalyticsClient* analytics = FirebaseManager::Instance().analytics())
    analytics->SetUserProperty("user_first_open_time", std::to_string(ToolUtils::GetCurrentUnixTimestampSeconds()));
}

void GeneralGameEventTracker::LogRemoteConfigFetched() { LogEvent("remoteconfig_fetched"); }

void GeneralGameEventTracker::LogRewardClickToShow(AdsType t, AdsSource s) { LogAd("rewarded_click_to_show", t, s); }
void GeneralGameEventTracker::LogRewardShow(AdsType t, AdsSource s) { LogAd("rewarded_show", t, s); }

// "reason" comes from the network state alone and "error" carries the caller's text, so the two
// may point to different causes.
void GeneralGameEventTracker::LogRewardShowFail(AdsType adsType, AdsSource adsSource,
                                                const std::optional<std::string>& error) {
  LogEvent("rewarded_show_fail", EventPairs::Make("type", MemberName(adsType), "source", MemberName(adsSource),
                                                  "reason", Reachability(), "error", error, "days", Days()));
}

void GeneralGameEventTracker::LogRewardClick(AdsType t, AdsSource s) { LogAd("rewarded_click", t, s); }
void GeneralGameEventTracker::LogRewardComplete(AdsType t, AdsSource s) { LogAd("rewarded_complete", t, s); }
void GeneralGameEventTracker::LogRewardSkip(AdsType t, AdsSource s) { LogAd("rewarded_skip", t, s); }

void GeneralGameEventTracker::LogInterClickToShow(AdsSource s) { LogInter("inters_click_to_show", s); }
void GeneralGameEventTracker::LogInterCanShow(AdsSource s) { LogInter("inters_can_show", s); }

// The error comes first here, unlike in LogRewardShowFail, and the reason is the caller's choice,
// not the result of Reachability.
void GeneralGameEventTracker::LogInterShowFail(const std::optional<std::string>& error, AdsSource adsSource,
                                               AdsFailReason reason) {
  LogEvent("inters_show_fail", EventPairs::Make("source", MemberName(adsSource), "reason", MemberName(reason),
                                                "error", error, "days", Days()));
}

void GeneralGameEventTracker::LogInterShow(AdsSource s) { LogInter("inters_show", s); }
void GeneralGameEventTracker::LogInterClose(AdsSource s) { LogInter("inters_close", s); }
void GeneralGameEventTracker::LogInterClick(AdsSource s) { LogInter("inters_click", s); }

void GeneralGameEventTracker::LogBannerShow() { LogDaysOnly("banner_show"); }
void GeneralGameEventTracker::LogBannerClick() { LogDaysOnly("banner_click"); }

void GeneralGameEventTracker::LogBannerShowFail(const std::optional<std::string>& error) {
  LogEvent("banner_show_fail", EventPairs::Make("reason", Reachability(), "error", error, "days", Days()));
}

// The currency is fixed and the revenue is passed on without conversion, so it has to be in US
// dollars already. A missing revenue is sent as 0.0, so "value" is not left out as an absent
// "error" is.
void GeneralGameEventTracker::LogImpressionSuccessEvent(const sdk::ImpressionData* impressionData) {
  if (!impressionData) return;
  LogEvent("ad_impression",
           EventPairs::Make("ad_platform", kAdPlatform, "ad_source", impressionData->adNetwork, "ad_unit_name",
                            impressionData->instanceName, "ad_format", impressionData->adUnit, "currency", "USD",
                            "value", impressionData->revenue.value_or(0.0)));
}

void GeneralGameEventTracker::LogAppOpenAdsShow() { LogDaysOnly("app_open_ads_show"); }

void GeneralGameEventTracker::LogIAPClick(const std::string& p) { LogWithDays("iap_click", "product", p); }
void GeneralGameEventTracker::LogIAPShow(const std::string& p) { LogWithDays("iap_show", "product", p); }
void GeneralGameEventTracker::LogIAPSuccess(const std::string& p) { LogWithDays("iap_success", "product", p); }

// Built separately because "reason" has to stand between "product" and "days", which LogWithDays
// has no room for.
void GeneralGameEventTracker::LogIAPFail(const std::string& productName, const std::string& reason) {
  LogEvent("iap_fail", EventPairs::Make("product", productName, "reason", reason, "days", Days()));
}

void GeneralGameEventTracker::LogRateMeClick() { LogDaysOnly("rate_me_click"); }

void GeneralGameEventTracker::LogNotificationLocalClick(const std::string& title, const std::string& body) {
  LogNotification("local", title, body);
}
void GeneralGameEventTracker::LogNotificationRemoteClick(const std::string& title, const std::string& body) {
  LogNotification("remote", title, body);
}

// The five update events differ only in name; the current version comes first and the new one
// second. Both are texts, so swapped arguments would still compile.
void GeneralGameEventTracker::LogDialogSoftUpdateShow(const std::string& c, const std::string& n) {
  LogVersions("dialog_soft_update_show", c, n);
}
void GeneralGameEventTracker::LogDialogSoftUpdateClick(const std::string& c, const std::string& n) {
  LogVersions("dialog_soft_update_click", c, n);
}
void GeneralGameEventTracker::LogDialogSoftUpdateCancel(const std::string& c, const std::string& n) {
  LogVersions("dialog_soft_update_cancel", c, n);
}
void GeneralGameEventTracker::LogDialogForceUpdateShow(const std::string& c, const std::string& n) {
  LogVersions("dialog_force_update_show", c, n);
}
void GeneralGameEventTracker::LogDialogForceUpdateClick(const std::string& c, const std::string& n) {
  LogVersions("dialog_force_update_click", c, n);
}

// Level is a text sent as given: unlike the game's own events, nothing here adds 1 or samples by
// level.
void GeneralGameEventTracker::LogGameLevelShow(const std::string& l, const std::string& c) {
  LogLevelCategory("level_show", l, c);
}
void GeneralGameEventTracker::LogGameClickPlay(const std::string& l, const std::string& c) {
  LogLevelCategory("game_click_play", l, c);
}
void GeneralGameEventTracker::LogGameClickReplay(const std::string& l, const std::string& c) {
  LogLevelCategory("game_click_replay", l, c);
}
void GeneralGameEventTracker::LogGameClickNext(const std::string& l, const std::string& c) {
  LogLevelCategory("game_click_next", l, c);
}
void GeneralGameEventTracker::LogGamePlay(const std::string& l, const std::string& c) {
  LogLevelCategory("game_play", l, c);
}

// An absent progress or gold is left out, while a present 0 is still sent. A loss with progress 40
// and no gold sends "result" Lose, "level", "progress" 40, "category" and "days".
void GeneralGameEventTracker::LogGameOver(const std::string& level, GameResult gameResult, std::optional<int> progress,
                                          std::optional<int> gold, const std::string& category) {
  LogEvent("game_over", EventPairs::Make("result", MemberName(gameResult), "level", level, "progress", progress,
                                         "gold", gold, "category", category, "days", Days()));
}

void GeneralGameEventTracker::LogShopOpen() { LogDaysOnly("shop_open"); }
// The four outcomes below send the same pairs as this click, so the steps of one purchase are
// matched by "item".
void GeneralGameEventTracker::LogShopClickBuyItem(const std::string& i) { LogWithDays("shop_click_buy_item", "item", i); }
void GeneralGameEventTracker::LogShopBuyConfirm(const std::string& i) { LogWithDays("shop_buy_confirm", "item", i); }
void GeneralGameEventTracker::LogShopBuyCancel(const std::string& i) { LogWithDays("shop_buy_cancel", "item", i); }
void GeneralGameEventTracker::LogShopBuySuccess(const std::string& i) { LogWithDays("shop_buy_success", "item", i); }
void GeneralGameEventTracker::LogShopBuyFail(const std::string& i) { LogWithDays("shop_buy_fail", "item", i); }

}  // namespace OstrevEventTracker
