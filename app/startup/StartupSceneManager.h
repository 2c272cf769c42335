#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The start-up scene's driver. In its first frame it applies the log switch, creates the remote-config
// holder and starts loading the design tables; once all five are loaded it loads the player document
// and, 0.2 s of game time later, starts the background load of the main scene under the loading
// screen. When start-up cannot go on (the preference store could not be read, a design table is
// missing) it stays in the start-up scene, logs one error line that names the cause and shows it on
// failurePanel. Needs the persistent managers
// (ConfigManager, DataAPIController, LoadingScreen) to exist before its first frame. Main thread only.
class StartupSceneManager : public engine::Component {
  ENGINE_COMPONENT(StartupSceneManager)

 public:
  static constexpr int kMainSceneIndex = 1;
  static constexpr float kDelayBeforeLoad = 0.2f;  // seconds of game time

  // The game clock's time in seconds when the main scene's load started.
  static inline float timeStartGame = 0;

  // --- set in the scene
  bool isEnableLog = true;                       // the engine's log on or off
  engine::Ref<engine::GameObject> failurePanel;  // hidden until start-up fails
  engine::Ref<engine::Text> failureText;

  // Start-up has stopped; the reason as shown.
  bool failed() const { return !failure_.empty(); }
  const std::string& failure() const { return failure_; }

 protected:
  void Start() override;
  // Watches for a design table that cannot be loaded.
  void Update() override;

 private:
  void OnTablesLoaded();
  engine::Routine LoadMainScene();
  void Fail(const std::string& reason);

  std::string failure_;
};
