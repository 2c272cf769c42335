/*
 * Maps the shape names used in sprite data to SpriteShape values by scanning a small fixed table;
 * the match is exact and case-sensitive.
 */
#include "engine/render/Sprite.h"

#include <array>
#include <utility>

namespace engine {

std::optional<SpriteShape> ParseSpriteShape(std::string_view name) {
  // The count must equal the number of rows: a spare slot would be an empty name paired with
  // Circle.
  static constexpr std::array<std::pair<std::string_view, SpriteShape>, 11> kShapes{{
      {"circle", SpriteShape::Circle},
      {"ring", SpriteShape::Ring},
      {"rect", SpriteShape::Rect},
      {"roundrect", SpriteShape::RoundRect},
      {"triangle", SpriteShape::Triangle},
      {"diamond", SpriteShape::Diamond},
      {"star", SpriteShape::Star},
      {"hexagon", SpriteShape::Hexagon},
      {"arrow", SpriteShape::Arrow},
      {"cross", SpriteShape::Cross},
      {"label", SpriteShape::Label},
  }};
  for (auto& [text, shape] : kShapes)
    if (text == name) return shape;
  return std::nullopt;
}

}  // namespace engine
