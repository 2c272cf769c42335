#pragma once
#include <string>

namespace engine {
class Image;
}

// Shows a picture of the sprite library (SpriteLibControl) on an image, as the reward panels do.
class LibrarySprite {
 public:
  // Sets image to the library's sprite of that name; with no library, or a name it lacks, the image
  // still takes the name, which the renderer draws when its own library knows it. Null image: nothing.
  static void Apply(engine::Image* image, const std::string& name);
};
