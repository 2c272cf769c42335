#pragma once
#include "engine/core/Ref.h"

namespace engine {
class Component;
class GameObject;
class Image;
class Text;
class TrackAnimator;
}  // namespace engine
class AnimatedButton;

// The opening of a chest dialog whose prize is already granted, as the reward calendar and the daily
// tasks' chests show it. Play shows the dialog, starts the chest's "open" clip, scales the prize's icon
// to nothing and hides its count and the claim button; kRevealSeconds of game time later "opened"
// loops, the icon grows back in kIconGrowSeconds and the count and the button show. The wait is a
// routine of the screen that plays it, so it stops with that screen's object. Main thread only.
class ChestReveal {
 public:
  static constexpr float kRevealSeconds = 1.51f;
  static constexpr float kIconGrowSeconds = 0.2f;

  // The dialog's parts; any of them may be none.
  struct Parts {
    engine::Ref<engine::GameObject> dialog;
    engine::Ref<engine::TrackAnimator> chest;  // clips "open" and "opened"
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> count;
    engine::Ref<AnimatedButton> claim;
  };

  // Starts the opening on owner's routines. revealing, a member of owner, is true until the reveal.
  static void Play(engine::Component& owner, bool& revealing, const Parts& parts);
  // For the owner's OnDisable: an opening stopped during its wait takes its dialog away too (the prize
  // is stored), so a reopened screen is not left under a dialog with no button. Nothing otherwise.
  static void Stop(bool& revealing, const Parts& parts);
};
