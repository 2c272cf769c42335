/*
 * Adds a time-scaled step to the local rotation; the default direction, whose z is 0, leaves it
 * unchanged.
 */
#include "foundation/debug/ModelRotateItSelf.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

void ModelRotateItSelf::Update() {
  float step = direction.z * speed * engine().time().deltaTime();
  if (step != 0) transform().SetLocalRotation(transform().localRotation() + step);
}
