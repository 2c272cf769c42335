#pragma once
#include "engine/math/Vec2.h"

namespace OstrevStudio::Scripts::Manager {

// The level player's operations, in the order the level controller declares them.
class ILevelController {
 public:
  virtual ~ILevelController();

  virtual void FetchLevels() = 0;
  virtual void SpawnMap() = 0;
  virtual void ShowOneHint(engine::Vec2 playerPosition) = 0;
  virtual void ShowAllHint(engine::Vec2 playerPosition) = 0;
  virtual void NextMap() = 0;
  virtual void ClearMap() = 0;
  virtual void LevelPass(bool isTest) = 0;
};

}  // namespace OstrevStudio::Scripts::Manager
