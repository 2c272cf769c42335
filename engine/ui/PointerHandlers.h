#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine {

// Interfaces of components that take UI pointer events (EventSystem). An event goes to the hit object
// or, when it has no component with that interface, to its nearest ancestor that has one; every
// active and enabled component of that object with the interface receives it. A handler may create,
// deactivate or destroy anything; routing of the current event stops if its target goes away.

// The pointer went down over the element.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};

// The pointer that went down on this element went up (wherever it is now) or was cancelled.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};

// The pointer went down and up on this same element, with no drag started in between.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};

// A pressed touch travelled beyond the drag threshold: begin, then one OnDrag per frame it moves,
// then end when it goes up. A drag starting elsewhere than the pressed element cancels the click
// (the pressed element gets OnPointerUp at once).
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  // A touch went down over the element, before anything under it is pressed. True takes the touch
  // from what lies under it, which is then neither pressed nor clicked (a gliding list that the finger
  // stops); a drag may still follow.
  virtual bool OnCatch(const PointerEventData&) { return false; }
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData& e) = 0;
  virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace engine
