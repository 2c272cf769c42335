#pragma once
#include "gameplay/level/LevelSceneWiring.h"

namespace engine {
class Engine;
}

// The board: the camera rig that follows it, the dot grid's template, the ground and the theme that
// rides on the board's centre. Loads the board's and the skins' sprites the first time.
class BoardBuilder {
 public:
  static LevelSceneWiring::Board Build(engine::Engine& engine);
};
