/*
 * Looks up the equipped skin's sprite by name and hands it, or null, to the renderer.
 */
#include "gameplay/skins/Obstacle.h"

#include "engine/render/SpriteRenderer.h"
#include "gameplay/skins/EquippedSkin.h"
#include "gameplay/skins/SpriteLibControl.h"

void Obstacle::SetSkin() {
  SpriteLibControl* library = SpriteLibControl::Instance();
  if (SkinObs)
    SkinObs->SetSprite(library ? library->GetSpriteByName(EquippedSkin::Get("Obstacle")) : nullptr);
}
