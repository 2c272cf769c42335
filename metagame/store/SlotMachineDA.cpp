#include "metagame/store/SlotMachineDA.h"

#include <string>

#include "engine/ui/Text.h"

void SlotMachineDA::Setup(int32_t price) {
  priceValue = price;
  if (engine::Text* text = priceText.get()) text->SetText(std::to_string(price));
}
