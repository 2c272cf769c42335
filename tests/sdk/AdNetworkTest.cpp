/*
 * Runs the simulated ad network in a real engine, in frames of 0.01 s, and checks which events it
 * reports, in which order and how late. Start creates the network and has its events written as
 * short texts into a journal; Seconds moves time on, and Take hands over the journal and empties
 * it, so an expectation covers just what came since the previous Take. What the player would see
 * is checked by looking up objects by name. The settings test stands apart and needs no engine.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/log/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/AdNetworkSettings.h"

namespace {

using sdk::AdNetwork;
using sdk::AdNetworkSettings;
using sdk::AdShowOutcome;
using Journal = std::vector<std::string>;

TEST(AdNetworkSettingsTest, TheSectionIsReadAndBadValuesAreRefusedOneByOneWithALogLine) {
  engine::Log::SetStderr(false);
  AdNetworkSettings read = AdNetworkSettings::FromJson(
      nlohmann::json::parse(R"({"fill":false,"load_seconds":2.5,"ad_seconds":3,"show_outcome":"failed_to_show"})"));
  EXPECT_FALSE(read.fill);
  EXPECT_EQ(read.loadSeconds, 2.5);
  EXPECT_EQ(read.adSeconds, 3);
  EXPECT_EQ(read.showOutcome, AdShowOutcome::FailedToShow);
  EXPECT_EQ(AdNetworkSettings::FromJson(nlohmann::json::parse(R"({"show_outcome":"closed_early"})")).showOutcome,
            AdShowOutcome::ClosedEarly);

  // The capture starts after the good sections are read, so the count of four below can only come
  // from the bad one. Its values fail in different ways: a wrong type, a negative time, a time far
  // too long and an unknown name.
  engine::LogCapture log;
  AdNetworkSettings bad = AdNetworkSettings::FromJson(
      nlohmann::json::parse(R"({"fill":"no","load_seconds":-1,"ad_seconds":1e9,"show_outcome":"skipped"})"));
  EXPECT_TRUE(bad.fill);
  EXPECT_EQ(bad.loadSeconds, AdNetworkSettings{}.loadSeconds);
  EXPECT_EQ(bad.adSeconds, AdNetworkSettings{}.adSeconds);
  EXPECT_EQ(bad.showOutcome, AdShowOutcome::Watched);
  EXPECT_EQ(log.lines().size(), 4u) << "one line for each refused value";
  EXPECT_TRUE(log.Contains("\"show_outcome\" names no outcome"));
  EXPECT_TRUE(AdNetworkSettings::FromJson(nlohmann::json::array()).fill) << "not an object: the defaults";
  engine::Log::SetStderr(true);
}

class AdNetworkTest : public ::testing::Test {
 protected:
  static constexpr int64_t kFrame = 10000;  // 0.01 s

  // The listeners can be added after Init because events arrive in a later frame and not inside
  // the call. A test that calls Start again must destroy the earlier network first, since the
  // objects are looked up by name.
  void Start(AdNetworkSettings settings = {}) {
    network = eng.CreateObject("Ads")->AddComponent<AdNetwork>();
    network->Init("key", settings);
    network->interstitialLoaded.AddListener([this] { journal.push_back("inter loaded"); });
    network->interstitialLoadFailed.AddListener(
        [this](const sdk::AdError& e) { journal.push_back("inter load failed " + std::to_string(e.code)); });
    network->interstitialOpened.AddListener([this] { journal.push_back("inter opened"); });
    network->interstitialShowSucceeded.AddListener([this] { journal.push_back("inter shown"); });
    network->interstitialShowFailed.AddListener(
        [this](const sdk::AdError& e) { journal.push_back("inter show failed " + std::to_string(e.code)); });
    network->interstitialClosed.AddListener([this] { journal.push_back("inter closed"); });
    network->rewardedOpened.AddListener([this] { journal.push_back("video opened"); });
    network->rewardedRewarded.AddListener([this](const std::string&) { journal.push_back("video rewarded"); });
    network->rewardedClosed.AddListener([this] { journal.push_back("video closed"); });
    network->rewardedShowFailed.AddListener(
        [this](const sdk::AdError& e) { journal.push_back("video show failed " + std::to_string(e.code)); });
    network->bannerLoaded.AddListener([this] { journal.push_back("banner loaded"); });
    network->bannerLoadFailed.AddListener(
        [this](const sdk::AdError& e) { journal.push_back("banner load failed " + std::to_string(e.code)); });
    network->impression.AddListener(
        [this](const sdk::ImpressionData& d) { journal.push_back("impression " + d.adUnit); });
  }
  // Half a frame is added before the cut to a whole number, because a product can land just below
  // it: 0.29 * 100 is slightly under 29 in a double and would otherwise give 28 frames.
  void Seconds(double s) {
    for (int i = 0, n = static_cast<int>(s * 100 + 0.5); i < n; ++i) eng.Step(kFrame);
  }
  Journal Take() {
    Journal out;
    out.swap(journal);
    return out;
  }
  bool PanelShown() const { return eng.Find("SimulatedAd") != nullptr; }
  // An empty string means that no ad panel exists, so a failed comparison also tells a missing
  // panel from a wrong number.
  std::string Countdown() const {
    engine::GameObject* o = eng.Find("Ads/SimulatedAds/SimulatedAd/Countdown");
    return o ? o->GetComponent<engine::Text>()->text() : "";
  }

  engine::Engine eng;
  AdNetwork* network = nullptr;
  Journal journal;
};

TEST_F(AdNetworkTest, AnInterstitialLoadsAfterTheLoadTimeAndEveryEventArrivesInALaterFrame) {
  Start();
  network->LoadInterstitial();
  // Asked for in the same frame as the load, so no ad is ready yet. The refusal is an event as
  // well and comes one frame later.
  network->ShowInterstitial();
  EXPECT_TRUE(journal.empty()) << "nothing is delivered inside the call";
  Seconds(0.01);
  EXPECT_EQ(Take(), (Journal{"inter show failed 520"}));
  // 0.99 s since the load call, one frame short of the load time of 1 s; the next wait takes it to
  // 1.02 s.
  Seconds(0.98);
  EXPECT_FALSE(network->IsInterstitialReady());
  Seconds(0.03);
  EXPECT_TRUE(network->IsInterstitialReady());
  EXPECT_EQ(Take(), (Journal{"inter loaded"}));

  network->ShowInterstitial();
  EXPECT_TRUE(PanelShown());
  EXPECT_FALSE(network->IsInterstitialReady()) << "a shown ad is used up";
  Seconds(0.01);
  EXPECT_EQ(Take(), (Journal{"inter opened", "inter shown", "impression interstitial"}));
  // One frame into a 5 s ad 4.99 s are left and shown as 5; after four more seconds 0.99 s are
  // left and shown as 1. The last wait brings the total to 5.03 s, just past the end.
  EXPECT_EQ(Countdown(), "Ends in 5 s");
  Seconds(4.0);
  EXPECT_EQ(Countdown(), "Ends in 1 s");
  Seconds(1.02);
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(Take(), (Journal{"inter closed"}));
}

TEST_F(AdNetworkTest, TheShowOutcomeDecidesWhatARewardedVideoReports) {
  struct Case {
    AdShowOutcome outcome;
    Journal events;  // after the show, until the end
    bool panel;
  } cases[] = {
      {AdShowOutcome::Watched, {"video opened", "impression rewarded_video", "video rewarded", "video closed"}, true},
      {AdShowOutcome::ClosedEarly, {"video opened", "impression rewarded_video", "video closed"}, true},
      {AdShowOutcome::FailedToShow, {"video show failed 1022"}, false},
  };
  for (const Case& c : cases) {
    AdNetworkSettings settings;
    settings.showOutcome = c.outcome;
    Start(settings);
    Seconds(1.01);
    ASSERT_TRUE(network->IsRewardedVideoAvailable()) << "videos load on their own";
    network->ShowRewardedVideo();
    EXPECT_EQ(PanelShown(), c.panel);
    // Long enough for the 5 s ad and for the 1 s load of the next video, so the panel must be gone
    // and a new video ready in all three cases.
    Seconds(6);
    EXPECT_EQ(Take(), c.events) << static_cast<int>(c.outcome);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(network->IsRewardedVideoAvailable()) << "the next video has loaded";
    eng.Destroy(network->gameObject());
    // The frame after Destroy lets the removal finish before the next round creates another object
    // named "Ads".
    eng.Step(kFrame);
  }
}

TEST_F(AdNetworkTest, TheCloseButtonEndsTheAdWithoutItsRewardAndAPauseStopsTheCountdown) {
  Start();
  Seconds(1.01);
  network->ShowRewardedVideo();
  Seconds(1);
  // Throws away the opening events, so that the last check sees only what the close causes.
  Take();
  network->SetPaused(true);
  // Twice the length of the ad, so a countdown that ignored the pause would have closed the panel.
  // The 4 s left from before the pause must still stand.
  Seconds(10);
  EXPECT_TRUE(PanelShown()) << "paused: the ad waits";
  EXPECT_EQ(Countdown(), "Ends in 4 s");
  network->SetPaused(false);
  // The panel goes inside the click itself, but the event follows in the next frame, and no reward
  // comes with it.
  eng.Find("Ads/SimulatedAds/SimulatedAd/AdClose")->GetComponent<engine::Button>()->onClick().Invoke();
  EXPECT_FALSE(PanelShown());
  Seconds(0.01);
  EXPECT_EQ(Take(), (Journal{"video closed"}));
}

TEST_F(AdNetworkTest, TheBannerIsAStripAtTheBottomOnceLoadedAndNoFillReportsAFailure) {
  Start();
  network->LoadBanner();
  Seconds(1.02);
  EXPECT_EQ(Take(), (Journal{"banner loaded", "impression banner"}));
  ASSERT_NE(eng.Find("SimulatedBanner"), nullptr);
  EXPECT_EQ(eng.Find("Ads/SimulatedAds/SimulatedBanner/Label")->GetComponent<engine::Text>()->text(), "Simulated banner ad");
  // Hiding and displaying work at once, without a frame in between and without loading the banner
  // again.
  network->HideBanner();
  EXPECT_EQ(eng.Find("SimulatedBanner"), nullptr);
  network->DisplayBanner();
  EXPECT_NE(eng.Find("SimulatedBanner"), nullptr);
  eng.Destroy(network->gameObject());
  eng.Step(kFrame);

  AdNetworkSettings noFill;
  noFill.fill = false;
  Start(noFill);
  network->LoadBanner();
  network->LoadInterstitial();
  Seconds(1.02);
  // The order is the network's own and not that of the calls: the banner was asked for first, yet
  // the interstitial's failure is reported first. The video that loads on its own leaves no line,
  // because Start listens to no load event for videos.
  EXPECT_EQ(Take(), (Journal{"inter load failed 509", "banner load failed 509"}));
  EXPECT_FALSE(network->IsRewardedVideoAvailable());
  EXPECT_FALSE(network->bannerShown());
}

}  // namespace
