#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace engine {

// The outline a sprite is drawn as; Label draws only the sprite's label text.
enum class SpriteShape {
  Circle,
  Ring,
  Rect,
  RoundRect,
  Triangle,
  Diamond,
  Star,
  Hexagon,
  Arrow,
  Cross,
  Label
};

// The shape named as in the sprite data ("circle", "roundrect", "label", ...); none for an unknown name.
std::optional<SpriteShape> ParseSpriteShape(std::string_view name);

// A drawn picture described by data: a shape filling a box of width x height pixels (its native size,
// which sets its aspect and the scale of its outline, corners and label), filled with one colour or a
// top-to-bottom blend into a second one, an optional outline inside the shape's edge and an optional
// centred label. Lengths are in native pixels and scale with the size the sprite is drawn at.
// Circle and ring fill the box as an ellipse; the other shapes stretch to the box; the arrow points right.
struct Sprite {
  std::string name;
  SpriteShape shape = SpriteShape::Rect;
  Color fill = Color::White();
  std::optional<Color> fill2;  // the fill at the bottom edge when set
  Color outline = Color::Clear();
  float outlineWidth = 0;
  float cornerRadius = 0;  // roundrect
  float thickness = 0;     // ring band; 0 means a third of the radius
  std::string label;
  Color labelColor = Color::White();
  float labelSize = 0;  // text height; 0 means 40 % of the sprite's height
  bool labelBold = true;
  int width = 128;
  int height = 128;

  float aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }
  bool operator==(const Sprite&) const = default;
};

}  // namespace engine
