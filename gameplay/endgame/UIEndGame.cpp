/*
 * Turns the end screen's panels, texts and buttons on and off and decides what a press does.
 * SetLevel has to run before Show, which copies that number into the title. The claim,
 * double-coins and both restart buttons end in ReloadScene, where the flag stored by Show picks
 * between raising onNextLevel and loading the scene again; the revive button goes through
 * RestartStage instead. Button and ad callbacks hold a Ref and look the screen up when they run,
 * since it may have been destroyed by then.
 */
#include "gameplay/endgame/UIEndGame.h"

#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/helpers/ToolUtils.h"
#include "gamedata/player/DataAPIController.h"
#include "foundation/widgets/AnimatedButton.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/level/LevelController.h"
#include "gameplay/level/LevelListSource.h"
#include "gameplay/level/UIManager.h"
#include "services/ads/AdsManager.h"
#include "services/ads/InterShowCondition.h"
#include "foundation/analytics/GameEventTracker.h"

using OstrevStudio::Scripts::Libs::Ads::InterShowCondition;
using OstrevStudio::Scripts::Manager::LevelController;

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.get()) t->SetText(text);
}

// Falls back to level 0 when there is no data controller, so the ad rule and the restart event
// still get a number.
int StoredLevel() {
  DataAPIController* data = DataAPIController::Instance();
  return data ? data->GetCurrentLevel() : 0;
}

}  // namespace

void UIEndGame::Awake() {
  SetShown(winPanel, false);
  SetShown(slot1, false);
  SetShown(slot2, false);
  SetShown(losePanel, false);

  engine::Ref<UIEndGame> self = ref<UIEndGame>();
  // Looks the screen up again on each click instead of capturing this. A button that is not set in
  // the scene is skipped and yields 0 in place of a listener id.
  auto bind = [&self](const engine::Ref<AnimatedButton>& button, void (UIEndGame::*handler)()) {
    AnimatedButton* b = button.get();
    if (!b) return 0;
    return b->onClick().AddListener([self, handler] {
      if (UIEndGame* screen = self.get()) (screen->*handler)();
    });
  };
  bind(claimBtn, &UIEndGame::PressClaimButton);
  bind(claimX2Btn, &UIEndGame::PressX2);
  restartListener_ = bind(restartBtn, &UIEndGame::ReloadScene);
  bind(restartBtn2, &UIEndGame::ReloadScene);
  bind(restartStageBtn, &UIEndGame::PressRevive);
}

void UIEndGame::OnDestroy() {
  if (AnimatedButton* b = restartBtn.get()) b->onClick().RemoveListener(restartListener_);
}

// ---------------------------------------------------------------- opening

engine::RoutineHandle UIEndGame::HideForReveal(const engine::Ref<AnimatedButton>& button) {
  AnimatedButton* b = button.get();
  if (!b) return {};
  // The button is hidden before the delay starts; the returned handle lets the next Show cancel
  // the pending reveal. An unset button gives an empty handle.
  b->gameObject()->SetActive(false);
  engine::Ref<AnimatedButton> target = button;
  return ToolUtils::DelayFunction(
      this,
      [target] {
        if (AnimatedButton* shown = target.get()) shown->gameObject()->SetActive(true);
      },
      kRevealSeconds);
}

void UIEndGame::Show(bool isSuccess, bool next, int coin) {
  engine::GameObject* screen = container.get();
  // A second Show while the container is active changes nothing, so the flag, texts and running
  // reveals of the first one stay.
  if (screen && screen->activeSelf()) return;
  nextLevel = next;
  // With next set and coin 20 the text is "x20"; a loss without next gives "x 0". A win without
  // next keeps whatever text was there.
  if (next)
    SetText(textCoin, "x" + std::to_string(coin));
  else if (!isSuccess)
    SetText(textCoin, "x 0");
  engine::Log::Info("active end game ");
  if (screen) screen->SetActive(true);

  // A reveal still pending from an earlier opening would show its button too early in this one.
  StopRoutine(claimReveal_);
  StopRoutine(restartReveal_);
  claimReveal_ = {};
  restartReveal_ = {};

  const std::string title = "Level " + std::to_string(currentLv);
  AudioManager* audio = AudioManager::Instance();
  if (isSuccess) {
    if (audio) audio->PlayOneHit(SoundFX::GameWin);
    // The slots are left alone here because SetReward has already chosen them before a win's Show;
    // the loss branch clears them.
    SetShown(winPanel, true);
    SetText(titleWin, title);
    SetShown(losePanel, false);
    claimReveal_ = HideForReveal(claimBtn);
  } else {
    if (audio) audio->PlayOneHit(SoundFX::GameLose);
    SetShown(winPanel, false);
    SetShown(slot1, false);
    SetShown(slot2, false);
    SetShown(losePanel, true);
    SetText(titleLose, title);
    restartReveal_ = HideForReveal(restartBtn);
  }
}

