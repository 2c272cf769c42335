#pragma once

namespace engine {
class GameObject;
}
class UiKit;

// The hint strip above the offers: the next move's slot and a row of arrows that the strip slides
// through it as the player follows the hint.
class HintStripBuilder {
 public:
  static constexpr int kArrows = 10;
  static constexpr float kFirstX = 100;  // the first arrow, from the strip's left edge

  // Builds the strip ("Hint", carrying HintControl) under parent, hidden.
  static engine::GameObject* Build(const UiKit& kit, engine::GameObject* parent);
};
