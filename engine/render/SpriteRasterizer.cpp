/*
 * Computes a sprite's pixels on the CPU. Rasterize scales the native lengths to the drawn size,
 * picks a distance function for the shape, and turns each pixel's distance into coverage and a
 * fill or outline colour. Colours are mixed premultiplied but stored with straight alpha.
 * DrawLabel then blends the text over the result, which is why it runs last.
 */
#include "engine/render/SpriteRasterizer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextRasterizer.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Outlines in a box spanning -1..1 on both axes, y down, stretched to the drawn box.
std::vector<Vec2> UnitPolygon(SpriteShape shape) {
  switch (shape) {
    case SpriteShape::Triangle:
      return {{0, -1}, {1, 1}, {-1, 1}};
    case SpriteShape::Diamond:
      return {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    case SpriteShape::Hexagon:
      return {{0, -1}, {1, -0.5f}, {1, 0.5f}, {0, 1}, {-1, 0.5f}, {-1, -0.5f}};
    case SpriteShape::Arrow:
      return {{-1, -0.3f},    {0.15f, -0.3f}, {0.15f, -0.85f}, {1, 0},
              {0.15f, 0.85f}, {0.15f, 0.3f},  {-1, 0.3f}};
    case SpriteShape::Cross:
      return {{-0.3f, -1}, {0.3f, -1}, {0.3f, -0.3f}, {1, -0.3f}, {1, 0.3f},   {0.3f, 0.3f},
              {0.3f, 1},   {-0.3f, 1}, {-0.3f, 0.3f}, {-1, 0.3f}, {-1, -0.3f}, {-0.3f, -0.3f}};
    case SpriteShape::Star: {
      // Five points, one straight up; the outline is shifted down so the star sits centred in its box.
      std::vector<Vec2> points;
      // The lowest tips lie at cos 36° = 0.809 below the centre, the top one at 1. So shift is
      // 0.095 and stretch 1.106, which puts the top tip at (-1 + 0.095) * 1.106 = -1 and the lower
      // tips at (0.809 + 0.095) * 1.106 = 1.
      float top = 1, bottom = -std::cos(kPi / 5);
      float shift = (top + bottom) / 2;
      float stretch = 2 / (top - bottom);
      for (int i = 0; i < 10; ++i) {
        // Even points are the tips, odd ones the notches between them.
        float r = i % 2 == 0 ? 1.0f : 0.42f;
        float angle = -kPi / 2 + static_cast<float>(i) * kPi / 5;
        points.push_back({r * std::cos(angle), (r * std::sin(angle) + shift) * stretch});
      }
      return points;
    }
    default:
      return {};
  }
}

// Signed distance from p to a closed polygon's edge, negative inside (any simple polygon).
float PolygonDistance(Vec2 p, const std::vector<Vec2>& v) {
  // Distances stay squared until the return, so just one square root is taken. The polygon must
  // have at least one point, and no two neighbours may coincide, or Dot(e, e) would be zero.
  float d = Dot(p - v[0], p - v[0]);
  float sign = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    Vec2 e = v[j] - v[i];
    Vec2 w = p - v[i];
    // The clamp keeps the nearest point on the edge itself rather than on the endless line through
    // it.
    Vec2 b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
    d = std::min(d, Dot(b, b));
    // Flips the sign for each edge that a horizontal ray from p crosses; an odd number of
    // crossings means inside. The uneven >= and < make a corner shared by two edges count once
    // when the ray passes through it.
    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
  }
  return sign * std::sqrt(d);
}

// Approximate signed distance to an ellipse with half-axes r (exact for a circle).
float EllipseDistance(Vec2 p, Vec2 r) {
  // k0 is 1 on the edge, below 1 inside and above it outside; dividing by k1 turns that into a
  // length. For a circle of radius r the result reduces to |p| - r.
  float k0 = Vec2(p.x / r.x, p.y / r.y).Length();
  float k1 = Vec2(p.x / (r.x * r.x), p.y / (r.y * r.y)).Length();
  // At the centre the formula would be 0 / 0; the nearest edge is the shorter half-axis away.
  if (k1 == 0) return -std::min(r.x, r.y);
  return k0 * (k0 - 1) / k1;
}

