#pragma once

namespace engine {
class GameObject;
}
class StoreScreen;
class UiKit;

// The simple slot machine, a spin variant this build never shows: its price and buy button; an overlay
// with rising smoke while it runs; and its reward panel, where drifting stars come one by one among
// flares.
class SlotMachinePanelBuilder {
 public:
  // Builds the panel ("SlotMachine", carrying SlotMachineDA) under content, hidden.
  static engine::GameObject* Build(const UiKit& kit, engine::GameObject* content, StoreScreen* store);
};
