#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Tintable.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {

struct Sprite;

// Draws a sprite in the world, centred at its object's world position, turned by its world rotation,
// size world units across scaled by the transform's lossyScale (a negative scale mirrors it), tinted by
// colour. Renderers draw in ascending sortingOrder, ties in the creation order of their objects. The
// sprite is borrowed: it must outlive the renderer (library sprites live as long as their library).
class SpriteRenderer : public Component, public Tintable {
  ENGINE_COMPONENT(SpriteRenderer)

 public:
  // Null draws nothing.
  const Sprite* sprite() const { return sprite_; }
  void SetSprite(const Sprite* sprite) { sprite_ = sprite; }
  // The sprite of that name in SpriteLibrary::Default(); a name it does not hold leaves no sprite.
  // Returns whether one was found.
  bool SetSprite(std::string_view name);

  Color color() const override { return color_; }
  void SetColor(Color color) override { color_ = color; }

  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool on) { flipX_ = on; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool on) { flipY_ = on; }
  // World units before the transform's scale; 1 x 1 unless set.
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size) { size_ = size; }

 private:
  const Sprite* sprite_ = nullptr;
  Color color_ = Color::White();
  int sortingOrder_ = 0;
  bool flipX_ = false;
  bool flipY_ = false;
  Vec2 size_{1, 1};
};

}  // namespace engine
