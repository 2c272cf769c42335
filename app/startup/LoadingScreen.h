#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "foundation/helpers/Singleton.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
struct AsyncOperation;
}  // namespace engine

// The screen that covers the background load of the main scene. Show follows a scene-load operation:
// it holds the scene's activation for at least MIN_TIME_TO_SHOW s, eases a progress bar and a
// percentage toward the load's progress and cycles "LOADING" with one to three dots (real time). Once
// the scene is active and the first remote-config fetch has completed (or kFetchTimeout s have passed
// on screen) it fires the animator trigger "Hide", once per Show. It then hides when the animator's
// "Hide" state ends, or kHideGraceSeconds of real time after that state's length at the latest, so a
// missing or stalled animation never leaves it on screen. The first instance created is Instance()
// and survives scene loads; a later copy destroys its object. Main thread only.
class LoadingScreen : public Singleton<LoadingScreen> {
  ENGINE_COMPONENT(LoadingScreen)

 public:
  static constexpr float MIN_TIME_TO_SHOW = 2.0f;   // seconds of game time before activation
  static constexpr float kFetchTimeout = 5.0f;      // seconds on screen after which the fetch counts
  static constexpr float kHideGraceSeconds = 0.5f;  // real seconds after the hide animation's length
  static constexpr float kDotSeconds = 0.3f;        // real seconds between dots
  static constexpr float kBarSpeed = 7.0f;          // the bar closes this share of its gap per second

  // --- set in the scene
  engine::Ref<engine::Image> barFillImage;             // its fill amount shows the bar
  engine::Ref<engine::GameObject> barFillImageParent;  // the bar's object
  engine::Ref<engine::Text> txtLoadingPercent;
  engine::Ref<engine::Text> txtVersion;
  engine::Ref<engine::Text> txtLoading;
  bool hideProgressBar = false;
  bool hidePercentageText = false;

  // Covers the operation: activates the screen, holds the scene's activation, resets the bar and the
  // time on screen, fires "Show", writes the version and starts the dots. A null operation only shows
  // the screen.
  void Show(std::shared_ptr<engine::AsyncOperation> loadingOperation);
  // Deactivates the screen and forgets the operation.
  void Hide();
  // Eases the bar toward progress by this frame's game-time step and writes the percentage (the
  // ceiling of the bar's value in percent, never above 100).
  void SetProgress(float progress);

  bool isLoading() const { return isLoading_; }
  float barFillAmount() const { return barFillAmount_; }
  // Seconds of game time on screen since Show (frames after "Hide" excluded while it was pending).
  float timeElapsed() const { return static_cast<float>(elapsedUs_ * 1e-6); }
  bool didTriggerFadeOutAnimation() const { return didTriggerFadeOutAnimation_; }
  const std::shared_ptr<engine::AsyncOperation>& currentLoadingOperation() const { return operation_; }

 protected:
  // The first instance configures itself and hides.
  void Initial() override;
  // Follows the load while a load is shown.
  void Update() override;
  // The screen's alpha (through a CanvasGroup on its object, if any) follows the animator: fading in
  // during "Show", out during "Hide".
  void LateUpdate() override;

 private:
  engine::Routine Dots();
  engine::Routine HideAtTheLatest(float seconds);
  void OnAnimationEnd(const std::string& stateName);

  // What is being shown is not copied.
  engine::PlayState<std::shared_ptr<engine::AsyncOperation>> operation_;
  engine::PlayState<engine::Ref<engine::Animator>> animator_;
  engine::PlayState<bool> isLoading_;
  engine::PlayState<float> barFillAmount_;
  engine::PlayState<int64_t> elapsedUs_;
  engine::PlayState<bool> didTriggerFadeOutAnimation_;
};
