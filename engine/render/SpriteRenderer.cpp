/*
 * Looks a sprite up in the default library; a miss clears the previous one.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/SpriteLibrary.h"

namespace engine {

bool SpriteRenderer::SetSprite(std::string_view name) {
  sprite_ = SpriteLibrary::Default().Find(name);
  return sprite_ != nullptr;
}

}  // namespace engine
