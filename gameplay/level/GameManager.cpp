#include "gameplay/level/GameManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/audio/AudioManager.h"
#include "gamedata/player/DataAPIController.h"
#include "foundation/widgets/AnimatedButton.h"
#include "gameplay/effects/EffectManager.h"
#include "gameplay/entities/Player.h"
#include "gameplay/hud/UIGamePlay.h"
#include "gameplay/level/LevelController.h"
#include "gameplay/level/UIManager.h"
#include "services/database/FirebaseCustom.h"

using OstrevStudio::Scripts::Manager::LevelController;

void GameManager::Awake() {
  if (engine::Button* button = syncBtn.get())
    button->onClick().AddListener([] {
      if (auto* cloud = OstrevStudio::Scripts::FirebaseCustom::Instance()) cloud->SyncData();
    });
  // The engine has no target frame rate (frames run at the window's pace), so there is no floor of 60 to
  // set here.
}

void GameManager::Start() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusicBackground(0);
  CheckTut();
  LevelController* controller = levelController.get();
  if (!controller) return;
  controller->SpawnMap();
  UIGamePlay* hud = uiManager ? uiManager->uiGamePlay.get() : nullptr;
  if (!hud) return;
  // The HUD and the controller belong to this scene and go with it, so the bindings are never undone.
  engine::Ref<LevelController> ref = levelController;
  if (auto* reset = hud->resetMap.get())
    reset->onClick().AddListener([ref] {
      if (LevelController* c = ref.get()) c->SpawnMap();
    });
  hud->onNextMapAction.AddListener([ref] {
    if (LevelController* c = ref.get()) c->NextMap();
  });
  hud->onNextMapActionTest.AddListener([ref] {
    if (LevelController* c = ref.get()) c->NextMapTest();
  });
}

void GameManager::CheckTut() {
  DataAPIController* data = DataAPIController::Instance();
  const bool t = data && data->CheckTutorial();
  if (engine::GameObject* o = tutorial.get()) o->SetActive(t);
  if (engine::GameObject* o = inGameUI.get()) o->SetActive(!t);
  if (engine::Text* text = tutorialText.get()) text->gameObject()->SetActive(t);
  if (engine::GameObject* o = disableTop.get()) o->SetActive(t);
}
