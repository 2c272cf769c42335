/*
 * Lets the coin effects treat canvas objects and world objects alike. Each function checks for a
 * RectTransform: with one it works through the rect's pivot and anchored position, without one
 * through the transform. Reading and placing both use the pivot, so a canvas object placed at a
 * point reads back as that point.
 */
#include "gameplay/effects/EffectPlacement.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace {

// The anchored position that puts the rect's pivot at a canvas point, its parent's layout honoured.
engine::Vec2 AnchoredFor(const engine::RectTransform& rt, engine::Vec2 point) {
  // The result is the present anchored position plus the shift the pivot still needs: a pivot at
  // (100, 50) meant for (130, 50) moves by (30, 0) when there is no parent rect. Under a parent
  // rect both points are converted first and then subtracted, which cancels the parent's own
  // origin.
  engine::Vec2 here = rt.CanvasPivot();
  engine::Vec2 shift = point - here;
  if (const engine::RectTransform* parent = rt.parentRect())
    shift = parent->CanvasToLocal(point) - parent->CanvasToLocal(here);
  return rt.anchoredPosition() + shift;
}

}  // namespace

engine::Vec3 EffectPlacement::WorldPositionOf(const engine::GameObject* object) {
  if (!object) return {};
  if (const auto* rt = object->GetComponent<engine::RectTransform>()) return engine::Vec3(rt->CanvasPivot());
  return object->transform().position();
}

engine::Vec3 EffectPlacement::ScreenPointOf(const engine::GameObject* object, const engine::Camera* camera) {
  if (!object) return {};
  engine::Vec3 point = WorldPositionOf(object);
  // A rect's pivot is already in screen pixels, so it must not go through the camera.
  if (!object->GetComponent<engine::RectTransform>() && camera) point = camera->WorldToScreenPoint(point);
  // Drops any depth, so start and end points lie in the plane z = 0.
  point.z = 0;
  return point;
}

void EffectPlacement::PlaceAt(engine::GameObject* object, engine::Vec3 point) {
  if (!object) return;
  if (auto* rt = object->GetComponent<engine::RectTransform>())
    rt->SetAnchoredPosition(AnchoredFor(*rt, point.xy()));
  else
    object->transform().SetPosition(point);
}

engine::TweenHandle EffectPlacement::MoveTo(engine::GameObject* object, engine::Vec3 point, float seconds) {
  if (!object) return {};
  // The anchored goal is worked out once, when the tween starts, from where the rect and its
  // parent are then.
  if (auto* rt = object->GetComponent<engine::RectTransform>())
    return engine::Tweens::AnchorPos(rt, AnchoredFor(*rt, point.xy()), seconds);
  return engine::Tweens::Move(object, point, seconds);
}
