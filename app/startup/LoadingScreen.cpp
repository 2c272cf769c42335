/*
 * Drives the cover screen frame by frame from the scene-load operation handed to Show. Update
 * feeds the operation's progress to the bar, releases the scene once the minimum time is up and
 * later fires the hide trigger. From then on two paths race to call Hide: the animator's
 * end-of-state callback and a real-time fallback routine. LateUpdate turns the animator's position
 * into alpha separately.
 */
#include "app/startup/LoadingScreen.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/config/RemoteConfig.h"

namespace {

constexpr const char* kShowTrigger = "Show";
constexpr const char* kHideTrigger = "Hide";
constexpr const char* kShowState = "Show";
constexpr const char* kHideState = "Hide";

}  // namespace

void LoadingScreen::Initial() {
  barFillAmount_ = 0;
  if (engine::GameObject* bar = barFillImageParent.get()) bar->SetActive(!hideProgressBar);
  if (engine::Text* percent = txtLoadingPercent.get()) percent->gameObject()->SetActive(!hidePercentageText);
  if (auto* animator = gameObject()->GetComponent<engine::Animator>()) {
    animator_ = animator->ref<engine::Animator>();
    engine::Ref<LoadingScreen> self = ref<LoadingScreen>();
    // The callback keeps a Ref and resolves it on each call, so a state that ends after the screen
    // is gone does nothing.
    animator->onStateEnd = [self](const std::string& state) {
      if (LoadingScreen* screen = self.get()) screen->OnAnimationEnd(state);
    };
  }
  gameObject()->SetActive(false);
  isLoading_ = false;
  operation_.reset();
}

void LoadingScreen::Show(std::shared_ptr<engine::AsyncOperation> loadingOperation) {
  gameObject()->SetActive(true);
  operation_ = std::move(loadingOperation);
  if (operation_) operation_->allowSceneActivation = false;
  // Each show starts from an empty bar, so the label reads 0% right after it.
  barFillAmount_ = 0;
  SetProgress(0);
  elapsedUs_ = 0;
  if (engine::Animator* animator = animator_.get()) animator->SetTrigger(kShowTrigger);
  didTriggerFadeOutAnimation_ = false;
  if (engine::Text* version = txtVersion.get()) version->SetText("V " + engine::Application::version());
  StartRoutine(Dots());
  isLoading_ = true;
}

void LoadingScreen::Hide() {
  gameObject()->SetActive(false);
  isLoading_ = false;
  operation_.reset();
}

void LoadingScreen::SetProgress(float progress) {
  // At 60 frames per second t is about 0.117, so a bar at 0 with progress 1 moves to 0.117 and the
  // label reads 12%. Frames longer than 1/7 s clamp to 1 and land on the target instead of
  // overshooting it.
  float t = std::clamp(engine().time().deltaTime() * kBarSpeed, 0.0f, 1.0f);
  barFillAmount_ += (progress - barFillAmount_) * t;
  if (engine::Image* bar = barFillImage.get()) bar->SetFillAmount(barFillAmount_);
  if (engine::Text* percent = txtLoadingPercent.get()) {
    int shown = static_cast<int>(std::ceil(barFillAmount_ * 100.0f));
    percent->SetText(std::to_string(std::clamp(shown, 0, 100)) + "%");
  }
}

void LoadingScreen::Update() {
  if (!isLoading_) return;
  engine::AsyncOperation* operation = operation_.get();
  // With a null operation neither the progress nor the fade-out below runs, so the screen stays
  // until Hide is called from elsewhere.
  if (operation) SetProgress(operation->progress);
  bool fetched = RemoteConfig::GetInstance().IsFetched() || elapsedUs_ >= engine::Time::ToUs(kFetchTimeout);
  if (operation && operation->isDone && !didTriggerFadeOutAnimation_ && fetched) {
    didTriggerFadeOutAnimation_ = true;
    // Stays 0 when there is no animator or no "Hide" state, and the fallback then hides after 0.5
    // s. A 0.4 s state gives 0.9 s.
    float hideLength = 0;
    if (engine::Animator* animator = animator_.get()) {
      animator->SetTrigger(kHideTrigger);
      for (const auto& state : animator->controller().states)
        if (state.name == kHideState) hideLength = state.length;
    }
    StartRoutine(HideAtTheLatest(hideLength + kHideGraceSeconds));
    return;
  }
  elapsedUs_ += engine().time().deltaUs();
  if (operation && elapsedUs_ >= engine::Time::ToUs(MIN_TIME_TO_SHOW)) operation->allowSceneActivation = true;
}

void LoadingScreen::LateUpdate() {
  auto* group = gameObject()->GetComponent<engine::CanvasGroup>();
  engine::Animator* animator = animator_.get();
  if (!group || !animator) return;
  float t = std::clamp(animator->normalizedTime(), 0.0f, 1.0f);
  const std::string& state = animator->currentState();
  // At t = 0.25 the alpha is 0.25 in "Show" and 0.75 in "Hide"; any other state is fully opaque.
  group->SetAlpha(state == kShowState ? t : state == kHideState ? 1.0f - t : 1.0f);
}

void LoadingScreen::OnAnimationEnd(const std::string& stateName) {
  if (stateName == kHideState && didTriggerFadeOutAnimation_) Hide();
}

engine::Routine LoadingScreen::Dots() {
  engine::Text* label = txtLoading.get();
  if (!label) co_return;
  // The routine outlives this frame, so it resolves the Ref after each wait rather than keeping
  // the raw pointer.
  engine::Ref<engine::Text> text = txtLoading;
  std::string shown = "LOADING";
  int count = 0;
  label->SetText(shown);
  for (;;) {
    shown += ".";
    if (engine::Text* t = text.get()) t->SetText(shown);
    co_await engine::WaitRealSeconds{kDotSeconds};
    // The third dot brings count to 3 and restarts the word, so a cycle lasts 0.9 s.
    if (++count > 2) {
      shown = "LOADING";
      count = 0;
    }
  }
}

engine::Routine LoadingScreen::HideAtTheLatest(float seconds) {
  co_await engine::WaitRealSeconds{seconds};
  if (isLoading_) engine::Log::Warning("LoadingScreen: the hide animation did not end; hiding now");
  Hide();
}
