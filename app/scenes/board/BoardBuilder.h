#pragma once

namespace engine {
class Engine;
}
namespace OstrevStudio::Scripts {
class GroundSetting;
}
class Theme;

// The board: the camera rig that follows it, the dot grid's template, the ground and the theme that
// rides on the board's centre. Loads the board's and the skins' sprites the first time.
class BoardBuilder {
 public:
  struct Parts {
    OstrevStudio::Scripts::GroundSetting* ground = nullptr;
    Theme* theme = nullptr;
  };

  static Parts Build(engine::Engine& engine);
};
