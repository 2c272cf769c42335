/*
 * Checks how the ground object adapts to a board: it sizes the camera, moves to the board's centre
 * and covers the board and a margin with pooled dots. The fixture wires a camera under a rig, a
 * follow component and a dot template to it. Each SetUpGround call replaces the previous layout,
 * so the tests call it repeatedly on one object and compare pool counts and cell positions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/level/CameraFollow.h"
#include "gameplay/level/GroundSetting.h"

using OstrevStudio::Scripts::GroundSetting;

namespace {

class GroundSettingTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  engine::GameObject* dot = nullptr;
  engine::Camera* camera = nullptr;
  GroundSetting* ground = nullptr;

  void SetUp() override {
    engine::GameObject* rig = engine.CreateObject("Rig");
    camera = engine.CreateObject("Camera", rig)->AddComponent<engine::Camera>();
    auto* follow = rig->AddComponent<CameraFollow>();
    follow->parent = rig->ref();
    dot = engine.CreateTemplate("Dot");
    dot->AddComponent<engine::SpriteRenderer>();
    ground = engine.CreateObject("Ground")->AddComponent<GroundSetting>();
    ground->cameraFollow = follow->ref<CameraFollow>();
    ground->dot = dot->ref();
  }
  // The cells of every spawned dot, and whether each is a root object.
  std::set<std::pair<int, int>> DotCells(bool* allRoots) {
    std::set<std::pair<int, int>> cells;
    *allRoots = true;
    for (const auto& o : engine.objects())
      if (o->name() == "Dot" && engine.pool().IsSpawned(o.get())) {
        // The pool check leaves out dots that are not in use, such as those freed when a smaller
        // board follows a larger one. The casts below drop fractions toward zero, so the cells are
        // exact only for dots at whole coordinates.
        engine::Vec3 p = o->transform().position();
        cells.emplace(static_cast<int>(p.x), static_cast<int>(p.y));
        if (o->parent()) *allRoots = false;
      }
    return cells;
  }
};

TEST_F(GroundSettingTest, SizesTheCameraByTheBoardWidth) {
  // The size is the width plus 1.5 but not below 10.5: width 9 gives exactly 10.5, 4 and 8 are
  // held at that floor, and 12 gives 13.5.
  const std::pair<int, float> cases[] = {{4, 10.5f}, {8, 10.5f}, {9, 10.5f}, {10, 11.5f}, {12, 13.5f}};
  for (auto [width, size] : cases) {
    ground->SetUpGround(width, 7);
    EXPECT_EQ(camera->orthographicSize(), size) << "width " << width;
  }
}

TEST_F(GroundSettingTest, MovesToTheBoardCentre) {
  ground->SetUpGround(9, 12);
  // Cells are centred on whole coordinates from 0, so the centre is (width - 1) / 2 and (height -
  // 1) / 2: 9 x 12 gives 4 and 5.5.
  EXPECT_EQ(ground->transform().position(), engine::Vec3(4, 5.5f, 0));
  ground->SetUpGround(4, 5);
  EXPECT_EQ(ground->transform().position(), engine::Vec3(1.5f, 2, 0));
}

TEST_F(GroundSettingTest, LaysADotOnEveryCellAroundTheBoardAndRecyclesThemNextTime) {
  ground->SetUpGround(9, 12);
  // The grid has height + 6 rows and width + 20 columns. For 9 x 12 that is x from -10 to 18 and y
  // from -3 to 14.
  EXPECT_EQ(engine.pool().CountSpawned(dot), 18 * 29);
  bool roots = false;
  std::set<std::pair<int, int>> cells = DotCells(&roots);
  EXPECT_TRUE(roots) << "dots have no parent";
  // The set merges equal cells, so matching the spawn count here means no two dots share a cell.
  EXPECT_EQ(cells.size(), 18u * 29u);
  EXPECT_TRUE(cells.count({-10, -3}));
  EXPECT_TRUE(cells.count({18, 14}));
  EXPECT_FALSE(cells.count({19, 14}));
  EXPECT_FALSE(cells.count({-10, -4}));

  ground->SetUpGround(4, 4);
  EXPECT_EQ(engine.pool().CountSpawned(dot), 10 * 24);
  EXPECT_EQ(engine.pool().CountFree(dot), 18 * 29 - 10 * 24) << "the last board's dots are reused";
  cells = DotCells(&roots);
  EXPECT_TRUE(cells.count({13, 6}));
  EXPECT_FALSE(cells.count({14, 6}));
}

TEST_F(GroundSettingTest, TheGridOfAnOversizedBoardStopsAtTheLargestOneAListMayHold) {
  // Bounds like width + 9 overflow 32 bits for the widest int; no board a level list may hold is
  // larger than 64 x 64, so neither is the grid.
  const std::pair<int, int> sizes[] = {{64, 64}, {65, 64}, {2147483647, 2147483647}, {2147483640, 3}};
  for (auto [width, height] : sizes) {
    ground->SetUpGround(width, height);
    const int columns = std::min(width, 64) + 20;
    const int rows = std::min(height, 64) + 6;
    EXPECT_EQ(engine.pool().CountSpawned(dot), columns * rows) << width << " x " << height;
    bool roots = false;
    std::set<std::pair<int, int>> cells = DotCells(&roots);
    // This is the far corner of the grid: with the width held at 64 there are 84 columns from -10,
    // so the last is 73, and 70 rows from -3 end at 66.
    EXPECT_TRUE(cells.count({columns - 11, rows - 4})) << width << " x " << height;
  }
}

TEST(GroundSettingAlone, WithoutARigOrDotItOnlyMoves) {
  engine::Engine engine;
  auto* ground = engine.CreateObject("Ground")->AddComponent<GroundSetting>();
  ground->SetUpGround(5, 7);
  EXPECT_EQ(ground->transform().position(), engine::Vec3(2, 3, 0));
  EXPECT_EQ(ground->camera(), nullptr);
}

}  // namespace
