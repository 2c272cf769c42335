/*
 * Runs the ads facade on a simulated ad network and clock and checks when an interstitial may
 * show, which events are reported and how often the caller's continuation runs. `Start` builds the
 * facade and lets its first load finish, `Request` asks for an interstitial whose continuation
 * bumps `continued`, and `Seconds` moves time on so that loads, closes and routines happen. The
 * decision depends on the remove-ads flag, the settings, the stored time of the last ad, the frame
 * rate and whether an ad is loaded. Settings are copied at start-up, so a test puts remote values
 * in place before `Start` and changes `AdsConfig` directly after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/log/LogCapture.h"
#include "foundation/helpers/PlayerPrefX.h"
#include "sdk/ads/AdNetwork.h"
#include "services/ads/AdsManager.h"
#include "services/ads/BannerAdManager.h"
#include "services/ads/InterstitialAdManager.h"
#include "services/config/RemoteConfig.h"
#include "services/support/AdsWorld.h"

namespace {

using ads_test::AdsWorld;
using Source = AdsManager::AdsSource;

// The analytics events written to the log, in order.
std::vector<std::string> Events(const engine::LogCapture& log) {
  std::vector<std::string> out;
  for (const std::string& line : log.lines())
    if (line.starts_with("event ")) out.push_back(line.substr(6));
  return out;
}

class AdsManagerTest : public ::testing::Test {
 protected:
  // Reachability is global and one test switches it off, so it is put back for whichever test runs
  // next.
  void TearDown() override {
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  }
  // A facade whose first interstitial has loaded.
  void Start(const sdk::AdNetworkSettings& settings = {}) {
    ads = ads_test::StartFacade(world.eng, settings);
    // A load takes simulated time; without this step a request would find no ad ready.
    world.Seconds(1.01);
  }
  void Request(bool invokeWhenNoAds) {
    // The continuation counts its runs, so a second, unwanted run shows up as 2 rather than going
    // unseen.
    AdsManager::ShowInterstitial([this] { ++continued; }, invokeWhenNoAds, Source::EndGame);
  }
  bool OnScreen() const { return ads->network()->adOnScreen(); }
  // The reason of the latest event of that name.
  std::string Reason(const char* event) {
    auto found = world.analytics.Events(event);
    // "none" means that no such event was sent, while an empty text means that it was sent without
    // a reason.
    return found.empty() ? "none" : found.back()["params"].value("reason", "");
  }

  AdsWorld world;
  AdsManager* ads = nullptr;
  int continued = 0;
};

TEST_F(AdsManagerTest, AFreshInstallShowsTheInterstitialStampsItAndContinuesWhenItCloses) {
  Start();
  engine::LogCapture log;
  Request(true);
  EXPECT_EQ(Events(log), (std::vector<std::string>{"inters_click_to_show", "inters_can_show"}));
  EXPECT_TRUE(OnScreen());
  // The time is stored when the ad is shown, not when it closes.
  EXPECT_EQ(PlayerPrefX::FindLong(AdsManager::LAST_TIME_SHOW_INTER_ADS_KEY), world.now);
  world.Seconds(4.9);
  EXPECT_EQ(continued, 0) << "the continuation waits for the close";
  // The simulated ad closes by itself after about five seconds: it is still open at 4.9 and gone
  // at 5.1.
  world.Seconds(0.2);
  EXPECT_EQ(continued, 1);
  EXPECT_EQ(Events(log), (std::vector<std::string>{"inters_click_to_show", "inters_can_show", "inters_show",
                                                   "ad_impression", "inters_close"}));
  world.Seconds(1.01);
  EXPECT_TRUE(ads->network()->IsInterstitialReady()) << "the next one is loaded after the close";
}

TEST_F(AdsManagerTest, TheStartUpTakesItsSettingsFromTheRemoteConfiguration) {
  // These values replace the defaults before the facade starts, because the start-up is when it
  // copies them.
  ConfigData& remote = RemoteConfig::GetInstance().configData;
  remote.insert_or_assign("inter_period", ConfigValue(int64_t{300}));
  remote.insert_or_assign("enable_banner", ConfigValue(false));
  Start();
  EXPECT_EQ(ads->AdsConfig.InterPeriod, 300);
  EXPECT_FALSE(ads->AdsConfig.EnableBanner);
  EXPECT_FALSE(ads->network()->bannerShown()) << "with banners disabled none is asked for";
  EXPECT_EQ(world.analytics.Events("banner_show").size(), 0u);
}

TEST_F(AdsManagerTest, TheGateWaitsMoreThanThePeriodAfterTheStoredTimeAndReadsABadStampAsNone) {
  struct Case {
    const char* stored;  // nullptr: absent; "now-N": N seconds ago
    // With the default period of 60 seconds, 60 elapsed is too soon and 61 is enough. A stamp five
    // seconds ahead holds the ad back, while the two 64-bit extremes count as no stamp at all.
    bool shows;
  } cases[] = {{nullptr, true},
               {"now-60", false},
               {"now-61", true},
               {"now+5", false},
               {"9223372036854775807", true},
               {"-9223372036854775808", true}};
  Start();
  for (const Case& c : cases) {
    const std::string label = c.stored ? c.stored : "absent";
    // The previous round may have shown an ad and stored its time, so the key is cleared before
    // each case.
    engine::Preferences::Current().DeleteKey(AdsManager::LAST_TIME_SHOW_INTER_ADS_KEY);
    if (c.stored) {
      const std::string text(c.stored);
      // For "now-61", `substr(3)` is "-61" and the stored value is the current time minus 61;
      // "now+5" adds 5 the same way. Other texts are stored as they are.
      const std::string value = text.starts_with("now") ? std::to_string(world.now + std::stoll(text.substr(3))) : text;
      engine::Preferences::Current().SetString(AdsManager::LAST_TIME_SHOW_INTER_ADS_KEY, value);
    }
    EXPECT_EQ(ads->CanShowInterstitial(), c.shows) << label;
    engine::LogCapture log;
    continued = 0;
    Request(true);
    EXPECT_EQ(OnScreen(), c.shows) << label;
    EXPECT_EQ(log.Contains("event inters_can_show"), c.shows) << label;
    EXPECT_EQ(continued, c.shows ? 0 : 1) << label << ": without an ad the continuation runs at once";
    world.Seconds(6.2);  // closed, and the next one loaded
    // The count is still 1 after the close, so a continuation that already ran for want of an ad
    // is not run again.
    EXPECT_EQ(continued, 1) << label;
  }
}

TEST_F(AdsManagerTest, WithoutAnAdTheReasonIsReportedAndTheContinuationRunsOnlyWhenAsked) {
  struct Case {
    const char* name;
    bool fill;
    int minFps;
    bool reachable;
    bool invokeWhenNoAds;
    const char* reason;
  } cases[] = {
      {"a frame rate at the minimum", true, 60, true, true, "low_fps"},
      {"no fill, network up", false, 20, true, true, "no_fills"},
      {"no fill, no network", false, 20, false, true, "no_internet"},
      {"no fill, no continuation asked", false, 20, true, false, "no_fills"},
  };
  for (const Case& c : cases) {
    sdk::AdNetworkSettings settings;
    settings.fill = c.fill;
    Start(settings);
    // Set after `Start`, because the start-up copy from the remote configuration would overwrite
    // it.
    ads->AdsConfig.MinFpsShowInter = c.minFps;
    engine::Application::SetInternetReachability(c.reachable ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                              : engine::NetworkReachability::NotReachable);
    continued = 0;
    Request(c.invokeWhenNoAds);
    EXPECT_FALSE(OnScreen()) << c.name;
    EXPECT_EQ(Reason("inters_show_fail"), c.reason) << c.name;
    EXPECT_EQ(continued, c.invokeWhenNoAds ? 1 : 0) << c.name;
    world.Seconds(2);
    EXPECT_EQ(continued, c.invokeWhenNoAds ? 1 : 0) << c.name << ": a dropped continuation never runs";
    EXPECT_EQ(ads->network()->IsInterstitialReady(), c.fill) << c.name << ": a load was asked for";
    // The facade must be gone before the next case, or the next `Start` would make a later copy
    // that destroys itself; the step after this lets the destruction take effect.
    world.eng.Destroy(ads->gameObject());
    world.Steps(1);
  }
}

TEST_F(AdsManagerTest, RemovedAdsSendOnlyTheRequestEventAndContinueOnlyWhenAsked) {
  // Stored before `Start`, since the facade reads the flag at start-up and then makes no
  // interstitial or banner manager.
  engine::Preferences::Current().SetInt(AdsManager::IS_PURCHASED_REMOVE_ADS, 1);
  Start();
  EXPECT_TRUE(ads->IsRemoveAds);
  EXPECT_EQ(ads->interstitialAdManager.get(), nullptr);
  EXPECT_EQ(ads->bannerAdManager.get(), nullptr);
  EXPECT_NE(ads->rewardedAdManager.get(), nullptr);
  EXPECT_FALSE(ads->network()->bannerShown()) << "no banner is asked for";
  engine::LogCapture log;
  Request(false);
  Request(true);
  EXPECT_EQ(Events(log), (std::vector<std::string>{"inters_click_to_show", "inters_click_to_show"}));
  // Of the two requests only the second asked to continue without an ad, so the count is 1.
  EXPECT_EQ(continued, 1);
  EXPECT_FALSE(ads->CanShowInterstitial());
}

TEST_F(AdsManagerTest, TheStoredRemoveFlagOrDisabledInterstitialsStopTheGateBeforeAnyEvent) {
  Start();
  // Both rounds use a facade that started with ads on: the first stores the remove flag
  // afterwards, the second deletes it again and disables interstitials in the settings instead.
  for (int round = 0; round < 2; ++round) {
    if (round == 0) engine::Preferences::Current().SetInt(AdsManager::IS_PURCHASED_REMOVE_ADS, 1);
    if (round == 1) {
      engine::Preferences::Current().DeleteKey(AdsManager::IS_PURCHASED_REMOVE_ADS);
      ads->AdsConfig.EnableInter = false;
    }
    engine::LogCapture log;
    continued = 0;
    Request(true);
    EXPECT_EQ(Events(log), (std::vector<std::string>{"inters_click_to_show"})) << round;
    EXPECT_EQ(continued, 1) << round;
    EXPECT_FALSE(ads->CanShowInterstitial()) << round;
  }
}

TEST_F(AdsManagerTest, AShowFailureReportsTheCodeAndContinuesOnceAndALateCloseRunsNothingMore) {
  Start();
  Request(true);
  ASSERT_TRUE(OnScreen());
  InterstitialAdManager& manager = *ads->interstitialAdManager.get();
  // The failure is reported by hand while the simulated ad is still on screen, so the network's
  // own close is yet to come.
  manager.OnShowFailed({42, "broken"});
  EXPECT_EQ(continued, 1);
  auto failures = world.analytics.Events("inters_show_fail");
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0]["params"]["error"], "42");
  EXPECT_EQ(failures[0]["params"]["reason"], "no_fills");
  manager.OnClosed();
  world.Seconds(6);
  EXPECT_EQ(continued, 1) << "the continuation was cleared once it ran";
  // One close is the call made above, the other comes from the network when its ad ends within the
  // six seconds.
  EXPECT_EQ(world.analytics.Events("inters_close").size(), 2u) << "each close is still reported";
}

TEST_F(AdsManagerTest, TheBannerLoadsAtStartUpAndRemoveAdsTakesItAway) {
  engine::LogCapture log;
  Start();
  EXPECT_TRUE(ads->bannerAdManager->IsBannerLoaded());
  EXPECT_TRUE(ads->network()->bannerShown());
  EXPECT_TRUE(log.Contains("ostlog: BannerAdLoadedEvent"));
  EXPECT_EQ(world.analytics.Events("banner_show").size(), 1u);
  ads->AdsConfig.EnableBanner = false;  // as a later fetch may set it
  world.Steps(10);
  EXPECT_TRUE(ads->network()->bannerShown()) << "a banner already asked for stays";
  ads->AdsConfig.EnableBanner = true;
  AdsManager::HideBanner();
  EXPECT_FALSE(ads->network()->bannerShown());
  AdsManager::DisplayBanner();
  EXPECT_TRUE(ads->network()->bannerShown());

  // The routine hides the banner as soon as it is started and again every second.
  ads->StartRoutine(ads->IECheckHideBannerEvery1Sec());
  EXPECT_FALSE(ads->network()->bannerShown());
  AdsManager::DisplayBanner();
  world.Seconds(1.01);
  EXPECT_FALSE(ads->network()->bannerShown()) << "hidden again a second later";
  // Stopped here, so that the banner hidden below can only be the work of `RemoveAds`.
  ads->StopAllRoutines();

  AdsManager::DisplayBanner();
  AdsManager::RemoveAds();
  EXPECT_TRUE(ads->IsRemoveAds);
  EXPECT_FALSE(ads->network()->bannerShown());
  AdsManager::DisplayBanner();
  AdsManager::LoadAndShowBanner();
  // Leaves time for a load to finish, so a banner that was wrongly asked for would have appeared
  // by now.
  world.Seconds(1.1);
  EXPECT_FALSE(ads->network()->bannerShown());
  EXPECT_FALSE(engine::Preferences::Current().HasKey(AdsManager::IS_PURCHASED_REMOVE_ADS)) << "memory only";
}

TEST_F(AdsManagerTest, ABannerWithoutFillIsReportedWithItsCode) {
  engine::LogCapture log;
  Start(ads_test::NoFill());
  EXPECT_FALSE(ads->bannerAdManager->IsBannerLoaded());
  auto failures = world.analytics.Events("banner_show_fail");
  ASSERT_EQ(failures.size(), 1u);
  // The code is sent as text, so the number is converted before the comparison.
  EXPECT_EQ(failures[0]["params"]["error"], std::to_string(sdk::AdNetwork::kNoFill));
  EXPECT_TRUE(log.Contains("ostlog: BannerAdLoadFailedEvent no fill"));
}

TEST_F(AdsManagerTest, ALaterFacadeDestroysItsObjectAndThePauseReachesTheNetwork) {
  Start();
  AdsManager* second = ads_test::StartFacade(world.eng, {});
  // The object is remembered by address because it is about to be destroyed; below, the pointer is
  // only compared and never followed.
  engine::GameObject* secondObject = second->gameObject();
  EXPECT_EQ(second->network(), nullptr) << "the later copy starts nothing";
  // The later copy is removed in the course of a step, so the list of objects is searched only
  // after one.
  world.Steps(1);
  EXPECT_EQ(AdsManager::Instance(), ads);
  bool secondAlive = false;
  for (auto& o : world.eng.objects()) secondAlive |= o.get() == secondObject;
  EXPECT_FALSE(secondAlive);
  world.eng.SetApplicationPaused(true);
  EXPECT_TRUE(ads->network()->paused());
  world.eng.SetApplicationPaused(false);
  EXPECT_FALSE(ads->network()->paused());
}

}  // namespace
