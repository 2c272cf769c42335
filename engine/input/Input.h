#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/input/Touch.h"
#include "engine/math/Vec2.h"

namespace engine {

class Engine;
class EventSystem;

// What a window or a script reports about a pointer (a finger, or a mouse button).
enum class PointerAction { Down, Move, Up, Cancel };

// Touches, mouse buttons and keys, as a snapshot taken once a frame. Raw events are queued by the
// window backend or a script at any time on the main thread and applied at the next BeginFrame;
// every query reads that snapshot, so all code sees the same input for the whole frame.
//
// Per-finger (and per-key, per-button) rule: the queued events of one finger are applied in order,
// with at most one change of state a frame. A Down begins the touch (Began) and ends that finger's
// frame; consecutive Moves are merged into one Moved; an Up or Cancel ends the touch (Ended or
// Canceled) only as the first event of its frame, else it waits for the next frame. So no event is
// lost: a Down and Up queued together show Began this frame and Ended the next. A touch that was
// down and did not move is Stationary; an Ended or Canceled touch is listed for one frame only.
// A Down on a finger already down acts as a Move; Up, Cancel or Move on a finger that is up only
// moves the pointer position (the mouse hovering).
//
// Finger 0 is also the left mouse button (button 0): its Down makes GetMouseButtonDown(0) true that
// frame. The right (1) and middle (2) buttons are queued with QueueMouseButton and are no touches.
// Key names: "a".."z", "0".."9", "left", "right", "up", "down", "space", "escape", "return".
//
// Register with engine.AddModule(&input); it must outlive that registration. While it lives it is
// Current(). BeginFrame also routes the UI pointer events of the new snapshot (EventSystem).
class Input : public EngineModule {
 public:
  // Pointer id of the right and middle mouse buttons in UI events (touches use their finger id).
  static constexpr int kRightMousePointerId = -2;
  static constexpr int kMiddleMousePointerId = -3;

  Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;
  ~Input() override;

  static Input* Current();

  // Raw events, applied at the next frame's snapshot. Positions are device-screen pixels.
  void QueuePointer(int fingerId, PointerAction action, Vec2 position);
  // Right (1) or middle (2) mouse button; button 0 is the same as QueuePointer(0, ...).
  void QueueMouseButton(int button, bool down, Vec2 position);
  void QueueKey(const std::string& key, bool down);
  // Drops every queued event and every held touch, button and key (e.g. when the window loses focus
  // the backend queues Cancel instead; this is for tests and scene resets). Takes effect at once.
  void Reset();

  // Touches of this frame, in the order they began; GetTouch out of range gives a default Touch.
  int touchCount() const { return static_cast<int>(touches_.size()); }
  Touch GetTouch(int index) const;
  const std::vector<Touch>& touches() const { return touches_; }
  // The touch of this finger this frame, or nullptr.
  const Touch* FindTouch(int fingerId) const;

  // Held this frame / pressed this frame / released this frame; b is 0 left, 1 right, 2 middle.
  bool GetMouseButton(int b) const;
  bool GetMouseButtonDown(int b) const;
  bool GetMouseButtonUp(int b) const;
  // The last position reported for finger 0 or a mouse button (hover moves included).
  Vec2 mousePosition() const { return mousePosition_; }

  bool GetKey(const std::string& key) const;
  bool GetKeyDown(const std::string& key) const;
  bool GetKeyUp(const std::string& key) const;

  // The UI pointer router this module drives.
  EventSystem& eventSystem() { return *eventSystem_; }
  const EventSystem& eventSystem() const { return *eventSystem_; }

  // Takes the snapshot of the queued events, then routes UI pointer events.
  void BeginFrame(Engine& engine) override;

 private:
  struct PointerEvent {
    PointerAction action;
    Vec2 position;
  };
  struct Finger {
    std::deque<PointerEvent> queue;
    bool down = false;
    Vec2 position;
    Vec2 delta;
    TouchPhase lastPhase = TouchPhase::Stationary;
  };
  struct Key {
    std::deque<bool> queue;
    bool held = false, pressed = false, released = false;
  };
  struct MouseButton {
    std::deque<PointerEvent> queue;
    bool held = false, pressed = false, released = false;
  };

  void SnapshotFingers();
  void SnapshotButtons();
  void SnapshotKeys();

  std::map<int, Finger> fingers_;
  std::vector<int> touchOrder_;  // fingers down or released this frame, in the order they began
  std::vector<Touch> touches_;
  MouseButton buttons_[3];       // [0] mirrors finger 0; [1], [2] are queued directly
  std::map<std::string, Key> keys_;
  Vec2 mousePosition_;
  std::unique_ptr<EventSystem> eventSystem_;
  Input* previous_ = nullptr;
};

}  // namespace engine
