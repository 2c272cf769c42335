#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

// Draws in software into a quarter-size surface of its own; counts the frames it was handed.
class SurfaceTarget : public engine::RenderTarget {
 public:
  explicit SurfaceTarget(bool maySkip) : maySkip_(maySkip) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 270, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  }
  SurfaceTarget(const SurfaceTarget&) = delete;
  SurfaceTarget& operator=(const SurfaceTarget&) = delete;
  ~SurfaceTarget() override {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }

  SDL_Renderer* BeginDraw(engine::Engine&) override { return renderer_; }
  bool MaySkipUnchangedFrame(engine::Engine&) override { return maySkip_; }
  void EndDraw(engine::Engine&) override {
    SDL_RenderPresent(renderer_);
    ++shown;
  }

  bool ok() const { return renderer_ != nullptr; }
  std::vector<uint8_t> Pixels() const {
    const auto* bytes = static_cast<const uint8_t*>(surface_->pixels);
    return {bytes, bytes + static_cast<size_t>(surface_->pitch) * static_cast<size_t>(surface_->h)};
  }

  int shown = 0;

 private:
  bool maySkip_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

// A small scene of every kind of drawing (sprites, a plain rect, a radial fill, a text), drawn each
// frame both into a target that may skip unchanged frames and into one that draws them all.
struct Scene {
  Scene() {
    engine.AddModule(&renderer);
    engine.AddModule(&referenceRenderer);
    GameObject* cam = engine.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    camera = cam->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(5);
    camera->SetBackgroundColor(Color::FromRgba8(32, 32, 32));
    ball = AddSprite({0, 0, 0}, 0);
    other = AddSprite({1, 1, 0}, 1);
    GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    panel = AddElement(canvas, 100, 100, 300, 200)->AddComponent<engine::Image>();
    panel->SetColor(Color(0, 0, 1));
    gauge = AddElement(canvas, 600, 100, 300, 300)->AddComponent<engine::Image>();
    gauge->SetColor(Color(0, 1, 0));
    gauge->SetFillMethod(engine::Image::FillMethod::Radial360);
    gauge->SetFillAmount(0.4f);
    label = AddElement(canvas, 100, 1500, 880, 200)->AddComponent<engine::Text>();
    label->SetText("SCORE 10");
    label->SetFontSize(120);
  }

  engine::SpriteRenderer* AddSprite(Vec3 position, int order) {
    GameObject* o = engine.CreateObject("Sprite");
    o->transform().SetPosition(position);
    auto* sr = o->AddComponent<engine::SpriteRenderer>();
    sr->SetSprite("Test Circle");
    sr->SetColor(Color(1, 0, 0));
    sr->SetSortingOrder(order);
    return sr;
  }
  GameObject* AddElement(GameObject* parent, float x, float y, float w, float h) {
    GameObject* o = engine.CreateObject("Element", parent);
    o->AddComponent<engine::RectTransform>()->Set({0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h});
    return o;
  }

  engine::Engine engine;
  SurfaceTarget window{true};
  SurfaceTarget reference{false};
  engine::Renderer renderer{window};
  engine::Renderer referenceRenderer{reference};
  engine::Camera* camera = nullptr;
  engine::SpriteRenderer* ball = nullptr;
  engine::SpriteRenderer* other = nullptr;
  engine::Image* panel = nullptr;
  engine::Image* gauge = nullptr;
  engine::Text* label = nullptr;
};

TEST(UnchangedFrameTest, IsNotDrawnAgainAndStaysOnScreen) {
  Scene scene;
  ASSERT_TRUE(scene.window.ok());
  scene.engine.Step(10000);
  EXPECT_EQ(scene.window.shown, 1);
  for (int i = 0; i < 5; ++i) scene.engine.Step(10000);
  EXPECT_EQ(scene.window.shown, 1);
  EXPECT_EQ(scene.renderer.framesDrawn(), 1u);
  // A target that does not allow it gets every frame, and both show the same picture.
  EXPECT_EQ(scene.reference.shown, 6);
  EXPECT_TRUE(scene.window.Pixels() == scene.reference.Pixels());
}

struct Change {
  std::string name;
  std::function<void(Scene&)> apply;
};

class ChangedFrameTest : public ::testing::TestWithParam<Change> {};

