#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"

namespace engine {

class Engine;

// Scenes by build index, each built by a registered builder function. Loading a scene destroys every
// object not marked persistent (pools included), then runs the builder. Loads take effect in the last
// phase of the frame.
class SceneManager {
 public:
  using Builder = std::function<void(Engine&)>;

  explicit SceneManager(Engine& engine) : engine_(engine) {}

  void Register(int buildIndex, std::string name, Builder builder);
  bool Has(int buildIndex) const { return scenes_.count(buildIndex) != 0; }

  // Loads at the end of this frame.
  void LoadScene(int buildIndex);
  // Starts a background load; see AsyncOperation. Returns null for an unknown index.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // Builds the scene now (start-up, tests); inside a frame it waits for the frame's end.
  void LoadSceneNow(int buildIndex);

  int activeSceneIndex() const { return active_; }
  const std::string& activeSceneName() const;

  // The frame's last phase: runs a requested load or activation.
  void ProcessPending();

 private:
  struct Scene {
    std::string name;
    Builder builder;
  };
  void Activate(int buildIndex);

  Engine& engine_;
  std::map<int, Scene> scenes_;
  int active_ = -1;
  int pendingSync_ = -1;
  int pendingAsync_ = -1;
  bool asyncPrepared_ = false;
  std::shared_ptr<AsyncOperation> operation_;
};

}  // namespace engine
