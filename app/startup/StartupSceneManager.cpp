/*
 * Runs start-up as a chain in which each step launches the next. Start hands a callback to the
 * table load, the callback initialises the player data and starts a routine, and the routine
 * requests the main scene and gives the operation to the loading screen. A step that calls Fail
 * returns without launching the next one, and the stored reason is what marks start-up as failed.
 */
#include "app/startup/StartupSceneManager.h"

#include <memory>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Text.h"
#include "gamedata/player/DataAPIController.h"
#include "app/startup/LoadingScreen.h"
#include "gamedata/tables/ConfigManager.h"
#include "services/config/RemoteConfig.h"

void StartupSceneManager::Start() {
  engine::Log::SetEnabled(isEnableLog);
  // The saved progress is unknown: playing on would start the player afresh.
  if (engine::Preferences& prefs = engine::Preferences::Current(); prefs.readFailed()) {
    Fail("the saved progress in " + prefs.path() + " cannot be read (" + prefs.readError() +
         "); it has been left as it is");
    return;
  }
  RemoteConfig::GetInstance();
  ConfigManager* config = ConfigManager::Instance();
  if (!config) {
    Fail("there is no configuration manager");
    return;
  }
  // The callback resolves this Ref when the tables are ready, so a driver destroyed in the
  // meantime is not called.
  engine::Ref<StartupSceneManager> self = ref<StartupSceneManager>();
  config->Init([self] {
    if (StartupSceneManager* driver = self.get()) driver->OnTablesLoaded();
  });
}

void StartupSceneManager::Update() {
  // Without this return a missing table would be reported again every frame for as long as its
  // name stays set.
  if (failed()) return;
  if (ConfigManager* config = ConfigManager::Instance(); config && !config->missingTable().empty())
    Fail("the design table " + config->missingTable() + " is missing");
}

void StartupSceneManager::OnTablesLoaded() {
  DataAPIController* data = DataAPIController::Instance();
  if (!data) {
    Fail("there is no player data controller");
    return;
  }
  data->InitData();
  StartRoutine(LoadMainScene());
}

engine::Routine StartupSceneManager::LoadMainScene() {
  co_await engine::WaitSeconds{kDelayBeforeLoad};
  std::shared_ptr<engine::AsyncOperation> operation = engine().scenes().LoadSceneAsync(kMainSceneIndex);
  if (!operation) {
    Fail("there is no main scene");
    co_return;
  }
  if (LoadingScreen* screen = LoadingScreen::Instance()) {
    screen->Show(operation);
  } else {
    engine::Log::Warning("StartupSceneManager: no loading screen; the main scene loads uncovered");
  }
  timeStartGame = static_cast<float>(engine().time().time());
}

void StartupSceneManager::Fail(const std::string& reason) {
  failure_ = reason;
  engine::Log::Error("The game could not start: " + reason);
  if (engine::Text* text = failureText.get()) text->SetText("The game could not start:\n" + reason + ".");
  if (engine::GameObject* panel = failurePanel.get()) panel->SetActive(true);
}
