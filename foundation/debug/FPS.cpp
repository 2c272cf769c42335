#include "foundation/debug/FPS.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "foundation/debug/DebugLabel.h"

float FPS::GetFPS() const {
  // Faster than 300 frames a second is taken for a bad reading.
  if (deltaTime < 1.0f / 300.0f) return 60;
  return 1.0f / deltaTime;
}

void FPS::StartRecordFPS() {
  isRecordingFPS = true;
  sumFPS = 0;
  nSample = 0;
}

int FPS::GetAverageFPS() const {
  if (nSample == 0) return 0;
  return static_cast<int>(sumFPS / static_cast<float>(nSample));
}

std::string FPS::FormatReadout(float smoothedDeltaTime, float fps) {
  double ms = std::round(smoothedDeltaTime * 1000.0 * 10.0) / 10.0;
  double rate = std::round(static_cast<double>(fps));
  char text[64];
  std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", ms, rate);
  return text;
}

void FPS::Awake() {
  // The application has no target frame rate yet (frames run at the window's pace); once it has one,
  // a target below 60 is raised to 60 here.
  label_ = engine::RefOf(DebugLabel::Create(gameObject(), "FPS", engine::Text::Alignment::UpperLeft));
}

void FPS::OnEnable() {
  if (engine::Text* label = label_.get()) label->SetEnabled(displayFPS == DisplayFPS::YES);
}

void FPS::OnDisable() {
  if (engine::Text* label = label_.get()) label->SetEnabled(false);
}

void FPS::Update() {
  deltaTime += (engine().time().unscaledDeltaTime() - deltaTime) * 0.1f;
  if (isRecordingFPS) {
    nSample += 1;
    sumFPS += GetFPS();
  }
}

void FPS::LateUpdate() {
  engine::Text* label = label_.get();
  if (!label) return;
  bool shown = displayFPS == DisplayFPS::YES;
  label->SetEnabled(shown);
  if (!shown) return;
  DebugLabel::Fit(label, FontSizeFor(DebugLabel::ScreenHeight()), textColor);
  label->SetText(FormatReadout(deltaTime, GetFPS()));
}
