#include "gameplay/skins/Obstacle.h"

#include "engine/core/CloneMap.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/skins/EquippedSkin.h"
#include "gameplay/skins/SpriteLibControl.h"

void Obstacle::SetSkin() {
  SpriteLibControl* library = SpriteLibControl::Instance();
  if (SkinObs)
    SkinObs->SetSprite(library ? library->GetSpriteByName(EquippedSkin::Get("Obstacle")) : nullptr);
}

void Obstacle::RemapReferences(const engine::CloneMap& map) { map.Remap(SkinObs); }
