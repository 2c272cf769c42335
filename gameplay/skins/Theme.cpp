/*
 * Shows the equipped board skin and sizes it to the board; one cell is one world unit, so cell
 * counts serve directly as the size.
 */
#include "gameplay/skins/Theme.h"

#include "engine/render/SpriteRenderer.h"
#include "gameplay/skins/EquippedSkin.h"
#include "gameplay/skins/SpriteLibControl.h"

void Theme::SetSkin() {
  SpriteLibControl* library = SpriteLibControl::Instance();
  if (SkinObs) SkinObs->SetSprite(library ? library->GetSpriteByName(EquippedSkin::Get("Map")) : nullptr);
}

void Theme::Cover(int width, int height) {
  if (SkinObs) SkinObs->SetSize({static_cast<float>(width), static_cast<float>(height)});
}
