/*
 * Puts a prize's sprite and text on its carrier, skipping an unset label.
 */
#include "metagame/prize/ItemSpin.h"

#include "engine/ui/Text.h"
#include "metagame/screens/LibrarySprite.h"

void ItemSpin::Setup(const std::string& iconName, const std::string& lb) {
  LibrarySprite::Apply(icon.get(), iconName);
  if (engine::Text* label = name.get()) label->SetText(lb);
}
