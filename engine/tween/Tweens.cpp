/*
 * Builds tweens for common properties from a getter and a setter, and hands them to the tween
 * manager of the target's engine. The property factories go through Value, which wraps the pair
 * into a begin step that stores the start value and an apply step that sets an interpolated one.
 * The lambdas hold raw pointers, which works because the manager runs them only while the anchor
 * is alive.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Engine.h"
#include "engine/core/Tintable.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"

namespace engine {

TweenHandle Tweens::Start(GameObject* object, Component* component, std::function<void()> begin,
                          std::function<void(float)> apply, float seconds) {
  // The object is needed here already, to reach the engine whose manager runs the tween.
  if (component && !object) object = component->gameObject();
  // An empty getter or setter also ends here, since Value then passes no target.
  if (!object) {
    Log::Warning("tween not started: it has no target");
    return {};
  }
  return object->engine().tweens().Start(object, component, std::move(begin), std::move(apply), seconds);
}

TweenHandle Tweens::Move(GameObject* object, Vec3 to, float seconds) {
  // With a null object the lambdas hold a null transform, but they never run because Start makes
  // no tween.
  Transform* t = object ? &object->transform() : nullptr;
  return Value<Vec3>(
      object, nullptr, [t] { return t->position(); }, [t](Vec3 v) { t->SetPosition(v); }, to, seconds);
}

TweenHandle Tweens::LocalMove(GameObject* object, Vec3 to, float seconds) {
  Transform* t = object ? &object->transform() : nullptr;
  return Value<Vec3>(
      object, nullptr, [t] { return t->localPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, to,
      seconds);
}

TweenHandle Tweens::Scale(GameObject* object, Vec3 to, float seconds) {
  Transform* t = object ? &object->transform() : nullptr;
  return Value<Vec3>(
      object, nullptr, [t] { return t->localScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, to, seconds);
}

TweenHandle Tweens::AnchorPos(RectTransform* rect, Vec2 to, float seconds) {
  return Value<Vec2>(
      nullptr, rect, [rect] { return rect->anchoredPosition(); },
      [rect](Vec2 v) { rect->SetAnchoredPosition(v); }, to, seconds);
}

TweenHandle Tweens::Color(Tintable* target, engine::Color to, float seconds) {
  // The anchor must be a Component, which a Tintable need not be. If the cast fails, the null
  // anchor makes Start log its own warning and return an empty handle.
  auto* anchor = dynamic_cast<Component*>(target);
  if (target && !anchor) Log::Warning("colour tween not started: its target is not a component");
  return Value<engine::Color>(
      nullptr, anchor, [target] { return target->color(); },
      [target](engine::Color c) { target->SetColor(c); }, to, seconds);
}

TweenHandle Tweens::Fade(Tintable* target, float alpha, float seconds) {
  auto* anchor = dynamic_cast<Component*>(target);
  if (target && !anchor) Log::Warning("fade not started: its target is not a component");
  // Fading from 1 to 0, an eased progress of 0.25 sets alpha 1 + (0 - 1) * 0.25 = 0.75.
  return Value<float>(
      nullptr, anchor, [target] { return target->color().a; },
      [target](float a) { target->SetColor(target->color().WithAlpha(a)); }, alpha, seconds);
}

Sequence Tweens::NewSequence(Engine& engine) { return engine.tweens().StartSequence(); }

void Tweens::KillTweensOf(GameObject* object, bool complete) {
  if (object) object->engine().tweens().KillAllOf(object, complete);
}

}  // namespace engine
