#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The simple slot machine's panel in the store, kept hidden. So far it only takes the spin price the
// store hands it at every opening; its play is still to come. Main thread only.
class SlotMachineDA : public engine::Component {
  ENGINE_COMPONENT(SlotMachineDA)

 public:
  engine::Ref<engine::Text> priceText;  // set in the scene
  int32_t priceValue = 0;

  // Keeps the price of one run and shows it in decimal.
  void Setup(int32_t price);
};
