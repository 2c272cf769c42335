/*
 * Puts the equipped skin's sprite on the hole and chooses its animation by skin name.
 */
#include "gameplay/skins/Hole.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/skins/EquippedSkin.h"
#include "gameplay/skins/SpriteLibControl.h"

void Hole::SetSkin() {
  const std::string name = EquippedSkin::Get("Hole");
  SpriteLibControl* library = SpriteLibControl::Instance();
  if (SkinObs) SkinObs->SetSprite(library ? library->GetSpriteByName(name) : nullptr);
  if (!animator) return;
  if (name == "Hole 0" || name == "Hole 2" || name == "Hole 5" || name == "Hole 4") {
    animator->SetBool("Roll", true);
    animator->SetBool("Zoom", false);
  } else {
    // Both branches write both bools, which clears what the previous skin set; "Hole 1" turns both
    // off.
    animator->SetBool("Zoom", name == "Hole 3");
    animator->SetBool("Roll", false);
  }
}
