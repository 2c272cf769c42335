#pragma once

struct SDL_Surface;

namespace engine {

struct Sprite;
class TextRasterizer;

// Draws a sprite's description into pixels by code: every shape is a signed distance to its edge, so
// edges and outlines come out anti-aliased at any size. Stateless apart from the text rasteriser it
// borrows for labels.
class SpriteRasterizer {
 public:
  // labels may be null: labels are then left out. It must outlive this rasteriser.
  explicit SpriteRasterizer(TextRasterizer* labels) : labels_(labels) {}

  // A new width x height ARGB8888 surface (straight alpha) that the caller frees, the sprite stretched
  // to fill it; lengths scale from the sprite's native size. Null when a size is not positive.
  SDL_Surface* Rasterize(const Sprite& sprite, int width, int height) const;

 private:
  void DrawLabel(const Sprite& sprite, SDL_Surface* target, float scale) const;

  TextRasterizer* labels_;
};

}  // namespace engine
