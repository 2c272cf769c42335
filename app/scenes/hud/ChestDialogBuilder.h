#pragma once

namespace engine {
class GameObject;
class Image;
class Text;
class TrackAnimator;
}  // namespace engine
class UiKit;
class AnimatedButton;

// The chest dialog of the reward calendar and the daily tasks screen: a shade, the opening chest
// (track animation clips "open" and "opened"), the prize's icon and count, and a claim button shown
// once the prize is revealed. Built hidden; the caller binds the button.
class ChestDialogBuilder {
 public:
  struct Parts {
    engine::GameObject* dialog = nullptr;
    engine::TrackAnimator* chest = nullptr;
    engine::Image* icon = nullptr;
    engine::Text* name = nullptr;
    AnimatedButton* claim = nullptr;
  };
  static Parts Build(const UiKit& kit, engine::GameObject* parent);
};
