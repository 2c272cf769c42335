#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/log/LogCapture.h"
#include "engine/physics/Physics.h"
#include "engine/pool/ObjectPool.h"
#include "foundation/audio/AudioManager.h"
#include "gameplay/entities/BaseBall.h"
#include "gameplay/entities/Coin.h"
#include "gameplay/entities/Enemy.h"
#include "gameplay/entities/MoveCodes.h"
#include "gameplay/entities/Player.h"
#include "gameplay/input/SwipeDetector.h"
#include "gameplay/models/LevelListJson.h"
#include "gameplay/models/Map.h"
#include "gameplay/templates/PieceTemplates.h"
#include "gameplay/templates/StageBuilder.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using OstrevStudio::Models::Map;
using OstrevStudio::Scripts::SwipeDetector;
using OstrevStudio::Scripts::Entities::BaseBall;
using OstrevStudio::Scripts::Entities::Coin;
using OstrevStudio::Scripts::Entities::CoinModel;
using OstrevStudio::Scripts::Entities::Enemy;
using OstrevStudio::Scripts::Entities::MoveCodes;
using OstrevStudio::Scripts::Entities::Player;

namespace {

constexpr int64_t kFrameUs = 10000;

struct Cell {
  int x, y;
};

// A stage record from cells.
struct StagePlan {
  int width = 5, height = 7;
  Cell player{0, 0};
  std::vector<Cell> targets{}, holes{}, obstacles{}, puzzles{};
  std::vector<CoinModel> coins{};

  Map ToMap() const {
    Map map;
    map.width = width;
    map.height = height;
    map.player.x = player.x;
    map.player.y = player.y;
    for (Cell c : targets) map.ballsTarget.push_back({{c.x, c.y}});
    auto fill = [](const std::vector<Cell>& cells, auto& list) {
      list.emplace();
      for (Cell c : cells) list->push_back({{c.x, c.y}});
    };
    fill(holes, map.holes);
    fill(obstacles, map.obstacles);
    fill(puzzles, map.puzzles);
    map.coins = coins;
    return map;
  }
};

class BallMovesTest : public ::testing::Test {
 protected:
  engine::Input input;  // outlives the engine it is registered with
  engine::Engine engine;
  engine::Physics physics;
  engine::LogCapture log;
  SwipeDetector* detector = nullptr;
  GameObject* board = nullptr;
  PieceTemplates templates;
  SpawnedStage stage;
  std::vector<std::string> events;  // the balls' reports, in order

  void SetUp() override {
    engine::Log::SetStderr(false);
    engine.AddModule(&input);
    engine.AddModule(&physics);
    engine.CreateObject("Audio")->AddComponent<AudioManager>();
    detector = engine.CreateObject("Swipe")->AddComponent<SwipeDetector>();
    board = engine.CreateObject("Container");
    templates = PieceTemplates::Build(engine, detector);
  }

  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Step(kFrameUs);
  }
  int64_t now() const { return engine.time().timeUs(); }

  // Spawns the stage and listens to every report of its balls.
  void Spawn(const StagePlan& plan) {
    events.clear();
    stage = StageBuilder::Spawn(engine, templates, plan.ToMap(), board);
    for (Enemy* enemy : stage.enemies)
      enemy->onDestroyEnemy.AddListener([this](BaseBall* b) { events.push_back("removed " + Name(b)); });
    Player* p = stage.player;
    p->onDestroyEnemy.AddListener([this](BaseBall*) { events.push_back("removed player"); });
    p->onMove.AddListener(
        [this](int code) { events.push_back(std::string("move ") + MoveCodes::Name(code)); });
    p->onReceiveCoin.AddListener([this](Coin* c) { events.push_back("coin " + std::to_string(c->coin)); });
    p->onReceivePuzzle.AddListener([this](GameObject* o) { events.push_back("puzzle at " + At(o)); });
  }
  std::string Name(BaseBall* ball) const {
    for (size_t i = 0; i < stage.enemies.size(); ++i)
      if (stage.enemies[i] == ball) return "target " + std::to_string(i);
    return "?";
  }
  static std::string At(GameObject* o) {
    Vec3 p = o->transform().position();
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
  }
  bool Spawned(const engine::Component* c) { return engine.pool().IsSpawned(c->gameObject()); }
  bool Spawned(const GameObject* o) { return engine.pool().IsSpawned(o); }

