#pragma once

namespace engine {

// Progress of an asynchronous scene load. progress reaches 0.9 once the scene is ready to activate;
// it activates at the end of a later frame when allowSceneActivation is set, and only then do
// progress become 1 and isDone true.
struct AsyncOperation {
  float progress = 0;
  bool allowSceneActivation = true;
  bool isDone = false;
};

}  // namespace engine
