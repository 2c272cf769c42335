/*
 * Connects the HUD's buttons, screens and rewarded ads to the player data and the level
 * controller. Awake binds the click listeners, and the buttons for the meta-game screens go
 * through OpenScreen, which turns swipes off. The skip, hint and coin offers hand a callback to
 * the ad manager and give their reward only when it runs. Update eases the coin counter, counts
 * down to the task refresh and polls the reward calendar.
 */
#include "gameplay/hud/UIGamePlay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/debug/DebugFlags.h"
#include "foundation/helpers/ToolUtils.h"
#include "gamedata/player/DataAPIController.h"
#include "foundation/widgets/AnimatedButton.h"
#include "foundation/widgets/ToastUIScript.h"
#include "gameplay/hud/HintControl.h"
#include "gameplay/hud/StageUI.h"
#include "gameplay/input/SwipeDetector.h"
#include "gameplay/level/LevelController.h"
#include "services/ads/AdsManager.h"
#include "foundation/analytics/GameEventTracker.h"

using OstrevStudio::Scripts::SwipeDetector;
using OstrevStudio::Scripts::Manager::LevelController;

namespace {

// Gives 0 without player data, so the analytics calls have a level to report either way.
int StoredLevel() {
  DataAPIController* data = DataAPIController::Instance();
  return data ? data->GetCurrentLevel() : 0;
}

// Every rewarded offer of the HUD asks the same way.
void RequestRewarded(std::function<void()> watched) {
  AdsManager::ShowRewarded(std::move(watched), nullptr, nullptr, AdsManager::AdsType::Revive,
                           AdsManager::AdsSource::EndGame, true);
}

}  // namespace

void UIGamePlay::Awake() { BindButtons(); }

void UIGamePlay::BindButtons() {
  // Listeners hold this ref instead of a raw pointer and look the HUD up on each click, so a click
  // that finds no HUD does nothing.
  engine::Ref<UIGamePlay> self = ref<UIGamePlay>();
  // The helper may capture self by reference because it is used only inside this function; each
  // listener outlives the call and so copies both self and the handler.
  auto bind = [&self](const engine::Ref<AnimatedButton>& button, void (UIGamePlay::*handler)()) {
    if (AnimatedButton* b = button.get())
      b->onClick().AddListener([self, handler] {
        if (UIGamePlay* hud = self.get()) (hud->*handler)();
      });
  };
  // The offer's own object carries the button, so a click on the offer itself closes it.
  if (engine::GameObject* offer = reward.get())
    if (auto* button = offer->GetComponent<AnimatedButton>())
      bind(button->ref<AnimatedButton>(), &UIGamePlay::CloseReward);
  // Bound by hand because opening the offer has no handler method; the label reads "x100".
  if (AnimatedButton* b = addCoinBtn.get())
    b->onClick().AddListener([self] {
      UIGamePlay* hud = self.get();
      if (!hud) return;
      if (engine::GameObject* offer = hud->reward.get()) offer->SetActive(true);
      if (engine::Text* text = hud->rewardName.get()) text->SetText("x" + std::to_string(kFreeCoins));
    });
  bind(task, &UIGamePlay::OpenTasks);
  bind(store, &UIGamePlay::OpenStore);
  bind(achieve, &UIGamePlay::OpenAchieve);
  bind(setting, &UIGamePlay::OpenSetting);
  bind(skip, &UIGamePlay::SkipAd);
  bind(dailyRewardBtn, &UIGamePlay::OpenDailyReward);
  bind(hint, &UIGamePlay::HintAd);
  bind(lvPassTest, &UIGamePlay::PassStageTest);
  bind(randomPuzzle, &UIGamePlay::RandomPuzzleTest);

  // The test aids exist in every build but are shown and answer only in a --dev run.
  for (const engine::Ref<AnimatedButton>* aid : {&lvPassTest, &randomPuzzle})
    if (AnimatedButton* b = aid->get()) {
      // Only the look and the clicks are settled here, once; the two handlers test the flag again
      // whenever they are called.
      b->interactable = DebugFlags::dev;
      b->gameObject()->SetActive(DebugFlags::dev);
    }
}

