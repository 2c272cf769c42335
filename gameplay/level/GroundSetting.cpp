#include "gameplay/level/GroundSetting.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Camera.h"
#include "gameplay/level/CameraFollow.h"
#include "gameplay/models/LevelListJson.h"

namespace OstrevStudio::Scripts {

engine::Camera* GroundSetting::camera() const {
  CameraFollow* follow = cameraFollow.get();
  engine::GameObject* rig = follow ? follow->parent.get() : nullptr;
  return rig ? rig->GetComponentInChildren<engine::Camera>(true) : nullptr;
}

void GroundSetting::SetUpGround(int width, int height) {
  engine::ObjectPool& pool = engine().pool();
  const engine::GameObject* dotTemplate = dot.get();
  if (dotTemplate) pool.RecycleAll(dotTemplate);
  if (engine::Camera* view = camera())
    view->SetOrthographicSize(width > 8 ? static_cast<float>(width) + 1.5f : 10.5f);
  transform().SetPosition(
      {static_cast<float>(width) * 0.5f - 0.5f, static_cast<float>(height) * 0.5f - 0.5f, 0});
  if (!dotTemplate) return;
  // The grid reaches past the board, so its bounds are taken in 64 bits (width + 9 overflows 32 bits
  // for the widest int), and it covers no more than the largest board a level list may hold.
  constexpr int64_t kMaxSide = Models::LevelListJson::kMaxBoardSide;
  const int64_t lastRow = std::min<int64_t>(height, kMaxSide) + 2;
  const int64_t lastColumn = std::min<int64_t>(width, kMaxSide) + 9;
  for (int64_t y = -3; y <= lastRow; ++y)
    for (int64_t x = -10; x <= lastColumn; ++x)
      pool.Spawn(dotTemplate, {static_cast<float>(x), static_cast<float>(y), 0});
}

}  // namespace OstrevStudio::Scripts