TEST_P(ChangedFrameTest, IsDrawnAsADrawingTargetShowsIt) {
  Scene scene;
  ASSERT_TRUE(scene.window.ok());
  scene.engine.Step(10000);
  scene.engine.Step(10000);
  ASSERT_EQ(scene.window.shown, 1);
  GetParam().apply(scene);
  scene.engine.Step(10000);
  EXPECT_EQ(scene.window.shown, 2);
  EXPECT_TRUE(scene.window.Pixels() == scene.reference.Pixels());
  // The changed frame is now the one on screen.
  scene.engine.Step(10000);
  EXPECT_EQ(scene.window.shown, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangedFrameTest,
    ::testing::Values(
        Change{"SpriteMovedByAFractionOfAPixel",
               [](Scene& s) { s.ball->transform().SetPosition({0.001f, 0, 0}); }},
        Change{"SpriteMoved", [](Scene& s) { s.ball->transform().SetPosition({-1, 0.5f, 0}); }},
        Change{"SpriteTurned", [](Scene& s) { s.other->transform().SetRotation(30); }},
        Change{"SpriteColour", [](Scene& s) { s.ball->SetColor(Color(1, 1, 0)); }},
        Change{"SpriteFaded", [](Scene& s) { s.ball->SetColor(Color(1, 0, 0, 0.5f)); }},
        Change{"SpriteOrder", [](Scene& s) { s.ball->SetSortingOrder(2); }},
        Change{"SpriteHidden", [](Scene& s) { s.other->gameObject()->SetActive(false); }},
        Change{"SpriteAdded", [](Scene& s) { s.AddSprite({-2, -2, 0}, 0); }},
        Change{"TextChanged", [](Scene& s) { s.label->SetText("SCORE 11"); }},
        Change{"TextColour", [](Scene& s) { s.label->SetColor(Color(1, 1, 0)); }},
        Change{"ImageColour", [](Scene& s) { s.panel->SetColor(Color(0, 1, 1)); }},
        Change{"FillAmount", [](Scene& s) { s.gauge->SetFillAmount(0.45f); }},
        Change{"Background", [](Scene& s) { s.camera->SetBackgroundColor(Color(0, 0, 0)); }}),
    [](const ::testing::TestParamInfo<Change>& info) { return info.param.name; });

// Two lists recorded alike compare equal; a change to any one argument of any call makes them differ.
// RecordFrame records one frame, with the change of that name (none: empty).
SDL_Texture* const kTexture = reinterpret_cast<SDL_Texture*>(0x1000);  // compared, never drawn
SDL_Texture* const kOtherTexture = reinterpret_cast<SDL_Texture*>(0x2000);

void RecordFrame(engine::DrawList& list, const std::string& change) {
  auto is = [&](const char* name) { return change == name; };
  list.Begin(is("OutputSize") ? 541 : 540, 960, is("Background") ? Color(0, 0, 0.1f) : Color(0, 0, 0));
  SDL_Rect src{0, 0, is("CopySrc") ? 9 : 8, 8};
  list.Copy(kTexture, &src, SDL_Rect{1, 2, 3, 4}, Color(1, 1, 1));
  list.CopyF(is("CopyFTexture") ? kOtherTexture : kTexture, SDL_FRect{1, 2, 3, is("CopyFHeight") ? 4.001f : 4},
             Color(1, 1, 1));
  SDL_FPoint pivot{is("Pivot") ? 2.5f : 2, 2};
  Color tint(is("Red") ? 0.5f : 1, is("Green") ? 0.5f : 1, is("Blue") ? 0.5f : 1, is("Alpha") ? 0.5f : 1);
  list.CopyEx(kTexture, nullptr, SDL_FRect{is("X") ? 10.5f : 10, 20, 30, 40}, is("Angle") ? 1 : 0,
              is("NoPivot") ? nullptr : &pivot, is("Flip") ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE, tint);
  std::vector<SDL_Vertex> vertices{{{0, 0}, {255, 255, 255, 255}, {0, 0}},
                                   {{9, 0}, {255, 255, 255, is("VertexAlpha") ? Uint8{254} : Uint8{255}}, {1, 0}},
                                   {{9, is("VertexPosition") ? 9.5f : 9}, {255, 255, 255, 255}, {1, 1}}};
  std::vector<int> indices{0, 1, is("Index") ? 0 : 2};
  list.Geometry(kTexture, vertices, indices);
  if (is("Extra")) list.CopyF(kTexture, SDL_FRect{0, 0, 1, 1}, Color(1, 1, 1));
}

class DrawListTest : public ::testing::TestWithParam<std::string> {};

TEST_P(DrawListTest, AnyChangedArgumentMakesTheFrameDiffer) {
  engine::DrawList shown, same, changed;
  RecordFrame(shown, "");
  RecordFrame(same, "");
  RecordFrame(changed, GetParam());
  EXPECT_TRUE(same == shown);
  EXPECT_FALSE(changed == shown);
}

INSTANTIATE_TEST_SUITE_P(Arguments, DrawListTest,
                         ::testing::Values("OutputSize", "Background", "CopySrc", "CopyFTexture", "CopyFHeight",
                                           "Pivot", "NoPivot", "Red", "Green", "Blue", "Alpha", "X", "Angle",
                                           "Flip", "VertexAlpha", "VertexPosition", "Index", "Extra"));

// The window on SDL's dummy video driver, on a simulated clock.
TEST(WindowRedrawTest, AWindowEventOrASecondOnScreenForcesARedraw) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  engine::Log::SetStderr(false);
  int64_t now = 0;
  engine::Engine engine;
  engine::Window window([&now] { return now; });
  ASSERT_TRUE(window.ok());
  engine::Renderer renderer(window);
  engine.AddModule(&window);
  engine.AddModule(&renderer);
  engine.CreateObject("Main Camera")->AddComponent<engine::Camera>();
  engine.Step(10000);
  engine.Step(10000);
  const uint64_t first = renderer.framesDrawn();
  engine.Step(10000);
  EXPECT_EQ(renderer.framesDrawn(), first);

  for (SDL_WindowEventID id : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED,
                               SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED}) {
    SCOPED_TRACE(static_cast<int>(id));
    const uint64_t before = renderer.framesDrawn();
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<uint8_t>(id);
    SDL_PushEvent(&event);
    engine.Step(10000);
    EXPECT_EQ(renderer.framesDrawn(), before + 1);
    engine.Step(10000);
    EXPECT_EQ(renderer.framesDrawn(), before + 1);
  }

  const uint64_t before = renderer.framesDrawn();
  now += engine::Window::kRedrawUs - 1;
  engine.Step(10000);
  EXPECT_EQ(renderer.framesDrawn(), before);
  now += 1;
  engine.Step(10000);
  EXPECT_EQ(renderer.framesDrawn(), before + 1);
  engine.Step(10000);
  EXPECT_EQ(renderer.framesDrawn(), before + 1);
  engine::Log::SetStderr(true);
}

}  // namespace