// ---------------------------------------------------------------- called by the level controller

void UIGamePlay::UpdateLevel(int level) {
  // Widened before 1 is added, so the largest int cannot overflow; level 0 reads "LEVEL 1".
  if (engine::Text* text = levelText.get())
    text->SetText("LEVEL " + std::to_string(static_cast<int64_t>(level) + 1));
}

void UIGamePlay::OpenHint(bool switchOn) {
  if (engine::GameObject* strip = hintScreen.get()) strip->SetActive(switchOn);
}

void UIGamePlay::MoveHint() {
  if (engine::GameObject* strip = hintScreen.get())
    if (auto* control = strip->GetComponent<HintControl>()) control->Move();
}

// ---------------------------------------------------------------- screens

void UIGamePlay::OpenScreen(engine::GameObject* screen, const engine::Ref<HudScreen>& steps,
                            engine::GameObject* backdrop) {
  if (HudScreen* s = steps.get()) s->BeforeShow();
  if (backdrop) backdrop->SetActive(true);
  if (screen) screen->SetActive(true);
  // Cleared after the screen is activated, so it overrides what activation did to the switch, and
  // before Shown, so the screen's opening step already finds swipes off.
  SwipeDetector::isSwipe = false;
  // Fetched again rather than kept from above, because activating the objects can run other code
  // in between.
  if (HudScreen* s = steps.get()) s->Shown();
}

void UIGamePlay::OpenTasks() { OpenScreen(dailyTaskScreen.get(), screens.dailyTask); }

void UIGamePlay::OpenStore() { OpenScreen(storeScreen.get(), screens.store); }

void UIGamePlay::OpenAchieve() {
  // The saved flag refreshes the collection's dot (the player data's event).
  if (DataAPIController* data = DataAPIController::Instance())
    data->SetBadge(data->CountFullCollect() > 0, DataAPIController::kPuzzleBadge);
  OpenScreen(achieveScreen.get(), screens.achieve);
}

void UIGamePlay::OpenSetting() { OpenScreen(settingDialog.get(), screens.setting, BG_setting.get()); }

void UIGamePlay::OpenDailyReward() { OpenScreen(dailyRewardScreen.get(), screens.dailyReward); }

void UIGamePlay::CloseReward() {
  if (engine::GameObject* offer = reward.get()) offer->SetActive(false);
}

void UIGamePlay::CloseSetting() {
  if (engine::GameObject* dialog = settingDialog.get()) dialog->SetActive(false);
}

// Both follow the one argument, and the swipe switch changes even when no dialog is set.
void UIGamePlay::ResetConfirm(bool isActive) {
  if (engine::GameObject* dialog = resetConfirm.get()) dialog->SetActive(isActive);
  SwipeDetector::isSwipe = !isActive;
}

void UIGamePlay::Restart() {
  // The switch is static and survives the scene load, so swipes turned off by a dialog would stay
  // off in the reloaded scene without this.
  SwipeDetector::isSwipe = true;
  GameEventTracker::LogGameRestart(StoredLevel(), "lobby");
  engine().scenes().LoadScene(engine().scenes().activeSceneIndex());
}

// ---------------------------------------------------------------- rewarded offers

void UIGamePlay::SkipAd() {
  LevelController* controller = levelController.get();
  // Logged on the press, before the ad manager is looked up, so it counts requests and not watched
  // ads. Without a controller the stage is reported as 0.
  GameEventTracker::LogGameSkipStage(StoredLevel(), controller ? controller->currentMapIndex : 0);
  if (!AdsManager::Instance()) return;
  engine::Ref<UIGamePlay> self = ref<UIGamePlay>();
  RequestRewarded([self] {
    if (UIGamePlay* hud = self.get()) hud->onNextMapAction.Invoke();
  });
}

