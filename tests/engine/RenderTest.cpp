/*
 * Builds small scenes in a real engine, draws them off screen and checks single pixels of the
 * resulting PNG. The fixture owns the engine, a headless surface and the renderer joined to it;
 * its helpers add cameras, sprites and canvas elements, and a test then takes a shot, which asks
 * for the coming frame, steps the engine and loads the file. Positions are in pixels of a 1080 x
 * 1920 picture with y growing upwards from the bottom left, for the UI as for the probes. The last
 * test leaves the fixture aside and feeds SDL events through a window into the input module.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessSurface.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "support/Picture.h"

namespace {

using engine_test::Picture;
using engine_test::Rgb;

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

::testing::AssertionResult Near(Rgb actual, Rgb expected, int tolerance = 8) {
  // Each channel may be off by the tolerance in either direction and all three must fit: with 8, a
  // red of 247 still passes for 255 and 246 does not.
  if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
      std::abs(actual.b - expected.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "pixel (" << actual.r << ", " << actual.g << ", " << actual.b << "), expected (" << expected.r
         << ", " << expected.g << ", " << expected.b << ")";
}

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kGrey{32, 32, 32};
// Must keep the same values as kGrey: cameras clear to this colour, and the probes for "nothing
// drawn here" compare with kGrey.
const Color kBackground = Color::FromRgba8(32, 32, 32);

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log setting is static and so outlives the fixture; TearDown turns it back on for
    // whatever runs next in this process.
    engine::Log::SetStderr(false);
    engine.AddModule(&renderer);
    // A shot into a folder that does not exist ends up in failedPaths() and not on disk, so the
    // folder has to be there before the first Shoot().
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    engine::Log::SetStderr(true);
    std::filesystem::remove_all(folder);
  }

  // The size is half the height of the view in world units: 5 shows 10 units over 1920 px, which
  // makes 192 px a unit. The tag lets this camera win over untagged ones in Camera::main().
  engine::Camera* AddCamera(float size = 5, Vec3 position = {0, 0, -10}) {
    GameObject* o = engine.CreateObject("Main Camera");
    o->SetTag("MainCamera");
    o->transform().SetPosition(position);
    auto* camera = o->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(size);
    camera->SetBackgroundColor(kBackground);
    return camera;
  }

  // The sprite's name also names the object. Among equal sorting orders the sprite added later is
  // drawn on top, so the order of calls matters to a test with overlapping sprites.
  engine::SpriteRenderer* AddSprite(const std::string& sprite, Vec3 position, int order = 0) {
    GameObject* o = engine.CreateObject(sprite);
    o->transform().SetPosition(position);
    auto* sr = o->AddComponent<engine::SpriteRenderer>();
    sr->SetSprite(sprite);
    sr->SetSortingOrder(order);
    return sr;
  }

  // Canvases are stacked by this order, a higher one covering a lower one even if it was created
  // first.
  GameObject* AddCanvas(int order = 0) {
    GameObject* o = engine.CreateObject("Canvas");
    o->AddComponent<engine::RectTransform>();
    o->AddComponent<engine::Canvas>()->SetSortingOrder(order);
    return o;
  }

  // A child of parent anchored at the bottom left corner, its rect at (x, y) sized w x h.
  GameObject* AddElement(GameObject* parent, const std::string& name, float x, float y, float w, float h) {
    GameObject* o = engine.CreateObject(name, parent);
    // With the first three pairs at zero, x and y run from the parent's lower left corner to this
    // rect's own, so nesting adds up: (0, 0) inside an element at (700, 100) lies at (700, 100).
    o->AddComponent<engine::RectTransform>()->Set({0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h});
    return o;
  }

  // Without a sprite name the image is a plain rect in the given colour. With one, the colour
  // tints the sprite, so white leaves it as it is.
  engine::Image* AddImage(GameObject* parent, float x, float y, float w, float h, Color color,
                          const std::string& sprite = "") {
    auto* image = AddElement(parent, "Image", x, y, w, h)->AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetSprite(sprite);
    return image;
  }

  // Asks for a screenshot of the next frame, runs it and loads the PNG back.
  std::unique_ptr<Picture> Shoot(const std::string& name) {
    std::string path = folder + "/" + name + ".png";
    // With any earlier file of that name gone, finding one after the step proves that this frame
    // wrote it.
    std::filesystem::remove(path);
    // The count read before Step() is the number of the frame that Step() is about to run. Asking
    // after the step, or for a lower number, would name a frame already past, which is never
    // written.
    surface.RequestScreenshot(engine.time().frameCount(), path);
    engine.Step(10000);
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
    auto picture = std::make_unique<Picture>(path);
    // ASSERT macros need a void function, so a failure here is recorded and the picture is handed
    // back all the same; a caller that must stop on it checks ok() itself.
    EXPECT_TRUE(picture->ok()) << IMG_GetError();
    return picture;
  }

  // One folder per process: ctest runs the cases of this file side by side.
  std::string folder = std::string(KNOCKROLL_BINARY_DIR) + "/render-test-" + std::to_string(::getpid());
  engine::Engine engine;
  engine::HeadlessSurface surface;
  // Built from the surface, so it has to stay declared below it: members are initialised in the
  // order of their declaration.
  engine::Renderer renderer{surface};
};

TEST_F(RenderTest, ScreenshotShowsSpriteUiImageAndText) {
  AddCamera(5);
  AddSprite("Test Circle", {0, 0, 0});  // 1 unit = 1920 / 10 = 192 px: radius 96 at the centre
  GameObject* canvas = AddCanvas();
  AddImage(canvas, 100, 200, 300, 150, Color(0, 0, 1));
  auto* label = AddElement(canvas, "Label", 100, 1500, 880, 200)->AddComponent<engine::Text>();
  label->SetText("HELLO");
  label->SetFontSize(120);
  label->SetBold(true);

  auto picture = Shoot("scene");
  ASSERT_TRUE(picture->ok());
  EXPECT_EQ(picture->width(), 1080);
  EXPECT_EQ(picture->height(), 1920);

  // The probes keep 8 px away from the rim on both sides, 88 and 104 against a radius of 96, so
  // blended edge pixels do not matter. The diagonal one is 70 * 1.414 = 99 px from the centre.
  EXPECT_TRUE(Near(picture->At(540, 960), kRed));
  EXPECT_TRUE(Near(picture->At(540 + 88, 960), kRed));
  EXPECT_TRUE(Near(picture->At(540, 960 - 88), kRed));
  EXPECT_TRUE(Near(picture->At(540 + 104, 960), kGrey));
  EXPECT_TRUE(Near(picture->At(540 + 70, 960 + 70), kGrey));  // beyond the radius on the diagonal

  // The image covers x 100 to 400 and y 200 to 350. Two probes sit 5 px inside opposite corners,
  // two 5 px outside the left and top edges.
  EXPECT_TRUE(Near(picture->At(105, 205), kBlue));
  EXPECT_TRUE(Near(picture->At(395, 345), kBlue));
  EXPECT_TRUE(Near(picture->At(95, 275), kGrey));
  EXPECT_TRUE(Near(picture->At(250, 355), kGrey));

  // The text sits centred in its rect and nowhere else.
  EXPECT_GT(picture->CountBright(100, 1500, 980, 1700), 2000);
  // Full-width bands right below and right above the label's rect, which would catch text spilling
  // over either edge.
  EXPECT_EQ(picture->CountBright(0, 1300, 1080, 1500), 0);
  EXPECT_EQ(picture->CountBright(0, 1700, 1080, 1920), 0);
  EXPECT_EQ(picture->CountBright(100, 1500, 300, 1700), 0);  // MiddleCenter: the left of the rect is empty
}

// One camera setup and the world position of a sprite one unit wide and high; size is half the
// height of the view.
struct CameraCase {
  float size;
  Vec3 camera;
  Vec3 sprite;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// CameraCase; without it a failing case is printed as raw bytes. The z values are the same in all
// cases and are left out.
void PrintTo(const CameraCase& c, std::ostream* os) {
  *os << "size " << c.size << ", camera (" << c.camera.x << ", " << c.camera.y << "), sprite (" << c.sprite.x
      << ", " << c.sprite.y << ")";
}

class CameraMappingTest : public RenderTest, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(CameraMappingTest, SpriteLandsWhereTheCameraMapsIt) {
  const CameraCase& c = GetParam();
  engine::Camera* camera = AddCamera(c.size, c.camera);
  AddSprite("Test Rect", c.sprite);
  // The view is 2 * size units high over 1920 px: size 5 gives 192 px a unit, 8 gives 120 and 2.5
  // gives 384.
  float unit = 1920 / (2 * c.size);
  // The expected place is worked out here apart from the camera, then checked against both its
  // mapping and the drawn pixels. With size 8, a sprite at (-3, -5) and the camera at the origin,
  // it is 540 - 360 = 180 and 960 - 600 = 360.
  Vec2 centre{540 + (c.sprite.x - c.camera.x) * unit, 960 + (c.sprite.y - c.camera.y) * unit};
  Vec3 mapped = camera->WorldToScreenPoint(c.sprite);
  EXPECT_NEAR(mapped.x, centre.x, 1e-3);
  EXPECT_NEAR(mapped.y, centre.y, 1e-3);

  auto picture = Shoot("camera");
  // Half the sprite's side, less or plus 3 px to stay off its edge: 93 and 99 at 192 px a unit.
  float inside = unit / 2 - 3, outside = unit / 2 + 3;
  EXPECT_TRUE(Near(picture->At(centre.x, centre.y), kGreen));
  EXPECT_TRUE(Near(picture->At(centre.x - inside, centre.y - inside), kGreen));
  EXPECT_TRUE(Near(picture->At(centre.x + inside, centre.y + inside), kGreen));
  EXPECT_TRUE(Near(picture->At(centre.x - outside, centre.y), kGrey));
  EXPECT_TRUE(Near(picture->At(centre.x + outside, centre.y), kGrey));
  EXPECT_TRUE(Near(picture->At(centre.x, centre.y + outside), kGrey));
  EXPECT_TRUE(Near(picture->At(centre.x, centre.y - outside), kGrey));
}

// A new case must keep the sprite and its outside probes on the picture. The first one comes
// close: its centre is at (924, 1536) and the right probe at x 1023 of 1080.
INSTANTIATE_TEST_SUITE_P(Cameras, CameraMappingTest,
                         ::testing::Values(CameraCase{5, {0, 0, -10}, {2, 3, 0}},
                                           CameraCase{5, {1, -2, -10}, {1, -2, 0}},
                                           CameraCase{8, {0, 0, -10}, {-3, -5, 0}},
                                           CameraCase{2.5f, {4, 4, -10}, {4.5f, 3, 0}}));

TEST_F(RenderTest, WorldScreenRoundTrip) {
  engine::Camera* camera = AddCamera(6.5f, {3.25f, -1.5f, -10});
  EXPECT_FLOAT_EQ(camera->pixelsPerUnit(), 1920 / 13.0f);
  Vec3 centre = camera->WorldToScreenPoint({3.25f, -1.5f, 0});
  EXPECT_FLOAT_EQ(centre.x, 540);
  EXPECT_FLOAT_EQ(centre.y, 960);
  // Screen z is the distance in front of the camera: 0 - (-10) = 10.
  EXPECT_FLOAT_EQ(centre.z, 10);
  Vec3 top = camera->WorldToScreenPoint({3.25f, -1.5f + 6.5f, 0});
  EXPECT_NEAR(top.y, 1920, 1e-3);
  // The half width follows from the picture's shape: 6.5 * 1080 / 1920 = 3.65625 units to the left
  // edge.
  Vec3 left = camera->WorldToScreenPoint({3.25f - camera->halfExtents().x, -1.5f, 0});
  EXPECT_NEAR(left.x, 0, 1e-3);
  // The last point lies off the screen and the last two at other depths: the mapping must neither
  // clamp to the picture nor lose z on the way back.
  for (Vec3 screen : {Vec3{0, 0, 10}, Vec3{1080, 1920, 10}, Vec3{123.5f, 1777.25f, 3}, Vec3{-40, 2500, 0}}) {
    Vec3 back = camera->WorldToScreenPoint(camera->ScreenToWorldPoint(screen));
    EXPECT_NEAR(back.x, screen.x, 1e-3);
    EXPECT_NEAR(back.y, screen.y, 1e-3);
    EXPECT_NEAR(back.z, screen.z, 1e-5);
  }
  // Two units' worth of pixels right of the centre gives world x 5.25, and depth 10 from a camera
  // at z -10 comes back to world z 0.
  Vec3 world = camera->ScreenToWorldPoint({540 + 2 * camera->pixelsPerUnit(), 960, 10});
  EXPECT_NEAR(world.x, 3.25f + 2, 1e-5);
  EXPECT_NEAR(world.z, 0, 1e-5);
}

TEST_F(RenderTest, MainCameraPrefersTheTaggedOneAndForgetsDisabledOnes) {
  EXPECT_EQ(engine::Camera::main(), nullptr);
  auto* plain = engine.CreateObject("Other")->AddComponent<engine::Camera>();
  EXPECT_EQ(engine::Camera::main(), plain);
  engine::Camera* tagged = AddCamera();
  EXPECT_EQ(engine::Camera::main(), tagged);
  // A camera drops out in two ways, by its object going inactive and, below, by the component
  // being disabled. Each time the choice falls to what is left, and to null once nothing is.
  tagged->gameObject()->SetActive(false);
  EXPECT_EQ(engine::Camera::main(), plain);
  plain->SetEnabled(false);
  EXPECT_EQ(engine::Camera::main(), nullptr);
}

// Sorting orders and creation order of a red circle and a green square that share a centre, with
// the colour that must end up on top.
struct SortCase {
  int circleOrder, rectOrder;
  bool circleFirst;  // created first
  Rgb expected;      // at the shared centre
};

void PrintTo(const SortCase& c, std::ostream* os) {
  *os << "circle " << c.circleOrder << ", rect " << c.rectOrder
      << (c.circleFirst ? ", circle first" : ", rect first");
}

class SortingTest : public RenderTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(SortingTest, HigherOrderThenLaterCreatedDrawsOnTop) {
  const SortCase& c = GetParam();
  AddCamera();
  if (c.circleFirst) {
    AddSprite("Test Circle", {0, 0, 0}, c.circleOrder);
    AddSprite("Test Rect", {0, 0, 0}, c.rectOrder);
  } else {
    AddSprite("Test Rect", {0, 0, 0}, c.rectOrder);
    AddSprite("Test Circle", {0, 0, 0}, c.circleOrder);
  }
  auto picture = Shoot("sorting");
  EXPECT_TRUE(Near(picture->At(540, 960), c.expected));
  // This point is inside the square, whose half side is 96, but 127 px from the centre and so
  // outside the circle. Green here shows that the square was drawn even where the circle covers
  // its middle.
  EXPECT_TRUE(Near(picture->At(540 + 90, 960 + 90), kGreen));  // rect corner, outside the circle
}

// In the first two cases the higher order beats the object created later. The last two tie at 2,
// and there the later one wins: the square if the circle came first, the circle otherwise.
INSTANTIATE_TEST_SUITE_P(Orders, SortingTest,
                         ::testing::Values(SortCase{1, 0, true, kRed}, SortCase{0, 1, false, kGreen},
                                           SortCase{5, -3, false, kRed}, SortCase{-1, 0, false, kGreen},
                                           SortCase{2, 2, true, kGreen}, SortCase{2, 2, false, kRed}));

TEST_F(RenderTest, MissingSpriteNameDrawsNothing) {
  AddCamera();
  engine::SpriteRenderer* sr = AddSprite("No Such Sprite", {0, 0, 0});
  EXPECT_EQ(sr->sprite(), nullptr);
  EXPECT_FALSE(sr->SetSprite(""));
  GameObject* canvas = AddCanvas();
  // Blue at (200, 200) would mean that an unknown name is treated like an image without a sprite
  // and drawn as a plain rect.
  AddImage(canvas, 100, 100, 200, 200, Color(0, 0, 1), "No Such Sprite");
  auto picture = Shoot("missing");
  EXPECT_TRUE(Near(picture->At(540, 960), kGrey));
  EXPECT_TRUE(Near(picture->At(200, 200), kGrey));
  // A name that is not found must not cost a raster either.
  EXPECT_EQ(renderer.spriteRasterCount(), 0u);
}

TEST_F(RenderTest, TransformScaleRotationAndTintApply) {
  AddCamera();
  engine::SpriteRenderer* bar = AddSprite("Test Rect", {0, 0, 0});
  bar->SetSize({2, 0.5f});                    // 384 x 96 px
  bar->transform().SetLocalScale({1, 2, 1});  // 384 x 192 px
  bar->transform().SetRotation(90);           // now 192 wide, 384 tall
  bar->SetColor(Color(0, 1, 0, 0.5f));        // half green over grey
  auto picture = Shoot("transform");
  // Half of each colour: 32 / 2 = 16 for red and blue, (255 + 32) / 2 = 144 for green.
  Rgb half{16, 144, 16};
  // The half sides are 96 and 192 px. Scaling after the turn would give a bar 96 wide and 768
  // tall, and the probes 90 px to the side and 200 px up would then fail.
  EXPECT_TRUE(Near(picture->At(540, 960 + 180), half, 10));
  EXPECT_TRUE(Near(picture->At(540 + 90, 960 - 180), half, 10));
  EXPECT_TRUE(Near(picture->At(540 + 110, 960), kGrey));
  EXPECT_TRUE(Near(picture->At(540, 960 + 200), kGrey));
}

TEST_F(RenderTest, UiDrawsOverTheWorldInCanvasOrderWithGroupAlpha) {
  AddCamera();
  // Even an order of 1000 does not lift a world sprite above a canvas; sorting orders of sprites
  // and canvases do not compete.
  AddSprite("Test Circle", {0, 0, 0}, 1000);
  GameObject* top = AddCanvas(5);
  // Created second but with the lower order, so creation order alone would put it on top and turn
  // the probe at (500, 960) green.
  GameObject* bottom = AddCanvas(1);
  AddImage(top, 440, 860, 100, 200, Color(0, 0, 1));  // left half of the circle's middle
  AddImage(bottom, 440, 860, 200, 200, Color(0, 1, 0));
  GameObject* faded = AddElement(top, "Faded", 700, 100, 200, 200);
  // The group's alpha reaches the image below it in the tree: white at one half over grey gives
  // (255 + 32) / 2 = 144.
  faded->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
  AddImage(faded, 0, 0, 200, 200, Color(1, 1, 1));  // inside the faded group, its rect at (700, 100)
  auto picture = Shoot("ui-order");
  EXPECT_TRUE(Near(picture->At(500, 960), kBlue));
  EXPECT_TRUE(Near(picture->At(580, 960), kGreen));
  EXPECT_TRUE(Near(picture->At(800, 200), {144, 144, 144}, 10));
}

TEST_F(RenderTest, AnImagesDrawnPartStretchesThatTileOfTheSpriteOverItsRect) {
  AddCamera();
  GameObject* canvas = AddCanvas();
  // The circle's top-right quarter over a 200 x 200 rect: its centre lies at the rect's bottom-left.
  AddImage(canvas, 400, 400, 200, 200, Color(1, 1, 1), "Test Circle")->SetUvRect({0.5f, 0.5f, 0.5f, 0.5f});
  AddImage(canvas, 700, 400, 200, 200, Color(1, 1, 1), "Test Circle");  // the whole circle
  AddImage(canvas, 400, 700, 200, 200, Color(1, 1, 1), "Test Circle")->SetUvRect({0, 0, 0, 0});
  auto picture = Shoot("uv-part");
  // The quarter circle has a radius of 200 px around (400, 400). The probe at (590, 590) is 269 px
  // away and outside it; (410, 590) is 190 px away and just inside.
  EXPECT_TRUE(Near(picture->At(410, 410), kRed)) << "the circle's centre";
  EXPECT_TRUE(Near(picture->At(590, 590), kGrey)) << "beyond the rim, at the quarter's far corner";
  EXPECT_TRUE(Near(picture->At(410, 590), kRed)) << "the top of the circle";
  // The same 10 px in from the corner as the first probe, but here the radius is 100 around (800,
  // 500) and the point is 127 px off.
  EXPECT_TRUE(Near(picture->At(710, 410), kGrey)) << "the whole circle leaves its corners empty";
  EXPECT_TRUE(Near(picture->At(500, 800), kGrey)) << "an empty part draws nothing";
}

TEST_F(RenderTest, WhatAScrollingListHoldsShowsOnlyInsideItsViewport) {
  AddCamera();
  GameObject* canvas = AddCanvas();
  GameObject* view = AddElement(canvas, "List", 100, 100, 300, 300);
  view->AddComponent<engine::ScrollList>();
  AddImage(view, -50, -50, 500, 500, Color(1, 0, 0));  // reaches 50 past every edge of the list
  AddImage(canvas, 600, 600, 100, 100, Color(0, 1, 0));  // beside the list: drawn as it is
  auto picture = Shoot("list-clip");
  EXPECT_TRUE(Near(picture->At(110, 110), kRed));
  EXPECT_TRUE(Near(picture->At(390, 390), kRed));
  // These points lie 30 px beyond the list's edges at 100 and 400 but within the red image, so it
  // is the clipping that keeps them grey.
  for (Vec2 outside : {Vec2{70, 200}, Vec2{200, 70}, Vec2{430, 200}, Vec2{200, 430}, Vec2{70, 70}})
    EXPECT_TRUE(Near(picture->At(outside.x, outside.y), kGrey)) << outside.x << ", " << outside.y;
  // The clip must be confined to what the list holds: this image is drawn in the same frame,
  // outside the viewport, and still shows.
  EXPECT_TRUE(Near(picture->At(650, 650), kGreen));

  // A list switched off clips nothing.
  view->GetComponent<engine::ScrollList>()->SetEnabled(false);
  // The same point that was grey above. The temporary picture lives to the end of the full
  // expression, so At() can still read it.
  EXPECT_TRUE(Near(Shoot("list-off")->At(70, 70), kRed));
}

struct FillCase {
  engine::Image::FillMethod method;
  // The side the fill starts from, read by method: 0 is left and 1 right for Horizontal, 0 bottom
  // and 1 top for Vertical, 0 bottom and 2 top for Radial360.
  int origin;
  float amount;
  Vec2 filled, empty;  // fractions of the rect
};

void PrintTo(const FillCase& c, std::ostream* os) {
  *os << "method " << static_cast<int>(c.method) << ", origin " << c.origin << ", amount " << c.amount;
}

class FillTest : public RenderTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, OnlyTheFilledPartIsDrawn) {
  const FillCase& c = GetParam();
  // No camera is added here, so the untouched background is black and not kGrey.
  GameObject* canvas = AddCanvas();
  engine::Image* image = AddImage(canvas, 200, 600, 400, 400, Color::White(), "Test Rect");
  image->SetFillMethod(c.method);
  image->SetFillOrigin(c.origin);
  image->SetFillAmount(c.amount);
  // Fractions count from the rect's lower left corner: (0.25, 0.5) becomes pixel (300, 800).
  Vec2 filled{200 + 400 * c.filled.x, 600 + 400 * c.filled.y};
  Vec2 empty{200 + 400 * c.empty.x, 600 + 400 * c.empty.y};
  auto sprite = Shoot("fill-sprite");
  EXPECT_TRUE(Near(sprite->At(filled.x, filled.y), kGreen));
  EXPECT_TRUE(Near(sprite->At(empty.x, empty.y), {0, 0, 0}));
  // The same fill of a plain colour rect.
  image->SetSprite("");
  image->SetColor(Color(1, 0, 0));
  auto plain = Shoot("fill-plain");
  EXPECT_TRUE(Near(plain->At(filled.x, filled.y), kRed));
  EXPECT_TRUE(Near(plain->At(empty.x, empty.y), {0, 0, 0}));
}

using Fill = engine::Image::FillMethod;
// Each pair of points straddles the fill's edge. A quarter from the right covers x from 0.75 on,
// so 0.9 is in and 0.6 out; 0.3 from the top covers y from 0.7 on, so 0.9 is in and 0.5 out.
INSTANTIATE_TEST_SUITE_P(
    Fills, FillTest,
    ::testing::Values(FillCase{Fill::Horizontal, 0, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
                      FillCase{Fill::Horizontal, 1, 0.25f, {0.9f, 0.5f}, {0.6f, 0.5f}},
                      FillCase{Fill::Vertical, 0, 0.5f, {0.5f, 0.25f}, {0.5f, 0.75f}},
                      FillCase{Fill::Vertical, 1, 0.3f, {0.5f, 0.9f}, {0.5f, 0.5f}},
                      // clockwise from the top: the top right quarter first
                      FillCase{Fill::Radial360, 2, 0.25f, {0.75f, 0.75f}, {0.25f, 0.75f}},
                      // from the bottom, three quarters: all but the bottom right
                      FillCase{Fill::Radial360, 0, 0.75f, {0.75f, 0.75f}, {0.75f, 0.25f}}));

TEST_F(RenderTest, TextAlignsWithinItsRect) {
  GameObject* canvas = AddCanvas();
  // The boxes follow from the rect: its centre is (540, 900), so centred text must lie in 300 to
  // 780 by 800 to 1000, and the corner cases get half the width and 200 px of height.
  struct Case {
    engine::Text::Alignment alignment;
    int x0, y0, x1, y1;  // where the text must be, within the rect (100, 400) 880 x 1000
  };
  const Case cases[] = {
      {engine::Text::Alignment::UpperLeft, 100, 1200, 540, 1400},
      {engine::Text::Alignment::LowerRight, 540, 400, 980, 600},
      {engine::Text::Alignment::MiddleCenter, 300, 800, 780, 1000},
  };
  auto* text = AddElement(canvas, "Label", 100, 400, 880, 1000)->AddComponent<engine::Text>();
  text->SetText("Mid");
  text->SetFontSize(100);
  for (const Case& c : cases) {
    text->SetAlignment(c.alignment);
    auto picture = Shoot("text");
    int inside = picture->CountBright(c.x0, c.y0, c.x1, c.y1);
    int all = picture->CountBright(0, 0, 1080, 1920);
    // Needed beside the equality below, which would also hold with no text at all, 0 against 0.
    EXPECT_GT(inside, 500) << static_cast<int>(c.alignment);
    EXPECT_EQ(inside, all) << static_cast<int>(c.alignment);
  }
}

TEST_F(RenderTest, LongTextWrapsWithinTheRectWidth) {
  GameObject* canvas = AddCanvas();
  auto* text = AddElement(canvas, "Label", 200, 200, 400, 1200)->AddComponent<engine::Text>();
  text->SetText("one two three four five six seven eight");
  text->SetFontSize(60);
  text->SetAlignment(engine::Text::Alignment::UpperLeft);
  auto picture = Shoot("wrap");
  int all = picture->CountBright(0, 0, 1080, 1920);
  EXPECT_GT(all, 2000);
  // The column is as wide as the rect, so a bright pixel missing here belongs to a line that ran
  // past the left or right side.
  EXPECT_EQ(picture->CountBright(200, 0, 600, 1920), all);
  // The rect's top is at 1400 and the font size is 60, so a single line would end well above this
  // band, which starts 150 px further down.
  EXPECT_GT(picture->CountBright(200, 1100, 600, 1250), 0);  // a lower line exists
}

TEST_F(RenderTest, HeadlessDrawsOnlyRequestedFramesAndReusesRasters) {
  AddCamera();
  AddSprite("Test Circle", {0, 0, 0});
  GameObject* canvas = AddCanvas();
  auto* text = AddElement(canvas, "Label", 0, 0, 500, 200)->AddComponent<engine::Text>();
  text->SetText("cached");
  // These frames have no screenshot asked for, so nothing is drawn and no raster is made.
  for (int i = 0; i < 5; ++i) engine.Step(10000);
  EXPECT_EQ(renderer.spriteRasterCount(), 0u);
  EXPECT_EQ(renderer.textRasterCount(), 0u);

  Shoot("cache-1");
  EXPECT_EQ(renderer.spriteRasterCount(), 1u);
  EXPECT_EQ(renderer.textRasterCount(), 1u);
  Shoot("cache-2");
  // The counters tell how many rasters were made so far, so an unchanged value means that the
  // second shot reused them. A new text makes a second one.
  EXPECT_EQ(renderer.spriteRasterCount(), 1u);
  EXPECT_EQ(renderer.textRasterCount(), 1u);
  text->SetText("changed");
  Shoot("cache-3");
  EXPECT_EQ(renderer.textRasterCount(), 2u);

  // A request for a frame already past never fires, and drawing nothing leaves nothing pending.
  std::string late = folder + "/late.png";
  std::filesystem::remove(late);
  // Eight frames have run by now, five plain steps and three shots, so frame 0 is long past.
  surface.RequestScreenshot(0, late);
  engine.Step(10000);
  EXPECT_FALSE(std::filesystem::exists(late));
  EXPECT_FALSE(surface.screenshotPending());
}

TEST_F(RenderTest, ScreenshotToAnUnwritablePathIsReported) {
  // The surface does not create missing folders: the write fails, the step still returns and the
  // path is kept in failedPaths().
  std::string path = folder + "/no-such-folder/shot.png";
  surface.RequestScreenshot(engine.time().frameCount(), path);
  engine.Step(10000);
  ASSERT_EQ(surface.failedPaths().size(), 1u);
  EXPECT_EQ(surface.failedPaths()[0], path);
}

// The window backend on SDL's dummy video driver: no display needed.
TEST(WindowTest, MouseAndKeysReachInputInDevicePixels) {
  // SDL reads this when its video part starts, so it must be set before the Window is built. The 1
  // overwrites a value already in the environment.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  engine::Log::SetStderr(false);
  engine::Engine engine;
  engine::Window window;
  ASSERT_TRUE(window.ok());
  engine::Input input;
  engine::Renderer renderer(window);
  engine.AddModule(&window);
  engine.AddModule(&input);
  engine.AddModule(&renderer);

  // The picture has twice the window's pixels each way and y is turned over: (100, 200) from the
  // top left becomes (200, 1920 - 400) from the bottom left.
  Vec2 mapped = window.WindowToDevice(100, 200);
  EXPECT_FLOAT_EQ(mapped.x, 200);
  EXPECT_FLOAT_EQ(mapped.y, 1920 - 400);

  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.state = SDL_PRESSED;
  down.button.x = 100;
  down.button.y = 200;
  // Events wait in SDL's queue until Step() collects them, so the press and the key both arrive in
  // the same frame.
  SDL_PushEvent(&down);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_LEFT;
  key.key.state = SDL_PRESSED;
  SDL_PushEvent(&key);
  engine.Step(10000);
  // The left mouse button counts as a touch. It must be checked right after this step, while its
  // phase is still Began.
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Began);
  EXPECT_FLOAT_EQ(input.GetTouch(0).position.x, 200);
  EXPECT_FLOAT_EQ(input.GetTouch(0).position.y, 1520);
  EXPECT_TRUE(input.GetKeyDown("left"));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  engine.Step(10000);
  // Quitting is a request the engine records; Step() itself returns as usual.
  EXPECT_TRUE(engine.quitRequested());
  engine::Log::SetStderr(true);
}

}  // namespace
