#pragma once
#include <map>

#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"

namespace engine {

class Engine;
class GameObject;
class Graphic;
class Input;

// Routes the pointers of each input snapshot to UI handlers (see PointerHandlers.h). Owned and driven
// by Input::BeginFrame, right after its snapshot.
//
// Hit test: the topmost raycast-target graphic under the point, walking the canvases that take
// raycasts from the last drawn (higher sortingOrder, then later created) and each canvas's graphics
// from the last drawn (later siblings and children on top). A graphic counts when it is active and
// enabled, its raycastTarget is set, every canvas group above blocks raycasts, the point lies in its
// rect (rotation honoured) and inside every ScrollList that holds it. Groups with interactable false
// still stop the pointer; their selectables ignore it.
//
// Routing per pointer: a touch that begins sends pointer-down to the hit; the element that would take
// the click is remembered. When the pointer ends, the pressed element gets pointer-up and, if the
// pointer is released over the same click handler and no drag took it, pointer-click. Cancel sends
// pointer-up only. Touches are pointers with their finger id and button 0; the right and middle
// mouse buttons are pointers Input::kRightMousePointerId / kMiddleMousePointerId with buttons 1 / 2.
// A touch that moves beyond kDragThreshold from where it went down starts a drag on the nearest drag
// handler above the hit (see IDragHandler); that handler may catch the touch as it goes down, and then
// nothing under it is pressed or clicked.
class EventSystem {
 public:
  static constexpr float kDragThreshold = 10;  // device pixels

  explicit EventSystem(const Input& input) : input_(input) {}
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // The event system of Input::Current(), or nullptr.
  static EventSystem* Current();

  // Sends this frame's pointer events; called by Input::BeginFrame.
  void Process(Engine& engine);

  // The topmost raycast target at a device-screen point, or nullptr.
  Graphic* Raycast(const Engine& engine, Vec2 screenPoint) const;
  // Whether the mouse position lies over a raycast target (of Engine::Current()'s canvases).
  bool IsPointerOverUI() const;
  // Whether this finger's touch of the current frame (the right / middle mouse pointer ids while
  // held) lies over a raycast target; false for a finger that is not touching.
  bool IsPointerOverUI(int pointerId) const;

  // Forgets every pressed pointer (no up events are sent).
  void Reset() { pointers_.clear(); }

 private:
  struct PointerState {
    Ref<GameObject> pressed;      // took pointer-down (or would take the click): gets pointer-up
    Ref<GameObject> clickTarget;  // the click handler under the press
    Ref<GameObject> dragTarget;
    Vec2 pressPosition;
    Vec2 lastPosition;
    int button = 0;
    bool dragging = false;
  };
  void Down(Engine& engine, int pointerId, int button, Vec2 position);
  void Move(Engine& engine, int pointerId, Vec2 position, Vec2 delta);
  void Up(Engine& engine, int pointerId, Vec2 position, bool canceled);

  const Input& input_;
  std::map<int, PointerState> pointers_;
};

}  // namespace engine
