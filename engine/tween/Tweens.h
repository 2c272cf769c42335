#pragma once
#include <functional>
#include <type_traits>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Component;
class Engine;
class GameObject;
class RectTransform;
class Tintable;

// The tween factories. Each makes a tween on its target's engine that first steps in the next frame,
// reads its start value once its delay has passed, and dies silently with its target. A null target
// makes no tween: the handle is empty and a warning is logged.
class Tweens {
 public:
  // The object's world position.
  static TweenHandle Move(GameObject* object, Vec3 to, float seconds);
  // The object's position relative to its parent.
  static TweenHandle LocalMove(GameObject* object, Vec3 to, float seconds);
  // The object's local scale.
  static TweenHandle Scale(GameObject* object, Vec3 to, float seconds);
  // A UI rect's anchored position; the tween dies with the rect transform.
  static TweenHandle AnchorPos(RectTransform* rect, Vec2 to, float seconds);
  // Colour, alpha included. The target must be a Component as well (the tween dies with it).
  static TweenHandle Color(Tintable* target, engine::Color to, float seconds);
  // Alpha only; the colour channels keep whatever they hold at each step.
  static TweenHandle Fade(Tintable* target, float alpha, float seconds);

  // Any float, Vec2, Vec3 or Color value through a getter and a setter, anchored to an object or a
  // component: the tween dies with the anchor, so the getter and setter may touch only what lives
  // as long as the anchor does. T comes from `to`.
  template <class T>
  static TweenHandle To(GameObject* anchor, std::type_identity_t<std::function<T()>> getter,
                        std::type_identity_t<std::function<void(T)>> setter, T to, float seconds) {
    return Value<T>(anchor, nullptr, std::move(getter), std::move(setter), to, seconds);
  }
  template <class T>
  static TweenHandle To(Component* anchor, std::type_identity_t<std::function<T()>> getter,
                        std::type_identity_t<std::function<void(T)>> setter, T to, float seconds) {
    return Value<T>(nullptr, anchor, std::move(getter), std::move(setter), to, seconds);
  }

  // An empty sequence on the engine's tweens.
  static Sequence NewSequence(Engine& engine);
  // Kills every tween of the object and its components (see TweenManager::KillAllOf).
  static void KillTweensOf(GameObject* object, bool complete = false);

 private:
  template <class T>
  static TweenHandle Value(GameObject* object, Component* component, std::function<T()> getter,
                           std::function<void(T)> setter, T to, float seconds) {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
                      std::is_same_v<T, engine::Color>,
                  "tweens animate float, Vec2, Vec3 or Color values");
    if (!getter || !setter) return Start(nullptr, nullptr, {}, {}, seconds);
    auto from = std::make_shared<T>(to);
    return Start(
        object, component, [getter, from] { *from = getter(); },
        // The last step sets exactly `to`: a lerp at 1 can miss it by a rounding step.
        [setter, from, to](float e) { setter(e == 1.0f ? to : Lerp(*from, to, e)); }, seconds);
  }
  static TweenHandle Start(GameObject* object, Component* component, std::function<void()> begin,
                           std::function<void(float)> apply, float seconds);

  static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
  static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return Vec2::Lerp(a, b, t); }
  static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return Vec3::Lerp(a, b, t); }
  static engine::Color Lerp(engine::Color a, engine::Color b, float t) {
    return engine::Color::Lerp(a, b, t);
  }
};

}  // namespace engine
