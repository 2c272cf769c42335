/*
 * Checks that the board stands out from the view around it, once in rendered pictures and once in
 * the skin data. The parameterised test finds a built-in level of the wanted size, draws one frame
 * of the main scene to a file and compares sampled points. The skin test needs no scene and
 * compares the theme colours with the background colour. Both measure with Lightness and ask for a
 * margin of 20 on its scale of 0 to 255.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/scenes/ui/Palette.h"
#include "engine/math/Rect.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/RectTransform.h"
#include "foundation/widgets/AnimatedButton.h"
#include "gameplay/hud/UIGamePlay.h"
#include "gameplay/models/LevelListJson.h"
#include "engine/support/Picture.h"
#include "support/MainSceneWorld.h"

using app_test::MainSceneWorld;
using engine::Vec2;
using engine::Vec3;
using engine_test::Picture;
using engine_test::Rgb;

namespace {

// The Rec. 709 weights, which add up to 1, so white (255, 255, 255) gives 255.
float Lightness(Rgb p) { return 0.2126f * p.r + 0.7152f * p.g + 0.0722f * p.b; }
// Channels run from 0 to 1 here; the factor 255 puts the result on the same scale as the overload
// above.
float Lightness(engine::Color c) { return 255 * (0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b); }

// The first built-in level whose first stage has the given size.
std::optional<int> LevelOfSize(int width, int height) {
  // A text that cannot be loaded becomes an empty one, and a list that cannot be read ends as no
  // level, which the test reports.
  auto levels = OstrevStudio::Models::LevelListJson::Read(engine::Assets::LoadText("Levels/levels").value_or(""));
  if (!levels) return std::nullopt;
  for (size_t i = 0; i < levels->size(); ++i)
    if ((*levels)[i].maps.front().width == width && (*levels)[i].maps.front().height == height)
      return static_cast<int>(i);
  return std::nullopt;
}

struct BoardSize {
  int width, height;
};

class BoardLookTest : public ::testing::TestWithParam<BoardSize> {
 protected:
  // Also runs after a failed ASSERT; remove_all accepts a folder that was never created.
  void TearDown() override { std::filesystem::remove_all(folder); }
  // The process id keeps test processes running at the same time out of each other's folder.
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("knockroll-board-" + std::to_string(::getpid()));
};

TEST_P(BoardLookTest, TheBoardsCellsStandApartFromTheDotsAroundIt) {
  const BoardSize size = GetParam();
  const std::optional<int> level = LevelOfSize(size.width, size.height);
  ASSERT_TRUE(level) << "a shipped level of " << size.width << " x " << size.height;
  MainSceneWorld world(*level, false);
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "board.png").string();
  // Has to be requested before the step, for the frame number that the step is about to draw.
  world.surface.RequestScreenshot(world.eng.time().frameCount(), path);
  world.Steps(1);
  Picture picture(path);
  ASSERT_TRUE(picture.ok());

  // Cell corners hold no dot and no piece: inside the board, and one and a half cells beyond its sides.
  auto sample = [&](float x, float y) { return Lightness(picture.At(MainSceneWorld::OnScreen({x, y, 0}).x,
                                                                   MainSceneWorld::OnScreen({x, y, 0}).y)); };
  // Both start at the opposite extreme so that the first sample replaces them. The darkest inside
  // point is then held against the lightest outside one, so a single bad spot fails the test.
  float inside = 255, outside = 0;
  // Cells are centred on whole coordinates, so their shared corners lie at halves: a 4 x 4 board
  // has nine, from 0.5 to 2.5 each way.
  for (int y = 0; y + 1 < size.height; ++y)
    for (int x = 0; x + 1 < size.width; ++x) inside = std::min(inside, sample(x + 0.5f, y + 0.5f));
  for (int y = -1; y <= size.height; ++y) {
    outside = std::max(outside, sample(-1.5f, y + 0.5f));
    outside = std::max(outside, sample(size.width + 0.5f, y + 0.5f));
  }
  for (int x = -1; x <= size.width; ++x) outside = std::max(outside, sample(x + 0.5f, -1.5f));
  EXPECT_GE(inside - outside, 20) << "the darkest cell corner against the lightest point outside";

  // The cells' edges on screen, and no shown HUD button on them.
  const Vec2 low = MainSceneWorld::OnScreen({-0.5f, -0.5f, 0});
  // Half a cell past the last centre: for width 4 the cells span -0.5 to 3.5.
  const Vec2 high = MainSceneWorld::OnScreen({size.width - 0.5f, size.height - 0.5f, 0});
  const engine::Rect cells{low.x, low.y, high.x - low.x, high.y - low.y};
  // Three pixels left of the edge it must already be dark, so a soft fade would fail.
  EXPECT_GE(inside - Lightness(picture.At(low.x - 3, low.y + 10)), 20) << "the edge is sharp";
  auto* hud = world.eng.FindObjectOfType<UIGamePlay>();
  ASSERT_NE(hud, nullptr);
  for (AnimatedButton* button : hud->gameObject()->GetComponentsInChildren<AnimatedButton>()) {
    const engine::Rect r = button->gameObject()->GetComponent<engine::RectTransform>()->WorldRect();
    // Strict comparisons, so a button that merely touches the board's edge does not count.
    const bool overlap = r.xMin() < cells.xMax() && cells.xMin() < r.xMax() && r.yMin() < cells.yMax() &&
                         cells.yMin() < r.yMax();
    EXPECT_FALSE(overlap) << button->gameObject()->name() << " sits on the board's cells";
  }
}

// The smallest, and the tallest and widest, of the shipped boards.
INSTANTIATE_TEST_SUITE_P(ShippedSizes, BoardLookTest, ::testing::Values(BoardSize{4, 4}, BoardSize{9, 12}));

TEST(BoardSkinTest, EveryBoardThemeIsPlainlyLighterThanTheViewAroundIt) {
  engine::SpriteLibrary library;
  ASSERT_TRUE(library.Load("sprites/skins.json"));
  int themes = 0;
  // Stops at the first number without a sprite, so a gap in the numbering ends the count early and
  // fails the check for ten below.
  for (int n = 0; const engine::Sprite* map = library.Find("Map " + std::to_string(n)); ++n, ++themes) {
    const engine::Color darkest = map->fill2.value_or(map->fill);
    EXPECT_GE(Lightness(darkest) - Lightness(Palette::kBoardBackground), 20) << map->name;
  }
  EXPECT_EQ(themes, 10);
}

}  // namespace
