#include "gameplay/level/GroundSetting.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Camera.h"
#include "gameplay/level/CameraFollow.h"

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
  for (int y = -3; y <= height + 2; ++y)
    for (int x = -10; x <= width + 9; ++x)
      pool.Spawn(dotTemplate, {static_cast<float>(x), static_cast<float>(y), 0});
}

}  // namespace OstrevStudio::Scripts
