/*
 * Plays the part of an ad network inside the engine, with timed loads, a full-screen panel and a
 * banner strip. Init must come first; an ad can be shown only after its load has finished. Update
 * measures real time and Advance counts down the loads and the ad on screen, while Refresh makes
 * the objects match the state. Every outcome is put in a queue and delivered by a later Update, so
 * a caller never gets an event from inside its own call. The settings decide whether loads fill
 * and how a show ends.
 */
#include "sdk/ads/AdNetwork.h"

#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sdk {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Vec2 kMiddle{0.5f, 0.5f};
constexpr Color kPanelColor = Color::FromRgba8(12, 12, 16);
constexpr Color kBannerColor = Color::FromRgba8(40, 40, 48);
constexpr Color kMarkColor = Color::FromRgba8(255, 214, 0);

GameObject* Node(engine::Engine& e, GameObject* parent, const char* name, Vec2 anchorMin, Vec2 anchorMax,
                 Vec2 position, Vec2 size) {
  GameObject* o = e.CreateObject(name, parent);
  o->AddComponent<engine::RectTransform>()->Set(anchorMin, anchorMax, kMiddle, position, size);
  return o;
}

engine::Image* Fill(GameObject* o, Color color, bool takesPointer) {
  auto* image = o->AddComponent<engine::Image>();
  image->SetColor(color);
  image->SetRaycastTarget(takesPointer);
  return image;
}

engine::Text* Label(engine::Engine& e, GameObject* parent, const char* name, Vec2 anchor, Vec2 position,
                    Vec2 size, int fontSize, const std::string& text, Color color = Color::White()) {
  auto* label = Node(e, parent, name, anchor, anchor, position, size)->AddComponent<engine::Text>();
  label->SetFontSize(fontSize);
  label->SetBold(true);
  label->SetText(text);
  label->SetColor(color);
  // Labels let the pointer through, so a tap on the "X" text reaches the close button under it.
  label->SetRaycastTarget(false);
  return label;
}

// The unit is joined to the network name: "banner" gives the name followed by "-banner".
ImpressionData Impression(const char* unit) {
  return {AdNetwork::kNetworkName, std::string(AdNetwork::kNetworkName) + "-" + unit, unit, std::nullopt};
}

}  // namespace

void AdNetwork::Init(const std::string& appKey, AdNetworkSettings settings) {
  // A second call is ignored whole, so the settings of the first one stay in force.
  if (initialized_) return;
  initialized_ = true;
  settings_ = settings;
  // Starts the measured time here, so time that passed before Init is not taken off the first
  // load.
  lastRealUs_ = engine().time().realtimeUs();
  // The log line tells only whether a key was given, never the key itself.
  engine::Log::Info(std::string("ads: the simulated network starts") +
                    (appKey.empty() ? " without an application key" : " with its application key"));
  BuildScreen();
  // Rewarded videos load on their own from the start; interstitials and banners wait for their
  // Load calls.
  rewarded_ = Load::Loading;
  rewardedLeftUs_ = engine::Time::ToUs(settings_.loadSeconds);
}

