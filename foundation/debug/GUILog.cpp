/*
 * Mirrors log lines into a bounded queue and shows them through a label. The sink added in
 * OnEnable changes the shared Lines under their mutex, on whichever thread calls it; LateUpdate
 * takes a copy of the text under the same lock and hands that to the label.
 */
#include "foundation/debug/GUILog.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "foundation/debug/DebugLabel.h"

std::string GUILog::myLog() const {
  std::lock_guard lock(lines_->mutex);
  return lines_->text;
}

std::deque<std::string> GUILog::myLogQueue() const {
  std::lock_guard lock(lines_->mutex);
  return lines_->queue;
}

void GUILog::Awake() {
  label_ = engine::RefOf(DebugLabel::Create(gameObject(), "GUILog", engine::Text::Alignment::UpperRight));
}

void GUILog::OnEnable() {
  // A nonzero id means a sink is already in place; a second one would queue each line twice.
  if (sinkId_ == 0) {
    std::shared_ptr<Lines> lines = lines_;
    sinkId_ = engine::Log::AddSink([lines](engine::LogLevel level, const std::string& line) {
      if (level == engine::LogLevel::Warning) return;
      std::lock_guard lock(lines->mutex);
      // Dropping before adding holds the limit: with 21 lines queued, the next one pushes out the
      // oldest. The text is then rebuilt whole, since its front has changed.
      if (lines->queue.size() >= kMaxEntries) lines->queue.pop_front();
      lines->queue.push_back(line);
      lines->text.clear();
      for (const std::string& queued : lines->queue) lines->text += queued + "\n";
    });
  }
  if (engine::Text* label = label_.get()) label->SetEnabled(true);
  engine::Log::Info(kStartLine);
}

void GUILog::OnDisable() {
  if (sinkId_ != 0) engine::Log::RemoveSink(sinkId_);
  sinkId_ = 0;
  if (engine::Text* label = label_.get()) label->SetEnabled(false);
  engine::Log::Info(kEndLine);
}

void GUILog::LateUpdate() {
  engine::Text* label = label_.get();
  if (!label) return;
  DebugLabel::Fit(label, FontSizeFor(DebugLabel::ScreenHeight()), engine::Color(0, 0, 0.5f, 1));
  label->SetText(myLog());
}
