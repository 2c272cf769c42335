#pragma once
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// Shows the latest debug log lines on screen, right-aligned along the top. While active and enabled it
// listens to the engine's log: info and error lines are queued (warnings are not), at most
// kMaxEntries, the oldest dropped first. Lines may arrive from worker threads; the queue is guarded and
// the screen text is refreshed on the main thread after each frame's updates.
class GUILog : public engine::Component {
  ENGINE_COMPONENT(GUILog)

 public:
  static constexpr size_t kMaxEntries = 21;
  static constexpr const char* kStartLine = "---------------GUI Log Start----------------";
  static constexpr const char* kEndLine = "---------------GUI Log End----------------";

  // The text shown: every queued line followed by a line break.
  std::string myLog() const;
  // The queued lines, oldest first.
  std::deque<std::string> myLogQueue() const;

  // The label's font size (and height) on a screen this many pixels high.
  static int FontSizeFor(int screenHeight) { return screenHeight * 2 / 120; }

 protected:
  void Awake() override;
  // Subscribes, then logs kStartLine (which is queued).
  void OnEnable() override;
  // Unsubscribes, then logs kEndLine (which is not).
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Lines {
    std::mutex mutex;
    std::deque<std::string> queue;
    std::string text;
  };
  static std::shared_ptr<Lines> NewLines() { return std::make_shared<Lines>(); }

  // A copy has settings only (there are none): its own empty queue, no subscription, no label.
  // Shared with the log sink, which may outlive this component by a call in flight.
  engine::PlayState<std::shared_ptr<Lines>, &GUILog::NewLines> lines_;
  engine::PlayState<int> sinkId_;
  engine::PlayState<engine::Ref<engine::Text>> label_;
};
