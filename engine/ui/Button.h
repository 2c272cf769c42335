#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A clickable widget: a left-button click (down and up on it) while interactable invokes onClick.
// Clicks with another button, or while not interactable, do nothing. Listeners are not copied when a
// template is instantiated (they capture the original's context).
class Button : public Selectable, public IPointerClickHandler {
  ENGINE_COMPONENT(Button)

 public:
  UiEvent<>& onClick() { return onClick_; }

  void OnPointerClick(const PointerEventData& e) override;

 private:
  PlayState<UiEvent<>> onClick_;
};

}  // namespace engine