void UIEndGame::SetReward(int coinExtra, int puzzle) {
  // Only switches slots on: a zero or negative figure leaves its slot as it was. That relies on
  // the slots having been hidden by Awake, by a loss or by the previous win's exit.
  if (coinExtra > 0) {
    SetShown(slot1, true);
    SetText(text1, "x" + std::to_string(coinExtra));
  }
  if (puzzle > 0) {
    SetShown(slot2, true);
    SetText(text2, "x" + std::to_string(puzzle));
  }
}

void UIEndGame::FirstStage(bool check) {
  SetShown(firstStageLose, check);
  SetShown(midStageLose, !check);
}

void UIEndGame::SetLevel(int lv) { currentLv = lv; }

// ---------------------------------------------------------------- moving on

void UIEndGame::PressClaimButton() {
  const int level = StoredLevel();
  AdsManager* ads = AdsManager::Instance();
  if (ads && InterShowCondition::AnyMatches(ads->AdsConfig.InterShowConditions, level)) {
    engine::Ref<UIEndGame> self = ref<UIEndGame>();
    // The move to the next level waits in the callback; returning right after the request keeps
    // ReloadScene from also running underneath the ad.
    AdsManager::ShowInterstitial(
        [self] {
          if (UIEndGame* screen = self.get()) screen->ReloadScene();
        },
        true, AdsManager::AdsSource::EndGame);
    return;
  }
  ReloadScene();
}

void UIEndGame::ReloadScene() {
  engine::GameObject* screen = container.get();
  // After a win has moved on, the container is inactive, so a late ad callback or another click
  // stops here and onNextLevel is not raised again.
  if (screen && !screen->activeSelf()) return;
  if (nextLevel) {
    // Listeners run while the container is still active, so a Show called from inside one returns
    // early. The panels are hidden only after they finish.
    onNextLevel.Invoke();
    SetShown(winPanel, false);
    SetShown(slot1, false);
    SetShown(slot2, false);
    SetShown(losePanel, false);
    SetShown(container, false);
    return;
  }
  GameEventTracker::LogGameRestart(StoredLevel(), "lose");
  // Loading the active scene's own index starts the same scene over, so nothing needs to be hidden
  // on this path.
  engine().scenes().LoadScene(engine().scenes().activeSceneIndex());
}

void UIEndGame::PressX2() {
  if (!AdsManager::Instance()) return;
  engine::Ref<UIEndGame> self = ref<UIEndGame>();
  AdsManager::ShowRewarded(
      [self] {
        UIEndGame* screen = self.get();
        if (!screen) return;
        // The payment comes before ReloadScene because that raises onNextLevel, whose listener may
        // change currentLv, the number the payment is looked up by.
        screen->RewardX2();
        screen->ReloadScene();
      },
      nullptr, nullptr, AdsManager::AdsType::Revive, AdsManager::AdsSource::EndGame, true);
}

void UIEndGame::RewardX2() {
  // The level text by the list rule, read now, goes to the debug log; the payment itself follows the
  // controller's list, so it pays the level just won even when the sources have changed meanwhile.
  if (std::optional<LevelListSource::Text> text = LevelListSource::First()) engine::Log::Info(text->text.str());
  UIManager* ui = uiManager.get();
  GameManager* manager = ui ? ui->gameManager.get() : nullptr;
  LevelController* controller = manager ? manager->levelController.get() : nullptr;
  if (!controller) return;
  // The level just won is the one in the titles, whatever the stored index has moved on to.
  const int won = currentLv - 1;
  // Level numbers start at 1 and the list at 0: with 10 levels, currentLv 10 pays entry 9, while 0
  // (never set) or 11 pays nothing.
  if (won < 0 || won >= static_cast<int>(controller->levels.size())) return;
  if (DataAPIController* data = DataAPIController::Instance())
    data->AddGold(controller->levels[static_cast<size_t>(won)].coin);
}

void UIEndGame::PressRevive() {
  if (!AdsManager::Instance()) return;
  engine::Ref<UIEndGame> self = ref<UIEndGame>();
  AdsManager::ShowRewarded(
      [self] {
        if (UIEndGame* screen = self.get()) screen->RestartStage();
      },
      nullptr, nullptr, AdsManager::AdsType::Revive, AdsManager::AdsSource::EndGame, true);
}

void UIEndGame::RestartStage() {
  // Closed before the event is raised, so a listener that calls Show again is not turned away by
  // the open check.
  SetShown(container, false);
  restartStage.Invoke();
}