  // A finger going down mid-screen and, a frame later, moving by `travel`: the swipe fires in that
  // second frame. The finger is lifted in the frame after. Returns the time of the firing frame.
  int64_t Swipe(Vec2 travel) {
    const Vec2 start{540, 900};
    input.QueuePointer(0, engine::PointerAction::Down, start);
    Frame();
    input.QueuePointer(0, engine::PointerAction::Move, start + travel);
    input.QueuePointer(0, engine::PointerAction::Up, start + travel);
    Frame();
    return now();
  }
  int64_t SwipeUp() { return Swipe({0, 300}); }
  int64_t SwipeRight() { return Swipe({300, 0}); }
  int64_t SwipeToward(int code) {
    Vec3 d = MoveCodes::Direction(code);
    return Swipe({d.x * 300, d.y * 300});
  }
  // Frames until game time reaches `us`.
  void RunUntil(int64_t us) {
    while (now() < us) Frame();
  }
  // The fixture's sound manager has no clips, so each effect it is asked for is reported as missing.
  int Knocks() const {
    int n = 0;
    for (const std::string& line : log.lines())
      if (line.find("effect 10") != std::string::npos) ++n;
    return n;
  }
};

TEST_F(BallMovesTest, PlayerRollsToTheBallItMeetsWhichRollsOnAfterThreeTenthsAndLeavesTheBoard) {
  Spawn({.player = {2, 0}, .targets = {{2, 4}}});
  Enemy* target = stage.enemies[0];
  const int64_t t0 = SwipeUp();
  EXPECT_EQ(events, std::vector<std::string>{"move TOP"});
  EXPECT_EQ(Knocks(), 1);
  EXPECT_TRUE(stage.player->animator->IsTriggerSet("MoveVertical"));
  EXPECT_TRUE(stage.player->animator->GetBool("Move"));

  RunUntil(t0 + 290000);
  EXPECT_FALSE(target->isMoving);
  EXPECT_LT(stage.player->transform().position().y, 3.0f);
  Frame();  // t0 + 0.3 s: the player's tween ends and the push starts the target
  EXPECT_EQ(stage.player->transform().position(), Vec3(2, 3, 0));
  EXPECT_TRUE(target->isMoving);
  EXPECT_TRUE(log.Contains(" on delay new move"));
  EXPECT_TRUE(stage.player->animator->IsTriggerSet("Hit"));
  EXPECT_EQ(stage.player->animator->GetFloat("HitIndex"), 1.0f);
  EXPECT_FALSE(stage.player->animator->GetBool("Move"));

  Frame(60);
  EXPECT_EQ(events, (std::vector<std::string>{"move TOP", "removed target 0"}));
  EXPECT_FALSE(Spawned(target));
  EXPECT_TRUE(Spawned(stage.player));
  // The target left the board before its own push was due, so only the player's push ran.
  EXPECT_EQ(log.Count(" on delay new move"), 1);
  EXPECT_EQ(log.Count("target object is null"), 0);
}

TEST_F(BallMovesTest, TouchingBallIsPushedOnTheNextFrameWithoutTheMoveTrigger) {
  Spawn({.player = {2, 3}, .targets = {{2, 4}}});
  Enemy* target = stage.enemies[0];
  SwipeUp();
  EXPECT_EQ(events, std::vector<std::string>{"move TOP"});
  EXPECT_EQ(Knocks(), 1);
  EXPECT_FALSE(stage.player->animator->IsTriggerSet("MoveVertical"));
  EXPECT_FALSE(target->isMoving);
  Frame();
  EXPECT_TRUE(target->isMoving);
  EXPECT_EQ(stage.player->transform().position(), Vec3(2, 3, 0));
}

TEST_F(BallMovesTest, LineOfTouchingBallsPassesThePushOnFrameByFrameAndOnlyTheLastLeaves) {
  Spawn({.player = {2, 0}, .targets = {{2, 1}, {2, 2}, {2, 3}}});
  SwipeUp();
  for (size_t link = 0; link < 3; ++link) {
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(stage.enemies[i]->isMoving, i < link) << "link " << link;
    Frame();
  }
  for (Enemy* e : stage.enemies) EXPECT_TRUE(e->isMoving);
  Frame(80);
  EXPECT_EQ(events, (std::vector<std::string>{"move TOP", "removed target 2"}));
  EXPECT_EQ(stage.enemies[0]->transform().position(), Vec3(2, 1, 0));
  EXPECT_EQ(stage.enemies[1]->transform().position(), Vec3(2, 2, 0));
  EXPECT_TRUE(Spawned(stage.enemies[0]) && Spawned(stage.enemies[1]));
}

TEST_F(BallMovesTest, BallStopsAtTheHoleEdgeAndFallsIn) {
  Spawn({.player = {2, 0}, .targets = {{2, 1}}, .holes = {{2, 4}}});
  GameObject* hole = stage.holes[0];
  SwipeUp();
  Frame(80);
  EXPECT_EQ(events, (std::vector<std::string>{"move TOP", "removed target 0"}));
  EXPECT_TRUE(Spawned(hole));
  EXPECT_EQ(hole->transform().position(), Vec3(2, 4, 0));
  // The hole has no body; the ray still names it, so no push was aimed at nothing.
  EXPECT_EQ(log.Count("target object is null"), 0);

  SwipeUp();  // the player follows into the same hole
  Frame(60);
  EXPECT_EQ(events.back(), "removed player");
  EXPECT_FALSE(Spawned(stage.player));
  EXPECT_TRUE(Spawned(hole));
}

