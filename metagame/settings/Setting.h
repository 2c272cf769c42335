#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "gameplay/hud/HudScreen.h"

namespace engine {
class Button;
class GameObject;
class Toggle;
}  // namespace engine
class AnimatedButton;

// The settings popup: a dialog over a backdrop with the music, sound-effect and vibration switches, a
// rate button and a close action. It keeps no state: the switches mirror the stored audio settings
// (Setup before each showing) and every change is stored at once by the audio manager. The HUD calls
// Setup and then shows BG and the popup; the popup is held hidden until then, so its creation step runs
// on the first opening, after Setup. Main thread only.
class Setting : public engine::Component, public HudScreen {
  ENGINE_COMPONENT(Setting)

 public:
  // --- set in the scene
  engine::Ref<engine::Button> outsideTouchBtn;  // the area around the dialog: a tap closes it
  engine::Ref<engine::GameObject> BG;           // the dimmed backdrop
  engine::Ref<engine::Toggle> musicTog;
  engine::Ref<engine::Toggle> sfxTog;
  engine::Ref<engine::Toggle> vibrationTog;
  engine::Ref<AnimatedButton> rateOnApp;

  // Sets the three switches to the stored settings, music first, through their ordinary setters: a
  // bound handler runs for each switch whose value changes (for music: the music plays or stops).
  void Setup();
  // Opens the game's store page through the rating prompt; nothing when there is no rating prompt.
  void RateOnApp();
  // Hides BG and the popup and lets swipes move the ball again; no sound, no popup animation.
  void Close();

  // The HUD's step before it shows BG and the popup: Setup.
  void BeforeShow() override;

 protected:
  // Binds the rate button, the outside tap and the three switch handlers. The stored settings are
  // left as they are: the switches show and keep what is stored.
  void Awake() override;

 private:
  static void OnMusic(bool value);
  static void OnSfx(bool value);
  static void OnVibration(bool value);
};
