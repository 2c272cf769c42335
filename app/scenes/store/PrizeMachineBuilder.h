#pragma once

namespace engine {
class GameObject;
}
class SlotMachine;
class StoreScreen;
class UiKit;

// The store's prize machine on its panel: the glass of balls (physics bodies drawn on the canvas), the
// chute the three carriers drop along, the shadow, the play button with the price. Its lock and its
// reward window are the store's.
class PrizeMachineBuilder {
 public:
  // Builds the panel ("PrizeMachine", carrying SlotMachine) under content and sets store's slotMachine2
  // and spinPrice.
  static SlotMachine* Build(const UiKit& kit, engine::GameObject* content, StoreScreen* store);
};
