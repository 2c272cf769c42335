/*
 * Puts a collider into the current Physics world when enabled and takes it out when disabled or
 * destroyed; a changed setting does both in turn.
 */
#include "engine/physics/Collider.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"

namespace engine {

void Collider::SetTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  Rebuild();
}

void Collider::SetOffset(Vec2 offset) {
  if (offset_ == offset) return;
  offset_ = offset;
  Rebuild();
}

void Collider::OnEnable() {
  Physics* physics = Physics::Current();
  if (!physics) {
    Log::Warning(std::string(TypeName()) + " on " + gameObject()->name() + ": no physics world");
    return;
  }
  physics->Attach(*this);
}

void Collider::OnDisable() {
  if (physics_) physics_->Detach(*this);
}

void Collider::OnDestroy() {
  if (physics_) physics_->Detach(*this);
}

void Collider::Rebuild() {
  // Detach clears physics_, so the world is kept here for the Attach that follows.
  Physics* physics = physics_;
  if (!physics) return;
  physics->Detach(*this);
  physics->Attach(*this);
}

}  // namespace engine
