/*
 * Turns queued pointer, button and key events into the state of one frame. The Queue calls only
 * append; BeginFrame drains fingers, then buttons, then keys, each up to one change of state, and
 * hands the finished snapshot to the event system. Events left over stay queued for later frames.
 * Finger 0 also fills mouse button 0, so the button pass covers only 1 and 2.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/ui/EventSystem.h"

namespace engine {

namespace {
Input* current = nullptr;
}

// The newest instance becomes current and remembers the one before it. Destroy instances newest
// first, so that the pointer restored by the destructor is still alive.
Input::Input() : eventSystem_(std::make_unique<EventSystem>(*this)), previous_(current) { current = this; }

Input::~Input() {
  if (current == this) current = previous_;
}

Input* Input::Current() { return current; }

void Input::QueuePointer(int fingerId, PointerAction action, Vec2 position) {
  fingers_[fingerId].queue.push_back({action, position});
}

void Input::QueueMouseButton(int button, bool down, Vec2 position) {
  if (button == 0) {
    QueuePointer(0, down ? PointerAction::Down : PointerAction::Up, position);
    return;
  }
  if (button < 0 || button > 2) return;
  buttons_[button].queue.push_back({down ? PointerAction::Down : PointerAction::Up, position});
}

void Input::QueueKey(const std::string& key, bool down) { keys_[key].queue.push_back(down); }

// The queues go with their owners, but mousePosition_ keeps its last value.
void Input::Reset() {
  fingers_.clear();
  touchOrder_.clear();
  touches_.clear();
  for (MouseButton& b : buttons_) b = MouseButton{};
  keys_.clear();
  eventSystem_->Reset();
}

Touch Input::GetTouch(int index) const {
  if (index < 0 || index >= touchCount()) return Touch{};
  return touches_[index];
}

// The pointer leads into touches_ and holds only until the next snapshot or Reset.
const Touch* Input::FindTouch(int fingerId) const {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

bool Input::GetMouseButton(int b) const { return b >= 0 && b <= 2 && buttons_[b].held; }
bool Input::GetMouseButtonDown(int b) const { return b >= 0 && b <= 2 && buttons_[b].pressed; }
bool Input::GetMouseButtonUp(int b) const { return b >= 0 && b <= 2 && buttons_[b].released; }

bool Input::GetKey(const std::string& key) const {
  auto it = keys_.find(key);
  return it != keys_.end() && it->second.held;
}
bool Input::GetKeyDown(const std::string& key) const {
  auto it = keys_.find(key);
  return it != keys_.end() && it->second.pressed;
}
bool Input::GetKeyUp(const std::string& key) const {
  auto it = keys_.find(key);
  return it != keys_.end() && it->second.released;
}

void Input::BeginFrame(Engine& engine) {
  SnapshotFingers();
  SnapshotButtons();
  SnapshotKeys();
  eventSystem_->Process(engine);
}

// Fingers released last frame leave touchOrder_ before new events are applied. Otherwise a finger
// that goes down again now would be listed twice.
void Input::SnapshotFingers() {
  // Touches that ended last frame are gone now.
  std::erase_if(touchOrder_, [this](int id) { return !fingers_[id].down; });
  touches_.clear();
  MouseButton& left = buttons_[0];
  left.pressed = left.released = false;

  for (auto& [id, f] : fingers_) {
    bool wasDown = f.down;
    Vec2 before = f.position;
    bool changed = false, moved = false;
    TouchPhase phase = TouchPhase::Stationary;
    while (!f.queue.empty()) {
      PointerEvent ev = f.queue.front();
      // While the finger is up, events only update the position until a Down is found, which ends
      // this finger's frame.
      if (!f.down) {
        f.queue.pop_front();
        f.position = ev.position;
        if (ev.action == PointerAction::Down) {
          f.down = true;
          phase = TouchPhase::Began;
          changed = true;
          break;
        }
        continue;  // a hover move, or a release of a finger that is not down
      }
      if (ev.action == PointerAction::Move || ev.action == PointerAction::Down) {
        f.queue.pop_front();
        f.position = ev.position;
        moved = true;
        continue;
      }
      // Down, Move, Move, Up queued together take three frames: Began at the Down position, Moved
      // to the second Move's position, then Ended.
      if (moved) break;  // the release waits for the next frame so that the move is seen
      f.queue.pop_front();
      f.position = ev.position;
      f.down = false;
      phase = ev.action == PointerAction::Up ? TouchPhase::Ended : TouchPhase::Canceled;
      changed = true;
      break;
    }
    // The position comparison catches hover moves, which set neither flag. An idle finger 0 leaves
    // alone the position that another button reported.
    if (id == 0 && (changed || moved || f.position != before)) mousePosition_ = f.position;
    if (changed && phase == TouchPhase::Began) {
      touchOrder_.push_back(id);
    } else if (wasDown && !changed) {
      // The phase follows net travel: moves that return to the starting point within one frame
      // read as Stationary.
      phase = f.position != before ? TouchPhase::Moved : TouchPhase::Stationary;
    }
    if (id == 0) {
      left.held = f.down;
      // A change that is not Began is an end, so a canceled touch also counts as a release of the
      // left button.
      if (changed) (phase == TouchPhase::Began ? left.pressed : left.released) = true;
    }
    f.lastPhase = phase;
    // A new touch has no travel; the jump from where the finger was last seen must not look like a
    // drag.
    f.delta = (changed && phase == TouchPhase::Began) ? Vec2{} : f.position - before;
  }
  // A second pass is needed because fingers_ iterates by id, while touches are listed in the order
  // they began.
  for (int id : touchOrder_) {
    const Finger& f = fingers_[id];
    touches_.push_back({id, f.position, f.delta, f.lastPhase});
  }
}

void Input::SnapshotButtons() {
  for (int b = 1; b <= 2; ++b) {
    MouseButton& m = buttons_[b];
    m.pressed = m.released = false;
    while (!m.queue.empty()) {
      PointerEvent ev = m.queue.front();
      m.queue.pop_front();
      mousePosition_ = ev.position;
      bool down = ev.action == PointerAction::Down;
      // Events that repeat the held state do not use up the frame's one change, so the loop goes
      // on to the next event.
      if (down == m.held) continue;  // no change: only the position counts
      m.held = down;
      (down ? m.pressed : m.released) = true;
      break;
    }
  }
}

// With down, down, up queued, the first frame reports the press; the next skips the repeated down
// and reports the release.
void Input::SnapshotKeys() {
  for (auto& [name, k] : keys_) {
    k.pressed = k.released = false;
    while (!k.queue.empty()) {
      bool down = k.queue.front();
      k.queue.pop_front();
      if (down == k.held) continue;  // a repeat or a stray release
      k.held = down;
      (down ? k.pressed : k.released) = true;
      break;
    }
  }
}

}  // namespace engine
