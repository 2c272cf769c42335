/*
 * Scales the turn by frame time, so its speed ignores the frame rate.
 */
#include "metagame/rewardpack/Rotator.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

void Rotator::Update() {
  engine::Transform& t = transform();
  t.SetLocalRotation(t.localRotation() + rotationSpeed * engine().time().deltaTime());
}
