#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Scripted input for headless runs and tests: one event a line, "FRAME verb ...". A swipe is a touch
// down at the screen's centre in FRAME, moved 300 pixels that way in FRAME+1 and lifted in FRAME+2;
// a key is pressed in FRAME and released in FRAME+1; a click presses a UI button found by its
// object's name in FRAME and releases it in FRAME+1.
class InputScript {
 public:
  // Load refuses a file larger than this (or a folder, or one it cannot read) with a message naming it.
  static constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;
  enum class Kind { TouchDown, TouchMove, TouchUp, KeyDown, KeyUp, ClickDown, ClickUp };
  struct Event {
    uint64_t frame;
    Kind kind;
    float x = 0, y = 0;  // device-screen pixels, for touches
    std::string name;    // key or button object name
  };

  // Returns false with a message naming the line for a malformed script (a frame number that is not a
  // whole number, or whose event would end past the largest frame number, and a touch position that is
  // not a finite number, are malformed).
  bool Parse(const std::string& text, std::string& error);
  bool Load(const std::string& path, std::string& error);

  // The events of one frame, in script order. Asked frame after frame, each costs only its own
  // events: the call remembers where the last frame's events ended (so one thread at a time).
  std::vector<Event> EventsAt(uint64_t frame) const;
  const std::vector<Event>& events() const { return events_; }

 private:
  std::vector<Event> events_;  // by frame; one frame's in script order
  mutable std::size_t cursor_ = 0;  // just past the events of the frame last asked
};
