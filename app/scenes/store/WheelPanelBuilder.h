#pragma once

namespace engine {
class GameObject;
}
class StoreScreen;
class UiKit;

// The spin wheel, a spin variant this build never shows: turning rays, the rim, the wheel of six pieces
// with the pointer over its top, and the spin button; the lock screen covers it while it turns.
class WheelPanelBuilder {
 public:
  // Builds the panel ("Wheel") under content, hidden, and sets store's wheel, spinBtn and lockScreen.
  static engine::GameObject* Build(const UiKit& kit, engine::GameObject* content, StoreScreen* store);
};