TEST_F(BallMovesTest, BallStopsNextToAnObstacleAndPushesNothing) {
  Spawn({.player = {2, 0}, .obstacles = {{2, 4}}});
  SwipeUp();
  Frame(60);
  EXPECT_EQ(stage.player->transform().position(), Vec3(2, 3, 0));
  EXPECT_TRUE(Spawned(stage.player));
  EXPECT_EQ(stage.obstacles[0]->transform().position(), Vec3(2, 4, 0));
  EXPECT_EQ(log.Count("target object is null"), 1);
  EXPECT_EQ(events, std::vector<std::string>{"move TOP"});
}

TEST_F(BallMovesTest, PlayerPicksUpCoinsAndPuzzlePiecesInTheOrderTouched) {
  struct Case {
    int code;
    Cell player, obstacle;
    std::vector<std::string> expected;
  };
  for (const Case& c : {Case{MoveCodes::Right, {0, 0}, {6, 0}, {"move RIGHT", "coin 5", "puzzle at 4,0"}},
                        Case{MoveCodes::Left, {6, 0}, {0, 0}, {"move LEFT", "puzzle at 4,0", "coin 5"}}}) {
    Spawn({.width = 7,
           .height = 3,
           .player = c.player,
           .obstacles = {c.obstacle},
           .puzzles = {{4, 0}},
           .coins = {CoinModel{{2, 0}, 5}}});
    SwipeToward(c.code);
    Frame(60);
    EXPECT_EQ(events, c.expected) << MoveCodes::Name(c.code);
    EXPECT_FALSE(Spawned(stage.coins[0]));
    EXPECT_FALSE(Spawned(stage.puzzles[0]));
    StageBuilder::Clear(engine, stage);
  }
}

TEST_F(BallMovesTest, TargetBallAndNeighbouringRowsLeavePickupsAndHolesAlone) {
  // The target rolls over a coin and a puzzle piece; the player rolls past a coin, a puzzle piece and a
  // hole in the next row and stops a cell short of an obstacle... and of nothing else.
  Spawn({.width = 7,
         .height = 7,
         .player = {0, 0},
         .targets = {{0, 1}},
         .holes = {{3, 1}},
         .obstacles = {{6, 0}},
         .puzzles = {{0, 4}, {2, 1}},
         .coins = {CoinModel{{0, 3}, 5}, CoinModel{{4, 1}, 2}}});
  SwipeUp();
  Frame(80);
  SwipeRight();
  Frame(80);
  EXPECT_EQ(events, (std::vector<std::string>{"move TOP", "removed target 0", "move RIGHT"}));
  EXPECT_EQ(stage.player->transform().position(), Vec3(5, 0, 0));
  for (Coin* coin : stage.coins) EXPECT_TRUE(Spawned(coin));
  for (GameObject* piece : stage.puzzles) EXPECT_TRUE(Spawned(piece));
}

TEST_F(BallMovesTest, PlayerIgnoresSwipesUntilFifteenHundredthsAfterItsMoveEnds) {
  Spawn({.width = 7, .height = 7, .player = {0, 0}, .obstacles = {{0, 6}, {6, 5}}});
  const int64_t t0 = SwipeUp();
  // Swipes that fire during the tween and during the settling time report nothing and make no sound.
  RunUntil(t0 + 150000);
  SwipeRight();
  RunUntil(t0 + 400000);
  SwipeRight();
  EXPECT_EQ(events, std::vector<std::string>{"move TOP"});
  EXPECT_EQ(Knocks(), 1);

  RunUntil(t0 + 440000);
  EXPECT_TRUE(stage.player->isMoving);
  RunUntil(t0 + 450000);
  EXPECT_FALSE(stage.player->isMoving);
  SwipeRight();
  EXPECT_EQ(events, (std::vector<std::string>{"move TOP", "move RIGHT"}));
  EXPECT_EQ(Knocks(), 2);
  Frame(60);
  EXPECT_EQ(stage.player->transform().position(), Vec3(5, 5, 0));
}

struct Board {
  int width, height;
};
void PrintTo(const Board& b, std::ostream* os) { *os << b.width << " x " << b.height; }

// Every board cell stays on the board; every ball that rolls off any side is removed.
class RemovalTest : public BallMovesTest, public ::testing::WithParamInterface<Board> {};

