/*
 * Pins down the analytics events that the game and the general tracker send: their names,
 * parameter names, order, JSON types and the conditions under which they are left out. Catalogue
 * pairs calls with the expected event, and the tests run that table once with analytics ready and
 * once before it is. Further tests cover the failure reason, the sampling of level events and the
 * cutting of long texts. The fixture fixes clock, first launch and network, because those values
 * end up in the parameters.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/WallClock.h"
#include "engine/log/Log.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/Preferences.h"
#include "foundation/analytics/GameEventTracker.h"
#include "foundation/clock/DateTimePlayGame.h"
#include "foundation/helpers/PlayerPrefX.h"
#include "foundation/support/TestAnalytics.h"
#include "sdk/ads/ImpressionData.h"

using analytics_test::TestAnalytics;
using G = OstrevEventTracker::GeneralGameEventTracker;
using OstrevEventTracker::AdsFailReason;
using OstrevEventTracker::AdsSource;
using OstrevEventTracker::AdsType;
using OstrevEventTracker::GameResult;

namespace {

constexpr int64_t kNow = 1767225600;  // 2026-01-01 00:00:00 UTC

// One catalogue operation, the event it sends and its parameters as the event file keeps them (names,
// order and JSON types); params null: the event has none.
struct Row {
  // Label for failure messages. Some event names occur in several rows, so the name alone wouldn't
  // identify the row.
  const char* what;
  std::function<void()> call;
  const char* name;
  // Compared as text with the dumped JSON, so key order and number form matter: 0.0 is not 0, and
  // "3" is not 3.
  const char* params;
};

// An empty revenue stands for an impression without a known value. The event still carries the
// value key then, as 0.0.
sdk::ImpressionData Impression(std::optional<double> revenue) {
  return {"network-a", "inter-1", "interstitial", revenue};
}

std::vector<Row> Catalogue() {
  // Static because the rows keep plain pointers to these two and are called after Catalogue has
  // returned.
  static const sdk::ImpressionData paid = Impression(0.0125), unpaid = Impression(std::nullopt);
  // A local string, so the row that uses it captures a copy. Its line break has to appear as the
  // escape \n in the expected JSON.
  const std::string e = std::string("err\n2");
  // Levels and stages go in counted from 0 and come out counted from 1: start stage (0, 2) becomes
  // game_start_stage_1_3 with level 1 and stage 3. Ids, and the stage of the task box, pass
  // through unchanged. A missing error or progress drops its key altogether, unlike a missing
  // revenue. Where days occurs it is the last key, and its 3 comes from the fixture's first
  // launch. The reward and banner failures say no_internet because the fixture takes the network
  // down, while the interstitial failure keeps the reason it was given.
  return {
      {"start level", [] { GameEventTracker::LogGameStartLevel(4, 1, 11, 18, 25); }, "game_start_level_5",
       R"({"level":5,"ball_id":1,"obstacle_id":11,"trap_id":18,"theme_id":25})"},
      {"start stage", [] { GameEventTracker::LogGameStartStage(0, 2); }, "game_start_stage_1_3",
       R"({"level":1,"stage":3})"},
      {"win", [] { GameEventTracker::LogGameWinLevel(6); }, "game_win_level_7", R"({"level":7})"},
      {"pass stage", [] { GameEventTracker::LogGamePassStage(18, 0); }, "game_pass_stage_19_1",
       R"({"level":19,"stage":1})"},
      {"lose", [] { GameEventTracker::LogGameLose(0, 0); }, "game_lose_level_1", R"({"level":1,"stage":1})"},
      {"restart", [] { GameEventTracker::LogGameRestart(2, "lose"); }, "game_restart_level",
       R"({"level":3,"source":"lose"})"},
      {"restart stage", [] { GameEventTracker::LogGameRestartStage(1, 1); }, "game_restart_stage",
       R"({"level":2,"stage":2})"},
      {"skip stage", [] { GameEventTracker::LogGameSkipStage(3, 0); }, "game_skip_stage", R"({"level":4,"stage":1})"},
      {"hint stage", [] { GameEventTracker::LogGameHintStage(3, 1); }, "game_hint_stage", R"({"level":4,"stage":2})"},
      {"tutorial", [] { GameEventTracker::LogGameCompleteTutorial(); }, "game_complete_tutorial", nullptr},
      {"task claim", [] { GameEventTracker::LogTaskClaim(); }, "task_claim", nullptr},
      {"task box", [] { GameEventTracker::LogTaskBox(2); }, "task_box_reward", R"({"stage":2})"},
      {"puzzle", [] { GameEventTracker::LogPuzzleClaim(7); }, "puzzle_claim", R"({"id":7})"},
      {"daily", [] { GameEventTracker::LogDailyClaim(); }, "daily_claim", nullptr},
      {"daily pass", [] { GameEventTracker::LogDailyPassClaim(); }, "daily_pass_claim", nullptr},
      {"store buy", [] { GameEventTracker::LogStoreBuyItem(12); }, "store_buy_item", R"({"id":12})"},
      {"store equip", [] { GameEventTracker::LogStoreSellectItem(13); }, "store_sellect_item", R"({"id":13})"},
      {"store spin", [] { GameEventTracker::LogStoreSpin(); }, "store_spin", nullptr},

      {"reward click to show", [] { G::LogRewardClickToShow(AdsType::Revive, AdsSource::EndGame); },
       "rewarded_click_to_show", R"({"type":"Revive","source":"EndGame","days":3})"},
      {"reward show", [] { G::LogRewardShow(AdsType::X2Reward, AdsSource::Shop); }, "rewarded_show",
       R"({"type":"X2Reward","source":"Shop","days":3})"},
      {"reward fail, no error", [] { G::LogRewardShowFail(AdsType::Revive, AdsSource::EndGame, std::nullopt); },
       "rewarded_show_fail", R"({"type":"Revive","source":"EndGame","reason":"no_internet","days":3})"},
      {"reward fail", [e] { G::LogRewardShowFail(AdsType::Gold, AdsSource::Lobby, e); }, "rewarded_show_fail",
       R"({"type":"Gold","source":"Lobby","reason":"no_internet","error":"err\n2","days":3})"},
      {"reward click", [] { G::LogRewardClick(AdsType::Spinner, AdsSource::Spinner); }, "rewarded_click",
       R"({"type":"Spinner","source":"Spinner","days":3})"},
      {"reward complete", [] { G::LogRewardComplete(AdsType::ChangeName, AdsSource::Inventory); },
       "rewarded_complete", R"({"type":"ChangeName","source":"Inventory","days":3})"},
      {"reward skip", [] { G::LogRewardSkip(AdsType::Unlock, AdsSource::Hollowmere); }, "rewarded_skip",
       R"({"type":"Unlock","source":"Hollowmere","days":3})"},
      {"inter click to show", [] { G::LogInterClickToShow(AdsSource::EndGame); }, "inters_click_to_show",
       R"({"source":"EndGame","days":3})"},
      {"inter can show", [] { G::LogInterCanShow(AdsSource::InGame); }, "inters_can_show",
       R"({"source":"InGame","days":3})"},
      {"inter fail", [] { G::LogInterShowFail("none", AdsSource::EndGame, AdsFailReason::low_fps); },
       "inters_show_fail", R"({"source":"EndGame","reason":"low_fps","error":"none","days":3})"},
      {"inter show", [] { G::LogInterShow(AdsSource::Chest); }, "inters_show", R"({"source":"Chest","days":3})"},
      {"inter close", [] { G::LogInterClose(AdsSource::OfflineEarning); }, "inters_close",
       R"({"source":"OfflineEarning","days":3})"},
      {"inter click", [] { G::LogInterClick(AdsSource::Lobby); }, "inters_click", R"({"source":"Lobby","days":3})"},
      {"banner show", [] { G::LogBannerShow(); }, "banner_show", R"({"days":3})"},
      {"banner click", [] { G::LogBannerClick(); }, "banner_click", R"({"days":3})"},
      {"banner fail", [] { G::LogBannerShowFail("no fill"); }, "banner_show_fail",
       R"({"reason":"no_internet","error":"no fill","days":3})"},
      {"impression", [] { G::LogImpressionSuccessEvent(&paid); }, "ad_impression",
       R"({"ad_platform":"knockroll-ads","ad_source":"network-a","ad_unit_name":"inter-1","ad_format":"interstitial","currency":"USD","value":0.0125})"},
      {"impression, no revenue", [] { G::LogImpressionSuccessEvent(&unpaid); }, "ad_impression",
       R"({"ad_platform":"knockroll-ads","ad_source":"network-a","ad_unit_name":"inter-1","ad_format":"interstitial","currency":"USD","value":0.0})"},
      {"app open", [] { G::LogAppOpenAdsShow(); }, "app_open_ads_show", R"({"days":3})"},
      {"iap click", [] { G::LogIAPClick("remove_ads"); }, "iap_click", R"({"product":"remove_ads","days":3})"},
      {"iap show", [] { G::LogIAPShow("remove_ads"); }, "iap_show", R"({"product":"remove_ads","days":3})"},
      {"iap success", [] { G::LogIAPSuccess("pack"); }, "iap_success", R"({"product":"pack","days":3})"},
      {"iap fail", [] { G::LogIAPFail("pack", "UserCancelled"); }, "iap_fail",
       R"({"product":"pack","reason":"UserCancelled","days":3})"},
      {"rate me", [] { G::LogRateMeClick(); }, "rate_me_click", R"({"days":3})"},
      {"local notification", [] { G::LogNotificationLocalClick("Come back", "Coins wait"); }, "notification_click",
       R"({"type":"local","title":"Come back","body":"Coins wait","days":3})"},
      {"push notification", [] { G::LogNotificationRemoteClick("key", "value"); }, "notification_click",
       R"({"type":"remote","title":"key","body":"value","days":3})"},
      {"soft update show", [] { G::LogDialogSoftUpdateShow("1.0", "1.1"); }, "dialog_soft_update_show",
       R"({"current_version":"1.0","new_version":"1.1"})"},
      {"soft update click", [] { G::LogDialogSoftUpdateClick("1.0", "1.1"); }, "dialog_soft_update_click",
       R"({"current_version":"1.0","new_version":"1.1"})"},
      {"soft update cancel", [] { G::LogDialogSoftUpdateCancel("1.0", "1.1"); }, "dialog_soft_update_cancel",
       R"({"current_version":"1.0","new_version":"1.1"})"},
      {"force update show", [] { G::LogDialogForceUpdateShow("1.0", "2.0"); }, "dialog_force_update_show",
       R"({"current_version":"1.0","new_version":"2.0"})"},
      {"force update click", [] { G::LogDialogForceUpdateClick("1.0", "2.0"); }, "dialog_force_update_click",
       R"({"current_version":"1.0","new_version":"2.0"})"},
      {"level show", [] { G::LogGameLevelShow("3", "main"); }, "level_show",
       R"({"level":"3","category":"main","days":3})"},
      {"click play", [] { G::LogGameClickPlay("3", "main"); }, "game_click_play",
       R"({"level":"3","category":"main","days":3})"},
      {"click replay", [] { G::LogGameClickReplay("3", "main"); }, "game_click_replay",
       R"({"level":"3","category":"main","days":3})"},
      {"click next", [] { G::LogGameClickNext("3", "main"); }, "game_click_next",
       R"({"level":"3","category":"main","days":3})"},
      {"play", [] { G::LogGamePlay("3", "main"); }, "game_play", R"({"level":"3","category":"main","days":3})"},
      {"game over", [] { G::LogGameOver("3", GameResult::Win, 80, 120, "main"); }, "game_over",
       R"({"result":"Win","level":"3","progress":80,"gold":120,"category":"main","days":3})"},
      {"game over, no progress", [] { G::LogGameOver("4", GameResult::Skip, std::nullopt, 5, "main"); }, "game_over",
       R"({"result":"Skip","level":"4","gold":5,"category":"main","days":3})"},
      {"shop open", [] { G::LogShopOpen(); }, "shop_open", R"({"days":3})"},
      {"shop click buy", [] { G::LogShopClickBuyItem("ball"); }, "shop_click_buy_item", R"({"item":"ball","days":3})"},
      {"shop confirm", [] { G::LogShopBuyConfirm("ball"); }, "shop_buy_confirm", R"({"item":"ball","days":3})"},
      {"shop cancel", [] { G::LogShopBuyCancel("ball"); }, "shop_buy_cancel", R"({"item":"ball","days":3})"},
      {"shop success", [] { G::LogShopBuySuccess("ball"); }, "shop_buy_success", R"({"item":"ball","days":3})"},
      {"shop fail", [] { G::LogShopBuyFail("ball"); }, "shop_buy_fail", R"({"item":"ball","days":3})"},
      {"remote config", [] { G::LogRemoteConfigFetched(); }, "remoteconfig_fetched", nullptr},
  };
}

// A fixed clock, a first launch three days and a bit ago, and no network.
class EventCatalogueTest : public ::testing::Test {
 protected:
  // The members are already constructed when this body runs, so the preferences exist when the
  // first launch is written.
  EventCatalogueTest() {
    engine::Log::SetStderr(false);
    engine::WallClock::Set([] { return engine::WallClock::TimePoint(std::chrono::seconds(kNow)); });
    // 3 * 86400 + 60 s ago gives three whole days, with a minute to spare above the boundary.
    PlayerPrefX::SetLong(DateTimePlayGame::DATE_INIT_KEY, kNow - 3 * 86400 - 60);
    // Drops a day count held from an earlier test. Without this the rows could show another number
    // than the expected 3.
    DateTimePlayGame::ResetProcessState();
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  }
  // Reachability, clock, held day count and log output are process-wide, so they are set back here
  // for the tests that follow.
  ~EventCatalogueTest() override {
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    DateTimePlayGame::ResetProcessState();
    engine::WallClock::Set(nullptr);
    engine::Log::SetStderr(true);
  }

  engine::Preferences prefs;
  engine::Engine engine;
};

TEST_F(EventCatalogueTest, EveryOperationSendsItsNameAndTypedParametersInOrder) {
  TestAnalytics analytics(engine);
  // Kept in a variable because the table is needed twice: to make the calls and then to compare
  // the lines by index.
  const std::vector<Row> rows = Catalogue();
  for (const Row& row : rows) row.call();
  // If the null impression did send something, the line count below would be one too high.
  G::LogImpressionSuccessEvent(nullptr);  // sends nothing
  const auto lines = analytics.Lines();
  // Stops the test on a mismatch, since the loop below indexes both lists with the same i.
  ASSERT_EQ(lines.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(lines[i]["name"], rows[i].name) << rows[i].what;
    // A row without parameters still has a params object in the event file, and it is empty.
    EXPECT_EQ(lines[i]["params"].dump(), rows[i].params ? rows[i].params : "{}") << rows[i].what;
  }
}

TEST_F(EventCatalogueTest, OperationsWithParametersWriteTheEventLineEvenBeforeReady) {
  // Leaves analytics in the state before the dependency check, where events are not accepted yet.
  TestAnalytics analytics(engine, TestAnalytics::Start::NotChecked);
  for (const Row& row : Catalogue()) {
    // A new capture for each row keeps the counts apart. Names such as game_over come up in more
    // than one row and would otherwise add up.
    engine::LogCapture log;
    row.call();
    // The tracker writes its own line for events with parameters, whether or not analytics is
    // ready. Events without parameters leave no trace at this stage.
    const int expected = row.params ? 1 : 0;
    EXPECT_EQ(log.Count(std::string("event ") + row.name), expected) << row.what;
    EXPECT_EQ(static_cast<int>(log.lines().size()), expected) << row.what << ": nothing else before ready";
  }
  // The log lines above don't mean that anything was sent: the event file stays empty because
  // events before ready are dropped.
  EXPECT_TRUE(analytics.Lines().empty());
}

TEST_F(EventCatalogueTest, TheReachabilityRuleNamesNoFillsWhenTheNetworkIsUp) {
  TestAnalytics analytics(engine);
  // Overrides the unreachable network from the constructor. The reason is worked out when the call
  // is made, so this has to come before the three calls.
  engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  // Reward and banner failures take no reason from the caller. They derive it from reachability:
  // no_internet when the network is down, no_fills when it is up.
  G::LogRewardShowFail(AdsType::Revive, AdsSource::EndGame, std::nullopt);
  G::LogBannerShowFail(std::nullopt);
  // Passes a reason that contradicts the network state, to show that the interstitial failure
  // doesn't derive its own.
  G::LogInterShowFail(std::nullopt, AdsSource::EndGame, AdsFailReason::no_internet);
  const auto lines = analytics.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["params"]["reason"], "no_fills");
  EXPECT_EQ(lines[1]["params"]["reason"], "no_fills");
  EXPECT_EQ(lines[2]["params"]["reason"], "no_internet") << "the caller's reason, whatever the network";
}

TEST_F(EventCatalogueTest, LevelStartsAreSampledAndStageEventsStopAfterLevelNineteen) {
  TestAnalytics analytics(engine);
  engine::LogCapture log;
  struct Case {
    // Counted from 0 as the tracker takes it, so the level in the event name is one higher.
    int index;
    bool sent;
  };
  // As levels: 9 and 10 are sent, 11 is not; 50 is sent, 51 is not; 110 is sent, 105 is not. Above
  // 200 even a multiple of ten can be left out: 210 is dropped and 220 goes out.
  const Case starts[] = {{8, true},    {9, true},    {10, false},  {49, true},  {50, false},
                         {104, false}, {109, true},  {199, true},  {209, false}, {219, true}};
  for (const Case& c : starts) GameEventTracker::LogGameStartLevel(c.index, 1, 11, 18, 25);
  // Index 18 is level 19, the last one with stage events. Index 19 below is level 20 and must send
  // neither a start nor a pass.
  GameEventTracker::LogGameStartStage(18, 0);
  GameEventTracker::LogGamePassStage(18, 1);
  GameEventTracker::LogGameStartStage(19, 0);
  GameEventTracker::LogGamePassStage(19, 0);
  std::vector<std::string> names;
  for (auto& line : analytics.Lines()) names.push_back(line["name"]);
  std::vector<std::string> expected;
  for (const Case& c : starts) {
    const std::string name = "game_start_level_" + std::to_string(c.index + 1);
    if (c.sent) expected.push_back(name);
    // The sampling is decided before the log line is written, so a level that is left out is
    // missing from the log as well as from the event file.
    EXPECT_EQ(log.Count("event " + name), c.sent ? 1 : 0) << "a level start left out writes no line";
  }
  // The stage events follow the level starts because they were called after them. Comparing the
  // full list also rules out any extra event, such as a pass of level 20.
  expected.insert(expected.end(), {"game_start_stage_19_1", "game_pass_stage_19_2"});
  EXPECT_EQ(names, expected);
  EXPECT_FALSE(log.Contains("game_start_stage_20")) << "nothing at all from level 20 on";
}

TEST_F(EventCatalogueTest, NotificationTextsAreCutToAHundredCodePointsNeverInsideASequence) {
  TestAnalytics analytics(engine);
  std::string longTitle;
  // 120 characters in 240 bytes: a limit counted in bytes would keep 50 of them, the limit in code
  // points keeps 100.
  for (int i = 0; i < 120; ++i) longTitle += "\xC3\xA9";  // é, two bytes each
  // The euro sign takes three bytes and is the 100th code point, so it has to survive whole while
  // "tail" is cut. The result is 99 + 3 = 102 bytes long.
  const std::string body = std::string(99, 'a') + "\xE2\x82\xAC" + "tail";  // the 100th is a euro sign
  G::LogNotificationRemoteClick(longTitle, body);
  // The title ends in the first two bytes of a four-byte sequence, and the body holds 0xFF, which
  // never occurs in UTF-8. When changing these literals, keep in mind that a hex escape swallows
  // following hex digits: \xFF can stand before "text" because t is not one.
  G::LogNotificationLocalClick(std::string(99, 'b') + "\xF0\x9F", "bad\xFFtext");  // a torn sequence at the end
  const auto lines = analytics.Lines();
  ASSERT_EQ(lines.size(), 2u);
  std::string cutTitle;
  for (int i = 0; i < 100; ++i) cutTitle += "\xC3\xA9";
  EXPECT_EQ(lines[0]["params"]["title"], cutTitle);
  EXPECT_EQ(lines[0]["params"]["body"], std::string(99, 'a') + "\xE2\x82\xAC");
  // The two leftover bytes become a single replacement character, U+FFFD, which brings the title
  // to exactly 100 code points.
  EXPECT_EQ(lines[1]["params"]["title"], std::string(99, 'b') + "\xEF\xBF\xBD") << "the torn byte counts as one";
  // An invalid byte in the middle is replaced in place, and the text after it is kept.
  EXPECT_EQ(lines[1]["params"]["body"], "bad\xEF\xBF\xBDtext");
}

}  // namespace