// Measures to a box shrunk by the radius, then takes the radius off. With half 50 x 30 and radius
// 10, the point (50, 0) gives q = (10, -20) and 10 + 0 - 10 = 0, on the edge. The radius is capped
// at the shorter half, and 0 gives a plain rectangle.
float RoundRectDistance(Vec2 p, Vec2 half, float radius) {
  radius = std::min(radius, std::min(half.x, half.y));
  Vec2 q{std::fabs(p.x) - (half.x - radius), std::fabs(p.y) - (half.y - radius)};
  Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// A colour multiplied by its alpha, so that a transparent end of a blend adds no colour of its
// own.
struct Premul {
  float r, g, b, a;
};

Premul ToPremul(Color c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }
Premul Mix(Premul x, Premul y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// The clamp comes before the cast because a value outside 0 to 255 would wrap around in a byte.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

SDL_Surface* SpriteRasterizer::Rasterize(const Sprite& sprite, int width, int height) const {
  if (width <= 0 || height <= 0) return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  // The pixel loop skips what the shape does not cover, so the surface must start out transparent.
  SDL_FillRect(surface, nullptr, 0);
  // Lengths given in native pixels follow the drawn size (the smaller ratio for a stretched sprite).
  float scale = std::min(static_cast<float>(width) / static_cast<float>(std::max(sprite.width, 1)),
                         static_cast<float>(height) / static_cast<float>(std::max(sprite.height, 1)));
  Vec2 half{width * 0.5f, height * 0.5f};
  float outline = sprite.outlineWidth * scale;
  std::vector<Vec2> polygon = UnitPolygon(sprite.shape);
  for (Vec2& v : polygon) v = Vec2(v.x * half.x, v.y * half.y);
  float band = sprite.thickness > 0 ? sprite.thickness * scale : std::min(half.x, half.y) / 3;

  auto distance = [&](Vec2 p) -> float {
    switch (sprite.shape) {
      case SpriteShape::Circle:
        return EllipseDistance(p, half);
      case SpriteShape::Ring: {
        float d = EllipseDistance(p, half);
        // Cuts a smaller hole out of the ellipse. With a band of 10, d = -4 gives max(-4, -6) =
        // -4, inside the ring; d = -15 gives max(-15, 5) = 5, in the hole.
        return std::max(d, -(d + band));
      }
      case SpriteShape::Rect:
        return RoundRectDistance(p, half, 0);
      case SpriteShape::RoundRect:
        return RoundRectDistance(p, half, sprite.cornerRadius * scale);
      case SpriteShape::Label:
        return 1e9f;
      // Shapes that land here need points from UnitPolygon, since PolygonDistance reads the first
      // one unchecked. A new SpriteShape needs a case there or here.
      default:
        return PolygonDistance(p, polygon);
    }
  };

  if (sprite.shape != SpriteShape::Label) {
    Premul top = ToPremul(sprite.fill), bottom = ToPremul(sprite.fill2.value_or(sprite.fill));
    Premul edge = ToPremul(sprite.outline);
    SDL_LockSurface(surface);
    for (int y = 0; y < height; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
      // Dividing by height - 1 makes the last row exactly the bottom colour; a single row would
      // divide by zero and takes the top colour.
      Premul fill = Mix(top, bottom, height > 1 ? static_cast<float>(y) / static_cast<float>(height - 1) : 0);
      for (int x = 0; x < width; ++x) {
        // Samples the pixel's centre, relative to the middle of the box.
        Vec2 p{x + 0.5f - half.x, y + 0.5f - half.y};
        float d = distance(p);
        // The edge is softened over one pixel: d = 0.5 gives 0, d = 0 gives half and d = -0.5
        // gives full coverage.
        float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
        if (coverage <= 0) continue;
        // The same ramp, moved inward by the outline width. With an outline of 6, d = -3 is all
        // outline, d = -6 an even mix and d = -7 all fill.
        Premul c = outline > 0 ? Mix(edge, fill, std::clamp(0.5f - (d + outline), 0.0f, 1.0f)) : fill;
        float a = c.a * coverage;
        // Also keeps the divisions by c.a below from meeting zero.
        if (a <= 0) continue;
        row[x] =
            SDL_MapRGBA(surface->format, ToByte(c.r / c.a), ToByte(c.g / c.a), ToByte(c.b / c.a), ToByte(a));
      }
    }
    SDL_UnlockSurface(surface);
  }
  if (!sprite.label.empty() && labels_) DrawLabel(sprite, surface, scale);
  return surface;
}

void SpriteRasterizer::DrawLabel(const Sprite& sprite, SDL_Surface* target, float scale) const {
  // The default comes from the target's height, which is already the drawn size, so it is not
  // scaled again.
  float size = sprite.labelSize > 0 ? sprite.labelSize * scale : target->h * 0.4f;
  TextStyle style;
  style.pixelSize = std::max(1, static_cast<int>(std::lround(size)));
  style.bold = sprite.labelBold;
  style.align = TextAlign::Center;
  SDL_Surface* text = labels_->Render(sprite.label, style);
  if (!text) return;
  // Straight-alpha "over", so that a label on a transparent sprite keeps its colour at soft edges.
  int ox = (target->w - text->w) / 2, oy = (target->h - text->h) / 2;
  Premul tint = ToPremul(sprite.labelColor);
  SDL_LockSurface(text);
  SDL_LockSurface(target);
  // Starting at -oy and -ox crops a text larger than the target evenly: a 140 pixel wide text on a
  // 100 pixel target has ox = -20 and draws its columns 20 to 119.
  for (int y = std::max(0, -oy); y < text->h && y + oy < target->h; ++y) {
    auto* src = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(text->pixels) + y * text->pitch);
    auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + (y + oy) * target->pitch);
    for (int x = std::max(0, -ox); x < text->w && x + ox < target->w; ++x) {
      uint8_t sr, sg, sb, sa, dr, dg, db, da;
      // Only the glyph's alpha is used; the colour comes from labelColor.
      SDL_GetRGBA(src[x], text->format, &sr, &sg, &sb, &sa);
      if (sa == 0) continue;
      SDL_GetRGBA(dst[x + ox], target->format, &dr, &dg, &db, &da);
      // s is the label's share and d what shows through of the pixel below. Over a fully
      // transparent pixel d is 0, so the result is the plain label colour with alpha s.
      float s = tint.a * sa / 255.0f;
      float d = da / 255.0f * (1 - s);
      float a = s + d;
      auto over = [&](float sc, uint8_t dc) { return (sc * s + dc / 255.0f * d) / a; };
      dst[x + ox] = SDL_MapRGBA(target->format, ToByte(over(sprite.labelColor.r, dr)),
                                ToByte(over(sprite.labelColor.g, dg)), ToByte(over(sprite.labelColor.b, db)),
                                ToByte(a));
    }
  }
  SDL_UnlockSurface(target);
  SDL_UnlockSurface(text);
  // The surface from Render belongs to this method.
  SDL_FreeSurface(text);
}

}  // namespace engine
