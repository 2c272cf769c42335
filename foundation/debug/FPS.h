#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Text;
}

// A frame-rate readout along the top left of the screen and an averaging sampler. The smoothed frame
// time follows the real-time step each frame; the readout is refreshed after each frame's updates.
// StartRecordFPS, StopRecordFPS and ResumeRecordFPS take no argument so that a scene can bind them to
// controls.
class FPS : public engine::Component {
  ENGINE_COMPONENT(FPS)

 public:
  enum class DisplayFPS { YES = 0, NO = 1 };

  float deltaTime = 0;  // smoothed frame time, seconds
  engine::Color textColor{1, 0, 0, 1};
  DisplayFPS displayFPS = DisplayFPS::YES;
  float sumFPS = 0;
  int nSample = 0;
  bool isRecordingFPS = false;

  // 60 while the smoothed frame time is below 1/300 s, else 1 / deltaTime.
  float GetFPS() const;
  // Recording on, sums cleared.
  void StartRecordFPS();
  void StopRecordFPS() { isRecordingFPS = false; }
  // Recording on, sums kept.
  void ResumeRecordFPS() { isRecordingFPS = true; }
  // sumFPS / nSample cut to an int; 0 with no sample.
  int GetAverageFPS() const;

  // The readout "{ms:0.0} ms ({fps:0.} fps)", halves rounded away from zero.
  static std::string FormatReadout(float smoothedDeltaTime, float fps);
  // The readout's font size (and height) on a screen this many pixels high.
  static int FontSizeFor(int screenHeight) { return screenHeight * 2 / 100; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  engine::PlayState<engine::Ref<engine::Text>> label_;  // made at creation; not copied
};
