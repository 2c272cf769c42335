/*
 * Draws small sprites into SDL surfaces and checks single pixels: the area each shape covers, how
 * corners and outlines scale, the gradient, soft edges and labels. Shape builds a red 64 x 64
 * sprite, Raster draws it and holds the result, and At turns a stored pixel into RGBA values.
 * Tests without label text pass a null text rasterizer; the label test supplies a real one, which
 * must outlive the sprite rasterizer's use of it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRasterizer.h"
#include "engine/render/TextRasterizer.h"

namespace {

using engine::Color;
using engine::Sprite;
using engine::SpriteShape;

struct Rgba {
  int r, g, b, a;
};

// Owns a rasterised surface; reads pixels with y down, as stored.
class Raster {
 public:
  Raster(const engine::SpriteRasterizer& rasterizer, const Sprite& sprite, int w, int h)
      : surface_(rasterizer.Rasterize(sprite, w, h)) {}
  ~Raster() {
    if (surface_) SDL_FreeSurface(surface_);
  }
  SDL_Surface* get() const { return surface_; }
  // Needs a surface that is not null, has four bytes per pixel and contains x and y. Rows are
  // stepped in bytes by pitch, since a row may be padded beyond its last pixel; only then is the
  // pointer read as 32-bit pixels.
  Rgba At(int x, int y) const {
    auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                                  y * surface_->pitch);
    uint8_t r, g, b, a;
    // SDL decodes by the surface's own format, so the probes do not depend on its channel order.
    SDL_GetRGBA(row[x], surface_->format, &r, &g, &b, &a);
    return {r, g, b, a};
  }

 private:
  SDL_Surface* surface_;
};

Sprite Shape(SpriteShape shape) {
  Sprite s;
  s.name = "probe";
  s.shape = shape;
  s.fill = Color(1, 0, 0);
  s.width = 64;
  s.height = 64;
  return s;
}

struct ShapeCase {
  std::string name;
  SpriteShape shape;
  // Probes in a 64 x 64 raster (y down): pixels that must be solid, and ones that must be clear.
  std::vector<std::pair<int, int>> solid, clear;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in messages
// instead of the struct's raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, FillsItsOutlineOnly) {
  const ShapeCase& c = GetParam();
  engine::SpriteRasterizer rasterizer(nullptr);
  Raster raster(rasterizer, Shape(c.shape), 64, 64);
  // At reads through the surface pointer, so a failed drawing has to end the test here.
  ASSERT_NE(raster.get(), nullptr);
  for (auto [x, y] : c.solid) {
    Rgba p = raster.At(x, y);
    EXPECT_EQ(p.a, 255) << c.name << " at " << x << "," << y;
    EXPECT_EQ(p.r, 255) << c.name << " at " << x << "," << y;
  }
  for (auto [x, y] : c.clear) EXPECT_EQ(raster.At(x, y).a, 0) << c.name << " at " << x << "," << y;
}

// The lambda names each test after its shape, so names must be unique and hold only letters,
// digits or underscores. Probes keep a little away from the edges, where pixels may be half
// covered: the circle's clear probe (8, 8) lies about 33 pixels from the centre, just beyond the
// radius of 32. The label case has no text and must stay clear throughout.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    ::testing::Values(
        ShapeCase{"circle", SpriteShape::Circle, {{32, 32}, {2, 32}, {32, 61}}, {{1, 1}, {62, 62}, {8, 8}}},
        ShapeCase{"ring", SpriteShape::Ring, {{3, 32}, {32, 60}}, {{32, 32}, {20, 32}, {1, 1}}},
        ShapeCase{"rect", SpriteShape::Rect, {{0, 0}, {63, 63}, {32, 32}}, {}},
        ShapeCase{"roundrect", SpriteShape::RoundRect, {{32, 32}, {0, 32}}, {}},
        ShapeCase{"triangle", SpriteShape::Triangle, {{32, 4}, {2, 62}, {61, 62}}, {{4, 4}, {60, 4}}},
        ShapeCase{
            "diamond", SpriteShape::Diamond, {{32, 2}, {2, 32}, {61, 32}, {32, 61}}, {{6, 6}, {57, 57}}},
        ShapeCase{"star", SpriteShape::Star, {{32, 32}, {32, 3}}, {{32, 62}, {4, 4}, {60, 4}}},
        ShapeCase{"hexagon", SpriteShape::Hexagon, {{32, 2}, {2, 32}, {61, 32}}, {{1, 1}, {62, 62}}},
        // Points right: the tip at the right edge's middle, the shaft's end on the left.
        ShapeCase{"arrow", SpriteShape::Arrow, {{61, 32}, {2, 32}, {40, 10}}, {{2, 10}, {61, 4}, {2, 54}}},
        ShapeCase{"cross", SpriteShape::Cross, {{32, 2}, {2, 32}, {32, 32}}, {{6, 6}, {57, 6}, {57, 57}}},
        ShapeCase{"label", SpriteShape::Label, {}, {{32, 32}, {0, 0}}}),
    [](const auto& info) { return info.param.name; });

TEST(SpriteRasterizerTest, RoundRectCornersFollowTheDrawnScale) {
  engine::SpriteRasterizer rasterizer(nullptr);
  Sprite s = Shape(SpriteShape::RoundRect);
  s.cornerRadius = 16;  // of 64 native pixels
  Raster native(rasterizer, s, 64, 64);
  Raster doubled(rasterizer, s, 128, 128);
  // The corner arc has its centre at (16, 16) and radius 16. Pixel (2, 2) is about 19 away and
  // clear, while (8, 8) is about 11 away and solid.
  EXPECT_EQ(native.At(2, 2).a, 0);
  // Drawn at twice the size the radius is 32, and (4, 4) is well outside the arc. A radius left at
  // 16 would put this pixel on the rim instead.
  EXPECT_EQ(doubled.At(4, 4).a, 0);
  EXPECT_EQ(doubled.At(10, 64).a, 255);
  EXPECT_EQ(native.At(8, 8).a, 255);
  EXPECT_EQ(doubled.At(16, 16).a, 255);
}

TEST(SpriteRasterizerTest, OutlineGradientAndSoftEdges) {
  engine::SpriteRasterizer rasterizer(nullptr);
  Sprite s = Shape(SpriteShape::Rect);
  s.fill = Color(1, 0, 0);
  s.fill2 = Color(0, 0, 1);
  s.outline = Color(0, 1, 0);
  s.outlineWidth = 4;  // native 64 px, drawn at 128: 8 px
  Raster r(rasterizer, s, 128, 128);
  // Column 3 lies within the 8 px outline. Rows 10 and 117 lie just inside it, where the gradient
  // is still close to its end colours, hence the loose bounds below.
  Rgba edge = r.At(3, 64), top = r.At(64, 10), bottom = r.At(64, 117);
  EXPECT_EQ(edge.g, 255);
  EXPECT_EQ(edge.r, 0);
  EXPECT_GT(top.r, 200);
  EXPECT_LT(top.b, 60);
  EXPECT_GT(bottom.b, 200);
  EXPECT_LT(bottom.r, 60);

  // A circle's rim is partly covered: anti-aliased, neither solid nor clear.
  Raster circle(rasterizer, Shape(SpriteShape::Circle), 64, 64);
  int partial = 0;
  // Row 10 from the left edge to the middle crosses the rim once, near x = 8.
  for (int x = 0; x < 32; ++x) {
    int a = circle.At(x, 10).a;
    if (a > 0 && a < 255) ++partial;
  }
  EXPECT_GE(partial, 1);
}

TEST(SpriteRasterizerTest, LabelIsDrawnInItsColourOverTheShape) {
  engine::TextRasterizer text;
  engine::SpriteRasterizer rasterizer(&text);
  Sprite s = Shape(SpriteShape::Label);
  s.label = "88";
  s.labelColor = Color(1, 1, 0);
  s.labelSize = 40;
  Raster label(rasterizer, s, 64, 64);
  int opaque = 0, wrongColour = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      Rgba p = label.At(x, y);
      if (p.a == 0) continue;
      if (p.a == 255) ++opaque;
      // Soft edges on a clear background keep the label's colour (no dark fringe).
      if (p.r < 250 || p.g < 250 || p.b > 5) ++wrongColour;
    }
  // Proves that digits were drawn at all; on an empty raster the colour check below would pass
  // without testing anything.
  EXPECT_GT(opaque, 100);
  EXPECT_EQ(wrongColour, 0);
  EXPECT_EQ(label.At(1, 1).a, 0);

  // The same sprite now has a disc beneath its text, still in the red that Shape gave it.
  s.shape = SpriteShape::Circle;
  s.labelColor = Color(1, 1, 1);
  Raster badge(rasterizer, s, 64, 64);
  int white = 0;
  for (int x = 0; x < 64; ++x) {
    Rgba p = badge.At(x, 32);
    // Red is at 255 in both disc and digits, so green and blue have to tell them apart.
    if (p.r == 255 && p.g == 255 && p.b == 255) ++white;
  }
  EXPECT_GT(white, 4);                // the digits cross the middle row
  EXPECT_EQ(badge.At(32, 4).r, 255);  // the red disc around them
  EXPECT_EQ(badge.At(32, 4).g, 0);
}

}  // namespace
