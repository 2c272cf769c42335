#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/PlayState.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "sdk/ads/AdError.h"
#include "sdk/ads/AdNetworkSettings.h"
#include "sdk/ads/ImpressionData.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace sdk {

// Our simulated ad network: interstitials, rewarded videos and a bottom banner, played on screen so a
// player sees what happens. An ad on screen is a full-screen panel labelled as a simulated ad with a
// countdown and a close button; the banner is a labelled strip at the bottom. Loads and the countdown
// run in real time and wait while the network is paused. What the network reports is queued and
// delivered by this component's Update, once per frame, on the main thread: listeners never run inside
// the call that caused the event. Main thread only.
class AdNetwork : public engine::Component {
  ENGINE_COMPONENT(AdNetwork)

 public:
  // Error codes of the events.
  static constexpr int kNoFill = 509;         // a load found no ad
  static constexpr int kNothingLoaded = 520;  // a show with no ad ready
  static constexpr int kShowFailed = 1022;    // the show outcome "failed_to_show"
  static constexpr int kCanvasOrder = 3000;   // above every scene and every overlay of the game
  static constexpr float kBannerHeight = 100;  // the banner strip, across the bottom of the screen
  static constexpr const char* kNetworkName = "simulated";

  // Starts the network: builds its panel and banner strip (hidden) under this object and starts
  // loading a rewarded video. Any application key is accepted. A second call does nothing.
  void Init(const std::string& appKey, AdNetworkSettings settings);
  bool initialized() const { return initialized_; }
  const AdNetworkSettings& settings() const { return settings_; }

  // The application's pause: while paused, loads and the ad on screen stand still.
  void SetPaused(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }

  // --- interstitials
  bool IsInterstitialReady() const { return interstitial_ == Load::Ready; }
  // Starts a load unless one is loading or ready: "loaded" or "load failed" follows.
  void LoadInterstitial();
  // Shows the ready interstitial ("opened", "show succeeded", later "closed"), or reports "show
  // failed" when none is ready or the settings make shows fail.
  void ShowInterstitial();

  // --- rewarded videos: a new one loads on its own after each show and after a failed load
  bool IsRewardedVideoAvailable() const { return rewarded_ == Load::Ready; }
  // Shows the ready video ("opened"; watched to the end: "rewarded" then "closed"; closed early:
  // "closed" only), or reports "show failed".
  void ShowRewardedVideo();

  // --- the banner, at the bottom in the standard size
  // Loads it ("loaded" or "load failed") and shows it once loaded unless hidden meanwhile.
  void LoadBanner();
  void DisplayBanner();
  void HideBanner();
  // Removes the banner; a later LoadBanner starts again.
  void DestroyBanner();
  bool bannerShown() const;

  // Whether an ad covers the screen, and the viewer's close: the ad ends now without its reward.
  bool adOnScreen() const { return onScreen_ != Kind::None; }
  void CloseAd();
  // The viewer taps the ad on screen, or the banner.
  void ClickAd();
  void ClickBanner();

  // --- events (listeners may call back into the network)
  engine::PlayState<engine::UiEvent<>> interstitialLoaded;
  engine::PlayState<engine::UiEvent<AdError>> interstitialLoadFailed;
  engine::PlayState<engine::UiEvent<>> interstitialShowSucceeded;
  engine::PlayState<engine::UiEvent<AdError>> interstitialShowFailed;
  engine::PlayState<engine::UiEvent<>> interstitialClicked;
  engine::PlayState<engine::UiEvent<>> interstitialOpened;
  engine::PlayState<engine::UiEvent<>> interstitialClosed;

  engine::PlayState<engine::UiEvent<>> rewardedOpened;
  engine::PlayState<engine::UiEvent<std::string>> rewardedClicked;   // the placement
  engine::PlayState<engine::UiEvent<>> rewardedClosed;
  engine::PlayState<engine::UiEvent<std::string>> rewardedRewarded;  // the placement
  engine::PlayState<engine::UiEvent<AdError>> rewardedShowFailed;

  engine::PlayState<engine::UiEvent<>> bannerLoaded;
  engine::PlayState<engine::UiEvent<AdError>> bannerLoadFailed;
  engine::PlayState<engine::UiEvent<>> bannerClicked;
  engine::PlayState<engine::UiEvent<>> bannerScreenPresented;
  engine::PlayState<engine::UiEvent<>> bannerScreenDismissed;
  engine::PlayState<engine::UiEvent<>> bannerLeftApplication;

  // One for every ad shown, the banner included.
  engine::PlayState<engine::UiEvent<const ImpressionData&>> impression;

  static constexpr const char* kPlacement = "DefaultRewardedVideo";

 protected:
  void Update() override;

 private:
  enum class Load { None, Loading, Ready };
  enum class Kind { None, Interstitial, Rewarded };

  void Queue(std::function<void()> event);
  void Advance(int64_t us);
  void FinishLoad(Load& state, bool rewarded);
  void ShowAd(Kind kind);
  void EndAd(bool rewarded);
  void Refresh();
  void BuildScreen();

  engine::PlayState<bool> initialized_;
  engine::PlayState<bool> paused_;
  engine::PlayState<AdNetworkSettings> settings_;
  engine::PlayState<std::vector<std::function<void()>>> queue_;
  engine::PlayState<int64_t> lastRealUs_;

  engine::PlayState<Load> interstitial_;
  engine::PlayState<int64_t> interstitialLeftUs_;
  engine::PlayState<Load> rewarded_;
  engine::PlayState<int64_t> rewardedLeftUs_;
  engine::PlayState<Load> banner_;
  engine::PlayState<int64_t> bannerLeftUs_;
  engine::PlayState<bool> bannerHidden_;

  engine::PlayState<Kind> onScreen_;
  engine::PlayState<int64_t> adLeftUs_;      // until the ad's end
  engine::PlayState<int64_t> adShownUs_;     // since it appeared

  engine::PlayState<engine::Ref<engine::GameObject>> panel_;
  engine::PlayState<engine::Ref<engine::Text>> kindText_;
  engine::PlayState<engine::Ref<engine::Text>> countdownText_;
  engine::PlayState<engine::Ref<engine::GameObject>> bannerStrip_;
};

}  // namespace sdk