// Takes the same path as SkipAd, but a watched ad leads to the delayed restart in OpenhintAd
// instead of the next stage.
void UIGamePlay::HintAd() {
  LevelController* controller = levelController.get();
  GameEventTracker::LogGameHintStage(StoredLevel(), controller ? controller->currentMapIndex : 0);
  if (!AdsManager::Instance()) return;
  engine::Ref<UIGamePlay> self = ref<UIGamePlay>();
  RequestRewarded([self] {
    if (UIGamePlay* hud = self.get()) hud->OpenhintAd();
  });
}

void UIGamePlay::OpenhintAd() {
  engine::Ref<UIGamePlay> self = ref<UIGamePlay>();
  // The body runs half a second later, so it captures only the ref and looks up the strip and the
  // controller at that point.
  ToolUtils::DelayFunction(
      this,
      [self] {
        UIGamePlay* hud = self.get();
        if (!hud) return;
        engine::GameObject* strip = hud->hintScreen.get();
        if (strip) strip->SetActive(true);
        LevelController* controller = hud->levelController.get();
        if (!controller) return;
        // Comes before Setup, which has to read the controller's steps as they stand after the
        // respawn.
        controller->SpawnMap();
        if (strip)
          if (auto* control = strip->GetComponent<HintControl>()) control->Setup(controller->steps);
      },
      kHintDelay);
}

void UIGamePlay::WatchAdEarnCoin() {
  if (!AdsManager::Instance()) return;
  engine::Ref<UIGamePlay> self = ref<UIGamePlay>();
  RequestRewarded([self] {
    // Paid without asking for the HUD, so the coins arrive even if it is gone by the time the ad
    // ends; only closing the offer needs it.
    if (DataAPIController* data = DataAPIController::Instance()) data->AddGold(kFreeCoins);
    if (UIGamePlay* hud = self.get()) hud->CloseReward();
    // The amount is written out in the text, so it has to be changed together with kFreeCoins.
    ToastUIScript::ShowToast("You have earn 100 coin");
  });
}

// ---------------------------------------------------------------- test aids

void UIGamePlay::PassStageTest() {
  if (DebugFlags::dev) onNextMapAction.Invoke();
}

void UIGamePlay::RandomPuzzleTest() {
  if (!DebugFlags::dev) return;
  if (DataAPIController* data = DataAPIController::Instance()) data->RandomPuzzle();
}

// ---------------------------------------------------------------- each frame

int UIGamePlay::CounterValue(float value) {
  // The default rounding mode rounds halves to even.
  return static_cast<int>(std::nearbyint(value));
}

void UIGamePlay::Update() {
  const float dt = engine().time().deltaTime();

  DataAPIController* data = DataAPIController::Instance();
  const float balance = static_cast<float>(data ? data->GetGold() : 0);
  // A frame of 0.01 s closes a fifth of the gap: from 0 toward 100 the counter goes to 20 and then
  // 36. From 0.05 s up the factor is held at 1, so a long frame lands on the balance and cannot
  // overshoot it.
  gold = gold + (balance - gold) * std::clamp(dt * 20, 0.0f, 1.0f);
  if (engine::Text* label = goldLb.get()) label->SetText(std::to_string(CounterValue(gold)));

  if (countTime < 0) {
    // Added, not assigned, so the time past zero carries over: -0.02 becomes 299.98. After a very
    // long frame -350 becomes -50, and the next frame refreshes again.
    countTime += kTaskRefreshSeconds;
    onRefreshTasks.Invoke();
    if (HudScreen* tasks = screens.dailyTask.get()) tasks->Refresh();
  } else {
    countTime -= dt;
  }

  // Asking uses the request up, so a second caller elsewhere would take the opening away from this
  // one.
  if (HudScreen* calendar = screens.dailyReward.get(); calendar && calendar->TakeOpenRequest())
    OpenDailyReward();
}
