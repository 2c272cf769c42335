#include "gameplay/skins/Theme.h"

#include "engine/render/SpriteRenderer.h"
#include "gameplay/skins/EquippedSkin.h"
#include "gameplay/skins/SpriteLibControl.h"

void Theme::SetSkin() {
  SpriteLibControl* library = SpriteLibControl::Instance();
  if (SkinObs) SkinObs->SetSprite(library ? library->GetSpriteByName(EquippedSkin::Get("Map")) : nullptr);
}