void AdNetwork::BuildScreen() {
  engine::Engine& e = engine();
  GameObject* canvasObject = e.CreateObject("SimulatedAds", gameObject());
  canvasObject->AddComponent<engine::Canvas>()->SetSortingOrder(kCanvasOrder);

  // Anchored to all four corners with no extra size, the panel covers the whole canvas. It takes
  // the pointer, so a tap on it counts as an ad click.
  GameObject* panel = Node(e, canvasObject, "SimulatedAd", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Fill(panel, kPanelColor, true);
  panel->AddComponent<engine::Button>()->onClick().AddListener([self = ref<AdNetwork>()] {
    if (AdNetwork* network = self.get()) network->ClickAd();
  });
  Label(e, panel, "Mark", kMiddle, {0, 260}, {1000, 140}, 96, "SIMULATED AD", kMarkColor);
  kindText_ = Label(e, panel, "Kind", kMiddle, {0, 120}, {1000, 90}, 56, "")->ref<engine::Text>();
  countdownText_ = Label(e, panel, "Countdown", kMiddle, {0, -60}, {1000, 120}, 72, "")->ref<engine::Text>();
  GameObject* close = Node(e, panel, "AdClose", {1, 1}, {1, 1}, {-110, -110}, {140, 140});
  Fill(close, Color::FromRgba8(90, 90, 100), true);
  Label(e, close, "X", kMiddle, {0, 0}, {140, 140}, 72, "X");
  close->AddComponent<engine::Button>()->onClick().AddListener([self = ref<AdNetwork>()] {
    if (AdNetwork* network = self.get()) network->CloseAd();
  });
  panel->SetActive(false);
  panel_ = panel->ref();

  // The strip spans the full width. Its pivot is the middle, so raising it by half its height puts
  // its lower edge on the bottom of the canvas.
  GameObject* strip = Node(e, canvasObject, "SimulatedBanner", {0, 0}, {1, 0}, {0, kBannerHeight / 2},
                           {0, kBannerHeight});
  Fill(strip, kBannerColor, true);
  Label(e, strip, "Label", kMiddle, {0, 0}, {1000, kBannerHeight}, 44, "Simulated banner ad", kMarkColor);
  strip->AddComponent<engine::Button>()->onClick().AddListener([self = ref<AdNetwork>()] {
    if (AdNetwork* network = self.get()) network->ClickBanner();
  });
  strip->SetActive(false);
  bannerStrip_ = strip->ref();
}

// Events may capture `this` because the queue belongs to this component and only its Update runs
// them.
void AdNetwork::Queue(std::function<void()> event) { queue_.push_back(std::move(event)); }

void AdNetwork::Update() {
  std::vector<std::function<void()>> due;
  // The queue is emptied by swap before the events run. A handler that shows or loads another ad
  // queues new events, which then wait for the next Update instead of growing the list being
  // walked.
  due.swap(queue_);
  for (const std::function<void()>& event : due) event();
  const int64_t now = engine().time().realtimeUs();
  const int64_t elapsed = now - lastRealUs_;
  // Moves on even while paused, so paused time is dropped: after a 10 s pause the countdowns go on
  // where they stopped.
  lastRealUs_ = now;
  if (initialized_ && !paused_) Advance(elapsed);
}

// Only the interstitial announces its result; a rewarded load changes state silently.
void AdNetwork::FinishLoad(Load& state, bool rewarded) {
  if (settings_.fill) {
    state = Load::Ready;
    if (!rewarded) Queue([this] { interstitialLoaded.Invoke(); });
    return;
  }
  state = Load::None;
  if (!rewarded) Queue([this] { interstitialLoadFailed.Invoke({kNoFill, "no fill"}); });
}

void AdNetwork::Advance(int64_t us) {
  // The time is subtracted only while the state is Loading, since the left test is checked first.
  // With loadSeconds at 2 and 20,000 us a frame, the load finishes on the 100th frame.
  if (interstitial_ == Load::Loading && (interstitialLeftUs_ -= us) <= 0) FinishLoad(interstitial_, false);
  if (rewarded_ == Load::Loading && (rewardedLeftUs_ -= us) <= 0) {
    FinishLoad(rewarded_, true);
    // Without fill the network keeps trying, as a mediation kit does.
    if (rewarded_ == Load::None) {
      rewarded_ = Load::Loading;
      rewardedLeftUs_ = engine::Time::ToUs(settings_.loadSeconds);
    }
  }
  if (banner_ == Load::Loading && (bannerLeftUs_ -= us) <= 0) {
    if (settings_.fill) {
      banner_ = Load::Ready;
      Queue([this] {
        bannerLoaded.Invoke();
        impression.Invoke(Impression("banner"));
      });
    } else {
      banner_ = Load::None;
      Queue([this] { bannerLoadFailed.Invoke({kNoFill, "no fill"}); });
    }
  }
  if (onScreen_ != Kind::None) {
    adShownUs_ += us;
    adLeftUs_ -= us;
    const bool closesEarly = settings_.showOutcome == AdShowOutcome::ClosedEarly;
    // Doubling the time shown tests for half the ad without a division: with adSeconds at 5, the
    // ad closes once 2,500,000 us have passed, and gives no reward.
    if (closesEarly && adShownUs_ * 2 >= engine::Time::ToUs(settings_.adSeconds))
      EndAd(false);
    else if (adLeftUs_ <= 0)
      EndAd(onScreen_ == Kind::Rewarded);
  }
  // Runs on each advance, which keeps the countdown text moving while an ad is up.
  Refresh();
}

void AdNetwork::LoadInterstitial() {
  // A load in progress is not restarted and a ready ad is not replaced; only the None state starts
  // a load.
  if (!initialized_ || interstitial_ != Load::None) return;
  interstitial_ = Load::Loading;
  interstitialLeftUs_ = engine::Time::ToUs(settings_.loadSeconds);
}

void AdNetwork::ShowInterstitial() {
  if (!initialized_ || adOnScreen() || interstitial_ != Load::Ready) {
    Queue([this] { interstitialShowFailed.Invoke({kNothingLoaded, "no interstitial is ready"}); });
    return;
  }
  // The loaded ad is used up even when the show then fails, so LoadInterstitial must be called
  // again before the next one.
  interstitial_ = Load::None;
  if (settings_.showOutcome == AdShowOutcome::FailedToShow) {
    Queue([this] { interstitialShowFailed.Invoke({kShowFailed, "the ad failed to show"}); });
    return;
  }
  // The panel appears at once, while the opened, succeeded and impression events follow from the
  // queue in that order.
  ShowAd(Kind::Interstitial);
  Queue([this] {
    interstitialOpened.Invoke();
    interstitialShowSucceeded.Invoke();
    impression.Invoke(Impression("interstitial"));
  });
}

void AdNetwork::ShowRewardedVideo() {
  // While a rewarded ad plays, the next may already be Ready, so the check for an ad on screen is
  // what stops a second show over the first.
  if (!initialized_ || adOnScreen() || rewarded_ != Load::Ready) {
    Queue([this] { rewardedShowFailed.Invoke({kNothingLoaded, "no rewarded video is ready"}); });
    return;
  }
  rewarded_ = Load::Loading;  // the next video loads while this one plays
  rewardedLeftUs_ = engine::Time::ToUs(settings_.loadSeconds);
  if (settings_.showOutcome == AdShowOutcome::FailedToShow) {
    Queue([this] { rewardedShowFailed.Invoke({kShowFailed, "the ad failed to show"}); });
    return;
  }
  ShowAd(Kind::Rewarded);
  Queue([this] {
    rewardedOpened.Invoke();
    impression.Invoke(Impression("rewarded_video"));
  });
}

void AdNetwork::ShowAd(Kind kind) {
  onScreen_ = kind;
  adLeftUs_ = engine::Time::ToUs(settings_.adSeconds);
  // Both counters start afresh: one runs down to the normal end, the other runs up for the early
  // close.
  adShownUs_ = 0;
  if (engine::Text* text = kindText_.get())
    text->SetText(kind == Kind::Rewarded ? "Rewarded video" : "Interstitial");
  Refresh();
}

void AdNetwork::EndAd(bool rewarded) {
  const Kind kind = onScreen_;
  // Cleared after the kind is saved and before the events go out, so a handler of the closed event
  // can show the next ad straight away.
  onScreen_ = Kind::None;
  Refresh();
  if (kind == Kind::Rewarded) {
    // The reward is queued before the close, so a listener that settles the result on close
    // already knows whether it was earned.
    if (rewarded) Queue([this] { rewardedRewarded.Invoke(kPlacement); });
    Queue([this] { rewardedClosed.Invoke(); });
  } else if (kind == Kind::Interstitial) {
    Queue([this] { interstitialClosed.Invoke(); });
  }
}

void AdNetwork::CloseAd() {
  // Closing by hand never earns the reward, however long the video has played. Without an ad on
  // screen it does nothing.
  if (adOnScreen()) EndAd(false);
}

void AdNetwork::ClickAd() {
  // A click only reports; the ad stays up and its countdown goes on.
  if (onScreen_ == Kind::Interstitial) Queue([this] { interstitialClicked.Invoke(); });
  if (onScreen_ == Kind::Rewarded) Queue([this] { rewardedClicked.Invoke(kPlacement); });
}

void AdNetwork::ClickBanner() {
  if (bannerShown()) Queue([this] { bannerClicked.Invoke(); });
}

void AdNetwork::LoadBanner() {
  if (!initialized_ || banner_ != Load::None) return;
  banner_ = Load::Loading;
  bannerLeftUs_ = engine::Time::ToUs(settings_.loadSeconds);
  // A new load cancels an earlier HideBanner, so the strip appears as soon as the load fills,
  // unless it is hidden again in the meantime.
  bannerHidden_ = false;
}

void AdNetwork::DisplayBanner() {
  bannerHidden_ = false;
  Refresh();
}

void AdNetwork::HideBanner() {
  // Only the view changes: the load goes on or stays ready, and DisplayBanner brings the strip
  // back without another load.
  bannerHidden_ = true;
  Refresh();
}

void AdNetwork::DestroyBanner() {
  // Also drops a load in progress, with no event, since Advance counts down only in the Loading
  // state. LoadBanner is needed before a banner can show again.
  banner_ = Load::None;
  Refresh();
}

bool AdNetwork::bannerShown() const { return banner_ == Load::Ready && !bannerHidden_; }

// Visibility is derived from the state here alone, so methods that change the state call this
// instead of touching the objects. Before Init the refs are empty and nothing happens.
void AdNetwork::Refresh() {
  if (GameObject* panel = panel_.get()) panel->SetActive(adOnScreen());
  if (GameObject* strip = bannerStrip_.get()) strip->SetActive(bannerShown());
  if (engine::Text* text = countdownText_.get(); text && adOnScreen()) {
    const int64_t left = adLeftUs_ > 0 ? static_cast<int64_t>(adLeftUs_) : 0;
    // Rounds up to whole seconds: 4,200,000 us shows 5 and the last microsecond still shows 1, so
    // 0 appears only when no time is left.
    const int64_t seconds = (left + 999999) / 1000000;
    text->SetText("Ends in " + std::to_string(seconds) + " s");
  }
}

}  // namespace sdk
