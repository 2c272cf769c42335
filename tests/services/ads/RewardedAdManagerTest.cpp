/*
 * Drives the rewarded video flow through a whole ads facade in a simulated world, where time moves
 * when a test steps it. A request enters through the static AdsManager call, the close and reward
 * events come from the test or from the simulated network, and the outcome is read from the
 * actions run, the overlay and the analytics events. Start must come before Request, because it
 * builds the facade and lets the first video load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/log/LogCapture.h"
#include "foundation/helpers/PlayerPrefX.h"
#include "sdk/ads/AdNetwork.h"
#include "services/ads/AdsManager.h"
#include "services/ads/RewardedAdManager.h"
#include "services/ads/WaitLoadingAdsScreen.h"
#include "services/support/AdsWorld.h"

namespace {

using ads_test::AdsWorld;
using Journal = std::vector<std::string>;

class RewardedAdManagerTest : public ::testing::Test {
 protected:
  // Reachability is a static setting of the application, so the value left by the no-internet case
  // would otherwise carry over into the next test.
  void TearDown() override {
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  }
  // A facade with its overlay whose first video has loaded; the network's own ad runs for ten minutes,
  // so the tests send the close and reward events themselves.
  void Start(sdk::AdNetworkSettings settings = LongAd()) {
    ads = ads_test::StartFacade(world.eng, settings, true);
    overlay = ads->waitLoadingAdsScreen.get();
    manager = ads->rewardedAdManager.get();
    // Loading takes about a second of simulated time, and the extra 0.01 s puts the test past it;
    // without the wait a request would meet no loaded video.
    world.Seconds(1.01);
  }
  static sdk::AdNetworkSettings LongAd() {
    sdk::AdNetworkSettings settings;
    settings.adSeconds = 600;
    return settings;
  }
  // A request as the game's offers make it, each action noting its name.
  void Request(bool withSkipAndNotAvailable = true) {
    AdsManager::ShowRewarded(
        [this] { Note("completed"); }, withSkipAndNotAvailable ? [this] { Note("skipped"); } : std::function<void()>(),
        withSkipAndNotAvailable ? [this] { Note("not available"); } : std::function<void()>(),
        AdsManager::AdsType::Revive, AdsManager::AdsSource::EndGame, true);
  }
  // An action notes whether the overlay was up and the toast shown when it ran.
  void Note(const std::string& name) {
    // An action run under the overlay and before any toast is noted as "completed (overlay up)";
    // had the toast come first, the entry would end in " (toast)" and the comparison would fail,
    // so one string checks both outcome and order.
    journal.push_back(name + (OverlayUp() ? " (overlay up)" : "") + (world.Toast().empty() ? "" : " (toast)"));
  }
  bool OverlayUp() const { return overlay->goContainer->activeSelf(); }
  bool CloseShown() const { return overlay->btnClose->gameObject()->activeSelf(); }
  size_t Count(const char* event) { return world.analytics.Events(event).size(); }

  AdsWorld world;
  AdsManager* ads = nullptr;
  WaitLoadingAdsScreen* overlay = nullptr;
  RewardedAdManager* manager = nullptr;
  Journal journal;
};

// The outcome is settled by looking for the reward after the close, the first time at 0.1 s. A
// reward 1.5 s after the close is still found and pays; at 2.5 s the skip has already run, and the
// late reward must add no second entry to the journal.
TEST_F(RewardedAdManagerTest, ARewardUpToTwoSecondsAfterTheCloseCountsAndALaterOneSkips) {
  struct Case {
    double rewardAfterClose;  // negative: before the close
    const char* outcome;
  } cases[] = {{-1, "completed (overlay up)"}, {1.5, "completed (overlay up)"}, {2.5, "skipped (overlay up)"}};
  Start();
  for (const Case& c : cases) {
    journal.clear();
    Request();
    ASSERT_TRUE(ads->network()->adOnScreen());
    ads->network()->CloseAd();  // the panel goes; the test sends the events
    world.Steps(1);
    // Moving the clock by 100 gives this row its own time stamp, so the check of the saved time
    // below can't pass on the value an earlier row left.
    world.now += 100;
    if (c.rewardAfterClose < 0) manager->OnRewarded("placement");
    manager->OnClosed();
    if (c.rewardAfterClose < 0) {
      world.Seconds(0.09);
      EXPECT_TRUE(journal.empty()) << "the first look is 0.1 s after the close";
      world.Seconds(0.01);
    } else {
      world.Seconds(c.rewardAfterClose);
      manager->OnRewarded("placement");
      world.Seconds(0.1);
    }
    world.Seconds(1);
    EXPECT_EQ(journal, (Journal{c.outcome})) << c.rewardAfterClose;
    EXPECT_FALSE(OverlayUp()) << "the action closes the overlay";
    const bool completed = std::string(c.outcome).starts_with("completed");
    if (completed) {
      EXPECT_EQ(PlayerPrefX::FindLong(AdsManager::LAST_TIME_SHOW_INTER_ADS_KEY), world.now);
    }
    world.Seconds(1.01);  // the next video has loaded
  }
  EXPECT_EQ(Count("rewarded_complete"), 2u);
  EXPECT_EQ(Count("rewarded_skip"), 1u);
  EXPECT_EQ(Count("rewarded_click_to_show"), 3u);
}

TEST_F(RewardedAdManagerTest, ARepeatedCloseAfterTheOutcomePaysNothingAndReportsNothingAgain) {
  Start();
  Request();
  manager->OnRewarded("placement");
  manager->OnClosed();
  world.Seconds(0.2);
  ASSERT_EQ(journal, (Journal{"completed (overlay up)"}));
  const auto stamp = PlayerPrefX::FindLong(AdsManager::LAST_TIME_SHOW_INTER_ADS_KEY);
  // The clock moves on so that a second write of the saved time would show as a changed stamp.
  world.now += 500;
  manager->OnRewarded("placement");
  manager->OnClosed();
  world.Seconds(3);
  EXPECT_EQ(journal.size(), 1u);
  EXPECT_EQ(Count("rewarded_complete"), 1u);
  EXPECT_EQ(Count("rewarded_skip"), 0u);
  EXPECT_EQ(PlayerPrefX::FindLong(AdsManager::LAST_TIME_SHOW_INTER_ADS_KEY), stamp);
}

TEST_F(RewardedAdManagerTest, AWatchedVideoOnTheNetworkPaysAfterItsClose) {
  Start(sdk::AdNetworkSettings{});
  Request();
  // Here the network sends the events itself: nothing may be paid at 4.9 s, and by 5.2 s the close
  // and the short wait after it are both over.
  world.Seconds(4.9);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(Count("rewarded_show"), 1u);
  world.Seconds(0.3);
  EXPECT_EQ(journal, (Journal{"completed (overlay up)"}));
  EXPECT_FALSE(OverlayUp());
}

TEST_F(RewardedAdManagerTest, AnUnavailableVideoRunsTheCallersActionThenClosesTheOverlayThenShowsTheToast) {
  struct Case {
    bool reachable;
    const char* reason;
    const char* toast;
  } cases[] = {{false, "no_internet", AdsManager::STR_INTERNET_NO_AVAILABLE},
               {true, "no_fills", AdsManager::STR_ADS_NO_AVAILABLE}};
  Start(ads_test::NoFill());
  for (const Case& c : cases) {
    engine::Application::SetInternetReachability(c.reachable ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                              : engine::NetworkReachability::NotReachable);
    world.Seconds(2);  // the previous toast has gone
    journal.clear();
    // A capture made inside the loop holds the lines of this request alone, which lets the events
    // below be compared as a complete list.
    engine::LogCapture log;
    Request();
    EXPECT_EQ(journal, (Journal{"not available (overlay up)"})) << c.reason << ": the caller's action comes first";
    EXPECT_FALSE(OverlayUp()) << c.reason;
    EXPECT_EQ(world.Toast(), c.toast) << c.reason;
    const Journal events = [&] {
      Journal out;
      for (const std::string& line : log.lines())
        if (line.starts_with("event ")) out.push_back(line.substr(6));
      return out;
    }();
    EXPECT_EQ(events, (Journal{"rewarded_click_to_show", "rewarded_show_fail"})) << c.reason;
    EXPECT_EQ(world.analytics.Events("rewarded_show_fail").back()["params"]["reason"], c.reason);
  }
}

TEST_F(RewardedAdManagerTest, MissingActionsWriteTheDefaultLineAndDisabledRewardsSendNoFailure) {
  Start(ads_test::NoFill());
  engine::LogCapture log;
  // Two actions are missing here, yet the default line is expected once, since one request has one
  // outcome.
  Request(false);
  EXPECT_EQ(log.Count("Ostlog: Reward Skip!"), 1);
  EXPECT_FALSE(OverlayUp());

  ads->AdsConfig.EnableReward = false;
  world.Seconds(2);
  engine::LogCapture disabled;
  Request();
  EXPECT_EQ(journal.back(), "not available (overlay up)");
  EXPECT_FALSE(disabled.Contains("event rewarded_show_fail"));
  EXPECT_TRUE(disabled.Contains("event rewarded_click_to_show"));
  EXPECT_EQ(world.Toast(), AdsManager::STR_ADS_NO_AVAILABLE);
}

TEST_F(RewardedAdManagerTest, AFailedShowRunsNoActionAndTheOverlayWaitsForItsCloseButton) {
  sdk::AdNetworkSettings failing;
  failing.showOutcome = sdk::AdShowOutcome::FailedToShow;
  Start(failing);
  Request();
  world.Seconds(0.02);
  auto failures = world.analytics.Events("rewarded_show_fail");
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0]["params"]["error"], std::to_string(sdk::AdNetwork::kShowFailed));
  // 0.02 s have passed already, so this stops at 6.92 s, just short of the 7 s reveal, and the
  // next 0.1 s crosses it.
  world.Seconds(6.9);
  EXPECT_TRUE(OverlayUp());
  EXPECT_FALSE(CloseShown()) << "the close button waits 7 s";
  world.Seconds(0.1);
  EXPECT_TRUE(CloseShown());
  overlay->btnClose->onClick().Invoke();
  EXPECT_FALSE(OverlayUp());
  world.Seconds(3);
  EXPECT_TRUE(journal.empty()) << "no action runs";
}

TEST_F(RewardedAdManagerTest, ASecondShowLeavesTheFirstRevealPendingAndCloseCancelsOnlyTheLater) {
  Start();
  // The first reveal is due at 7 s and the second, asked for 1 s later, at 8 s. Close drops the
  // second, and 1 + 6.01 = 7.01 s is just past the first.
  overlay->Show();
  world.Seconds(1);
  overlay->Show();
  overlay->Close();
  world.Seconds(6.01);
  EXPECT_TRUE(CloseShown()) << "the first reveal still runs, inside the hidden overlay";
  EXPECT_FALSE(OverlayUp());
  // Show hides the button again, which gives the last part a known start: 8 s after Close, no
  // reveal may have turned it back on.
  overlay->Show();
  EXPECT_FALSE(CloseShown());
  overlay->Close();
  world.Seconds(8);
  EXPECT_FALSE(CloseShown()) << "a cancelled reveal never runs";
}

}  // namespace
