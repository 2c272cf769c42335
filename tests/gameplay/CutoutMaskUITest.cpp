/*
 * Renders a red shade over a black background without a window, saves the frame as a PNG and
 * probes single pixels to see where the shade was cut out. A test builds a mask with shapes and a
 * shade as its children, Capture() steps the engine once to write the picture, and Shot reads it
 * back. A red pixel means shade and any other a hole.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessSurface.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/tutorial/CutoutMaskUI.h"

using engine::Color;
using engine::GameObject;

namespace {

constexpr const char* kCircle = "Cutout Test Circle";

// A screenshot read back in device pixels (origin bottom left, y up): whether a pixel is the shade's red.
class Shot {
 public:
  explicit Shot(const std::string& path) {
    if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
      // The conversion makes a new surface with 32 bits a pixel, which Red() depends on; the
      // loaded one is freed separately. If loading fails, surface_ stays null and ok() reports it.
      surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~Shot() {
    if (surface_) SDL_FreeSurface(surface_);
  }
  // The surface is owned, so a copy would free it a second time.
  Shot(const Shot&) = delete;
  Shot& operator=(const Shot&) = delete;
  bool ok() const { return surface_ != nullptr; }
  // Needs ok() to be true and a point inside the picture, as neither is checked here.
  bool Red(int x, int y) const {
    // Surface rows are stored from the top down, so y 0 is read from row h - 1. The pitch is in
    // bytes, hence the step through uint8_t before the cast to pixels.
    auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                                  (surface_->h - 1 - y) * surface_->pitch);
    uint8_t r, g, b;
    SDL_GetRGB(row[x], surface_->format, &r, &g, &b);
    // The limits are loose so that slight colour differences still count as red.
    return r > 200 && g < 60 && b < 60;
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

class CutoutMaskUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderr(false);
    engine::SpriteLibrary& library = engine::SpriteLibrary::Default();
    // The default library is shared by the tests of the process, so the circle is added only by
    // the first one that needs it.
    if (!library.Find(kCircle))
      library.Parse(std::string(R"({"sprites": [{"name": ")") + kCircle + R"(", "shape": "circle"}]})",
                    "test");
    engine.AddModule(&renderer);
    std::filesystem::create_directories(folder);
    GameObject* cameraObject = engine.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    // Black is what shows through a hole, and Red() tells it clearly from the shade.
    cameraObject->AddComponent<engine::Camera>()->SetBackgroundColor(Color::Black());
    canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
  }
  void TearDown() override {
    // The renderer is declared after the engine and so destroyed before it; it has to be taken out
    // while both are alive.
    engine.RemoveModule(&renderer);
    std::filesystem::remove_all(folder);
    engine::Log::SetStderr(true);
  }

  // A shape of the mask at (x, y) with size (w, h), bottom-left anchored.
  engine::Image* Shape(GameObject* mask, float x, float y, float w, float h, const std::string& sprite = "") {
    GameObject* o = engine.CreateObject("Shape", mask);
    o->AddComponent<engine::RectTransform>()->Set({0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h});
    auto* image = o->AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->SetColor(Color::Clear());  // an invisible shape marks the place only
    return image;
  }
  CutoutMaskUI* Shade(GameObject* mask) {
    GameObject* o = engine.CreateObject("Shade", mask);
    // Anchors in opposite corners with no extra size stretch the shade over the whole mask.
    o->AddComponent<engine::RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* shade = o->AddComponent<CutoutMaskUI>();
    shade->SetColor(Color(1, 0, 0));
    return shade;
  }
  GameObject* Mask() {
    GameObject* mask = engine.CreateObject("Mask", canvas);
    mask->AddComponent<engine::RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    return mask;
  }
  std::string Capture(const std::string& name) {
    std::string path = folder + "/" + name + ".png";
    // The request has to come before the step, since that step draws the frame to be saved.
    surface.RequestScreenshot(engine.time().frameCount(), path);
    engine.Step(10000);
    return path;
  }

  // The process id keeps test processes running side by side from deleting each other's pictures.
  std::string folder = std::string(KNOCKROLL_BINARY_DIR) + "/cutout-test-" + std::to_string(::getpid());
  engine::Engine engine;
  engine::HeadlessSurface surface;
  // Built from the surface, which must therefore be declared before it.
  engine::Renderer renderer{surface};
  GameObject* canvas = nullptr;
};

TEST_F(CutoutMaskUITest, TheShadeCoversEverythingButItsMasksShapes) {
  GameObject* mask = Mask();
  Shape(mask, 100, 200, 300, 400);            // a rectangle hole
  Shape(mask, 540, 1200, 400, 400, kCircle);  // a circle hole, centre (740, 1400), radius 200
  Shade(mask);

  Shot shot(Capture("holes"));
  ASSERT_TRUE(shot.ok());
  EXPECT_TRUE(shot.Red(50, 50));
  EXPECT_TRUE(shot.Red(1000, 1800));
  EXPECT_TRUE(shot.Red(540, 900)) << "between the holes";

  // The rectangle spans x 100 to 400 and y 200 to 600; these probes lie 5 pixels to either side of
  // its edges.
  EXPECT_FALSE(shot.Red(105, 205)) << "inside the rectangle, near its corner";
  EXPECT_FALSE(shot.Red(395, 595));
  EXPECT_TRUE(shot.Red(95, 400)) << "just left of the rectangle";
  EXPECT_TRUE(shot.Red(250, 605)) << "just above it";

  EXPECT_FALSE(shot.Red(740, 1400)) << "the circle's centre";
  EXPECT_FALSE(shot.Red(740 + 190, 1400));
  EXPECT_FALSE(shot.Red(740, 1400 - 190));
  // The circle's bounding square's corner lies outside the circle: the shade is drawn there.
  EXPECT_TRUE(shot.Red(740 + 170, 1400 + 170));
  // 195 pixels from the centre on both axes is about 276 away, beyond the radius of 200 but still
  // inside the bounding square.
  EXPECT_TRUE(shot.Red(545, 1205));

  // The pieces beside the holes join without a gap, row after row.
  int gaps = 0;
  // The columns x 50, 520 and 1060 pass left of, between and right of both holes, so they must be
  // red in each of the 1920 rows.
  for (int y = 0; y < 1920; ++y) gaps += !shot.Red(50, y) + !shot.Red(1060, y) + !shot.Red(520, y);
  EXPECT_EQ(gaps, 0);
}

TEST_F(CutoutMaskUITest, WithoutShapesTheShadeIsWholeAndAShapeAddedLaterCutsOnceGathered) {
  GameObject* mask = Mask();
  CutoutMaskUI* shade = Shade(mask);
  {
    Shot shot(Capture("whole"));
    ASSERT_TRUE(shot.ok());
    EXPECT_TRUE(shot.Red(540, 960));
  }
  Shape(mask, 440, 860, 200, 200);
  // The shade already exists when this shape is added, so it has to gather its mask's shapes
  // again.
  shade->RefreshMask();
  Shot shot(Capture("later"));
  ASSERT_TRUE(shot.ok());
  EXPECT_FALSE(shot.Red(540, 960));
  // The new hole ends at y 1060, so 40 pixels above it the shade must remain.
  EXPECT_TRUE(shot.Red(540, 1100));
}

}  // namespace
