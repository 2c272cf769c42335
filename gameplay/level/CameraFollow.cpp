#include "gameplay/level/CameraFollow.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {
float Dot(engine::Vec3 a, engine::Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
}  // namespace

engine::Vec3 CameraFollow::SmoothDamp(engine::Vec3 current, engine::Vec3 goal, engine::Vec3& velocity,
                                      float smoothTime, float deltaTime) {
  if (deltaTime <= 0) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  // A spring critically damped for smoothTime, integrated exactly but for a cubic fit of the decay.
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const engine::Vec3 change = current - goal;
  const engine::Vec3 temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * decay;
  engine::Vec3 out = goal + (change + temp) * decay;
  // The fit can carry a fast rig past the goal; stop there instead.
  if (Dot(goal - current, out - goal) > 0) {
    out = goal;
    velocity = engine::Vec3{};
  }
  return out;
}

void CameraFollow::LateUpdate() {
  engine::GameObject* rig = parent.get();
  engine::GameObject* followed = target.get();
  if (!rig || !followed) return;
  rig->transform().SetPosition(SmoothDamp(rig->transform().position(), followed->transform().position(),
                                          velocity, smoothTime, engine().time().deltaTime()));
}