TEST_P(RemovalTest, NoBallOnTheBoardIsRemovedAndEveryBallRollingOffIs) {
  const Board b = GetParam();
  StagePlan all{.width = b.width, .height = b.height, .player = {0, 0}};
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x)
      if (x || y) all.targets.push_back({x, y});
  Spawn(all);
  Frame(5);
  EXPECT_TRUE(events.empty());
  StageBuilder::Clear(engine, stage);

  // Alone on the board, a ball rolls off from any cell in any direction.
  struct Exit {
    int code;
    Cell from;
  };
  std::vector<Exit> exits;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x)
      for (int code = MoveCodes::Right; code <= MoveCodes::Down; ++code) exits.push_back({code, {x, y}});
  for (const Exit& e : exits) {
    Spawn({.width = b.width, .height = b.height, .player = e.from});
    SwipeToward(e.code);
    Frame(40);
    EXPECT_EQ(events,
              (std::vector<std::string>{std::string("move ") + MoveCodes::Name(e.code), "removed player"}))
        << MoveCodes::Name(e.code) << " from " << e.from.x << "," << e.from.y;
    StageBuilder::Clear(engine, stage);
  }
}

INSTANTIATE_TEST_SUITE_P(Boards, RemovalTest,
                         ::testing::Values(Board{5, 7}, Board{4, 4}, Board{7, 5}, Board{4, 30}, Board{25, 5},
                                           Board{64, 3}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST_F(BallMovesTest, RowThirteenOfAFourWideBoardIsOffOnlyWhenTheBoardIsShorter) {
  Spawn({.width = 4, .height = 4, .player = {0, 0}, .targets = {{1, 13}}});
  Frame();
  EXPECT_EQ(events, std::vector<std::string>{"removed target 0"});
  StageBuilder::Clear(engine, stage);

  Spawn({.width = 4, .height = 14, .player = {0, 0}, .targets = {{1, 13}}});
  Frame(5);
  EXPECT_TRUE(events.empty());
}

TEST_F(BallMovesTest, BallPooledMidMoveComesBackStill) {
  Spawn({.player = {2, 0}, .targets = {{2, 4}}});
  GameObject* playerObject = stage.player->gameObject();
  GameObject* targetObject = stage.enemies[0]->gameObject();
  const int64_t t0 = SwipeUp();
  RunUntil(t0 + 300000);  // the player has just stopped; the target has just started
  ASSERT_TRUE(stage.player->isMoving);
  ASSERT_TRUE(stage.enemies[0]->isMoving);
  StageBuilder::Clear(engine, stage);

  Spawn({.player = {2, 0}, .targets = {{2, 4}}});
  ASSERT_EQ(stage.player->gameObject(), playerObject);
  ASSERT_EQ(stage.enemies[0]->gameObject(), targetObject);
  EXPECT_FALSE(stage.player->isMoving);
  EXPECT_FALSE(stage.enemies[0]->isMoving);
  EXPECT_FALSE(stage.player->animator->GetBool("Move"));
  Frame(60);
  EXPECT_EQ(targetObject->transform().position(), Vec3(2, 4, 0));
  EXPECT_EQ(playerObject->transform().position(), Vec3(2, 0, 0));
  EXPECT_TRUE(events.empty());

  // The respawned stage plays as new, with only the new subscribers hearing of it.
  SwipeUp();
  Frame(80);
  EXPECT_EQ(events, (std::vector<std::string>{"move TOP", "removed target 0"}));
}

TEST_F(BallMovesTest, PushAimedAtABallThatWasPooledAndSpawnedAgainIsDropped) {
  Spawn({.player = {2, 0}, .targets = {{2, 4}}});
  Enemy* target = stage.enemies[0];
  const int64_t t0 = SwipeUp();
  RunUntil(t0 + 200000);
  // The target leaves and comes back elsewhere before the push is due.
  engine.pool().Recycle(target->gameObject());
  GameObject* again = engine.pool().Spawn(templates.enemy, board, {0, 6, 0});
  ASSERT_EQ(again, target->gameObject());
  target->groundWidth = 5;
  target->groundHeight = 7;
  RunUntil(t0 + 400000);
  EXPECT_FALSE(target->isMoving);
}

TEST(BallBounds, EveryCellOfAnyBoardIsOnIt) {
  // Every board a level list may hold, up to 64 x 64: wide boards keep their outer columns as tall
  // ones keep their outer rows.
  constexpr int kSide = OstrevStudio::Models::LevelListJson::kMaxBoardSide;
  for (int w = 1; w <= kSide; ++w)
    for (int h = 1; h <= kSide; ++h)
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          ASSERT_FALSE(BaseBall::IsOffBoard(static_cast<float>(x), static_cast<float>(y),
                                            static_cast<float>(w), static_cast<float>(h)))
              << w << "x" << h << " at " << x << "," << y;
}

}  // namespace
