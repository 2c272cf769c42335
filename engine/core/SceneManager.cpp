/*
 * Keeps scene builders by build index and swaps scenes on request. LoadScene and LoadSceneAsync
 * only record a request, which ProcessPending carries out; LoadSceneNow swaps at once unless a
 * frame is running. A plain request is served before an asynchronous one, and both end in
 * Activate.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
  scenes_[buildIndex] = Scene{std::move(name), std::move(builder)};
}

void SceneManager::LoadScene(int buildIndex) {
  if (!Has(buildIndex)) {
    Log::Error("no scene with build index " + std::to_string(buildIndex));
    return;
  }
  // A second request before the frame's end overwrites the first, so the last index wins.
  pendingSync_ = buildIndex;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  if (!Has(buildIndex)) {
    Log::Error("no scene with build index " + std::to_string(buildIndex));
    return nullptr;
  }
  operation_ = std::make_shared<AsyncOperation>();
  pendingAsync_ = buildIndex;
  asyncPrepared_ = false;
  return operation_;
}

void SceneManager::LoadSceneNow(int buildIndex) {
  if (!Has(buildIndex)) {
    Log::Error("no scene with build index " + std::to_string(buildIndex));
    return;
  }
  // Inside a frame the objects being iterated must stay alive: load at the frame's end instead.
  if (engine_.inFrame()) {
    pendingSync_ = buildIndex;
    return;
  }
  Activate(buildIndex);
}

const std::string& SceneManager::activeSceneName() const {
  static const std::string none;
  auto it = scenes_.find(active_);
  return it == scenes_.end() ? none : it->second.name;
}

void SceneManager::ProcessPending() {
  if (pendingSync_ >= 0) {
    int index = pendingSync_;
    // Cleared before Activate, so that a load requested by the builder stays pending for the next
    // call.
    pendingSync_ = -1;
    Activate(index);
    return;
  }
  if (pendingAsync_ < 0) return;
  if (!asyncPrepared_) {
    // Scenes are built in code, so "loading" is only the hand-over to the next frame.
    asyncPrepared_ = true;
    operation_->progress = 0.9f;
    return;
  }
  if (!operation_->allowSceneActivation) return;
  int index = pendingAsync_;
  // The local copy keeps the operation alive while the members are cleared for a load the builder
  // may start. It reports done only after the scene is built.
  auto operation = operation_;
  pendingAsync_ = -1;
  operation_.reset();
  Activate(index);
  operation->progress = 1.0f;
  operation->isDone = true;
}

void SceneManager::Activate(int buildIndex) {
  // Unloading must come first, or it would take the new scene's objects too. The builder already
  // sees its own index as active.
  engine_.UnloadSceneObjects();
  active_ = buildIndex;
  scenes_.at(buildIndex).builder(engine_);
}

}  // namespace engine
