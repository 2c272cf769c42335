/*
 * Gives a target ball its sprite, chosen by the same equipped "Ball" entry as the player's, so
 * both change skin together.
 */
#include "gameplay/entities/Enemy.h"

#include "engine/render/SpriteRenderer.h"
#include "gameplay/skins/EquippedSkin.h"
#include "gameplay/skins/SpriteLibControl.h"

namespace OstrevStudio::Scripts::Entities {

void Enemy::SetSkin() {
  SpriteLibControl* library = SpriteLibControl::Instance();
  if (skinBall)
    skinBall->SetSprite(library ? library->GetSpriteByName(EquippedSkin::Get("Ball") + "Enemy") : nullptr);
}

}  // namespace OstrevStudio::Scripts::Entities
