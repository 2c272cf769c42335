/*
 * Hands the image a sprite name, not the sprite itself, so a found sprite and the fallback share
 * one call.
 */
#include "metagame/screens/LibrarySprite.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "gameplay/skins/SpriteLibControl.h"

void LibrarySprite::Apply(engine::Image* image, const std::string& name) {
  if (!image) return;
  const engine::Sprite* sprite = nullptr;
  if (SpriteLibControl* library = SpriteLibControl::Instance()) sprite = library->GetSpriteByName(name);
  image->SetSprite(sprite ? sprite->name : name);
}
