/*
 * Reads and writes places on the canvas for objects with a RectTransform, and through the plain
 * Transform for the rest. For canvas elements the setters work by difference: they measure where
 * the element is now and add the missing part to its local value. SetParentKeepingPlace builds on
 * both halves, measuring before the move and restoring after it.
 */
#include "metagame/screens/UiPlacement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace {

// Without a parent rect the scale is 1, so dividing by it changes nothing.
engine::Vec2 ParentScale(const engine::RectTransform* rect) {
  const engine::RectTransform* parent = rect ? rect->parentRect() : nullptr;
  return parent ? parent->CanvasScale() : engine::Vec2{1, 1};
}

}  // namespace

engine::Vec3 UiPlacement::Position(const engine::GameObject* object) {
  if (!object) return {};
  if (const auto* rect = object->GetComponent<engine::RectTransform>()) {
    const engine::Vec2 p = rect->CanvasPivot();
    return {p.x, p.y, object->transform().localPosition().z};
  }
  return object->transform().position();
}

void UiPlacement::SetPosition(engine::GameObject* object, engine::Vec3 world) {
  if (!object) return;
  auto* rect = object->GetComponent<engine::RectTransform>();
  if (!rect) {
    object->transform().SetPosition(world);
    return;
  }
  const engine::Vec2 now = rect->CanvasPivot();
  const engine::Vec2 target{world.x, world.y};
  // The anchored position lives in the parent's space: move it by the parent-space difference.
  engine::Vec2 delta = target - now;
  // Subtracting two converted points cancels the parent's origin: under an unrotated parent of
  // scale 2, a target 10 units to the right gives a delta of 5.
  if (const engine::RectTransform* parent = rect->parentRect())
    delta = parent->CanvasToLocal(target) - parent->CanvasToLocal(now);
  rect->SetAnchoredPosition(rect->anchoredPosition() + delta);
}

float UiPlacement::Rotation(const engine::GameObject* object) {
  if (!object) return 0;
  if (const auto* rect = object->GetComponent<engine::RectTransform>()) return rect->CanvasRotation();
  return object->transform().rotation();
}

void UiPlacement::SetRotation(engine::GameObject* object, float worldDegrees) {
  if (!object) return;
  engine::Transform& t = object->transform();
  // With local rotation 10 seen as 30 and 90 wanted, the result is 10 + 90 - 30 = 70, to which the
  // parent adds its 20.
  t.SetLocalRotation(t.localRotation() + worldDegrees - Rotation(object));
}

void UiPlacement::SetParentKeepingPlace(engine::GameObject* object, engine::GameObject* parent) {
  if (!object) return;
  auto* rect = object->GetComponent<engine::RectTransform>();
  if (!rect) {
    object->SetParent(parent, true);
    return;
  }
  // Measured before the parent changes, since afterwards these calls would answer for the new
  // parent.
  const engine::Vec3 position = Position(object);
  const float rotation = Rotation(object);
  const engine::Vec2 scale = rect->CanvasScale();
  object->SetParent(parent, false);
  const engine::Vec2 parentScale = ParentScale(rect);
  engine::Transform& t = object->transform();
  const engine::Vec3 local = t.localScale();
  // A canvas scale of 1 under a parent of scale 2 becomes a local 0.5. An axis whose parent scale
  // is 0 keeps its local scale, which avoids dividing by zero.
  t.SetLocalScale({parentScale.x != 0 ? scale.x / parentScale.x : local.x,
                   parentScale.y != 0 ? scale.y / parentScale.y : local.y, local.z});
  SetRotation(object, rotation);
  // Set last, so the pivot is measured with the new scale and rotation in place.
  SetPosition(object, position);
}
