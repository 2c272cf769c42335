#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Graphic;

// The base of interactive widgets. It is interactable when its own flag is set and every canvas
// group above allows it (CanvasGroup::EffectiveInteractable). It tints its target graphic (through
// Graphic::SetTint, so the graphic's own colour stays) with the colour of its state: disabled when not
// interactable, pressed while a pointer that went down on it is held, else normal. Highlighted is
// kept for hover, which touch screens do not have. The tint is refreshed each frame and on changes.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Own flag, canvas groups, and active and enabled.
  bool IsInteractable() const;

  Graphic* targetGraphic() const { return targetGraphic_.get(); }
  void SetTargetGraphic(Graphic* graphic);

  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool isPressed() const { return pressedBy_ != kNoPointer; }

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;

 protected:
  Selectable() = default;

  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;
  // Sets the target's tint from the current state.
  void ApplyTint();

 private:
  static constexpr int kNoPointer = -1000;
  bool interactable_ = true;
  Ref<Graphic> targetGraphic_;
  PlayState<int, kNoPointer> pressedBy_;
};

}  // namespace engine
