#pragma once

namespace engine {
class GameObject;
}
class RewardWindow;
class UiKit;

// The prize machine's reward window: "YOU GOT" over a dim, the shine and flares around the spot the
// dropped carrier flies to, and the claim button that closes it. Closed (alpha 0, no input) until a
// play hands it the dropped carrier.
class RewardWindowBuilder {
 public:
  // Builds the window ("RewardWindow", carrying RewardWindow) over the rest of parent; the caller sets
  // its store and lock.
  static RewardWindow* Build(const UiKit& kit, engine::GameObject* parent);
};
