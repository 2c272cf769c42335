#pragma once
#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Fades and locks a UI subtree: alpha multiplies into every graphic below; interactable false makes
// every selectable below ignore input (they still stop pointers); blocksRaycasts false makes the
// subtree invisible to hit tests, so pointers reach what lies beneath. Only active and enabled groups
// count; their effects multiply (alpha) or combine with AND (flags) up the hierarchy.
class CanvasGroup : public Component {
  ENGINE_COMPONENT(CanvasGroup)

 public:
  // Clamped to [0, 1].
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

  // Products / conjunctions over the groups on the object and its ancestors (1 / true with none).
  static float EffectiveAlpha(const GameObject* object);
  static bool EffectiveInteractable(const GameObject* object);
  static bool EffectiveBlocksRaycasts(const GameObject* object);

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace engine
