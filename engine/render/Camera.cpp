/*
 * Picks the main camera from a process-wide list that cameras join in OnEnable and leave in
 * OnDisable, and converts between world units and device pixels with one scale for both axes.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Active and enabled cameras in the order they were enabled (every engine's: main() filters).
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}

}  // namespace

Camera* Camera::main() {
  Engine* current = Engine::Current();
  Camera* first = nullptr;
  for (Camera* c : Enabled()) {
    // A camera whose object is about to be destroyed may still be listed, so it is passed over
    // here.
    if (&c->engine() != current || c->gameObject()->destroyPending()) continue;
    if (c->gameObject()->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

void Camera::OnEnable() { Enabled().push_back(this); }

void Camera::OnDisable() { std::erase(Enabled(), this); }

// The floor keeps pixelsPerUnit() from dividing by zero.
void Camera::SetOrthographicSize(float size) { orthographicSize_ = std::max(size, 1e-4f); }

Vec2 Camera::halfExtents() const {
  return {orthographicSize_ * kScreenWidth / kScreenHeight, orthographicSize_};
}

// At size 5 the scale is 1920 / 10 = 192 pixels per unit, so a point one unit right of the camera
// lands at x = 192 + 540 = 732.
Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 eye = transform().position();
  float ppu = pixelsPerUnit();
  return {(world.x - eye.x) * ppu + kScreenWidth / 2, (world.y - eye.y) * ppu + kScreenHeight / 2,
          world.z - eye.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Vec3 eye = transform().position();
  float ppu = pixelsPerUnit();
  return {(screen.x - kScreenWidth / 2) / ppu + eye.x, (screen.y - kScreenHeight / 2) / ppu + eye.y,
          screen.z + eye.z};
}

}  // namespace engine
