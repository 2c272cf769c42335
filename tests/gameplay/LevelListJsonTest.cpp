/*
 * Checks how a level list is read from JSON text and written back. Reading goes by member name,
 * fills in defaults for absent optional members and ignores unknown ones, but a single fault
 * rejects the whole list and leaves one log line. WriteMap and ReadMap do the same for one stage,
 * the copy handed to the solver. Round trips through both pairs, a table of faulty texts and a
 * table of sizes around the limits cover the rules.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/json/JsonFields.h"
#include "engine/log/LogCapture.h"
#include "gameplay/models/Level.h"
#include "gameplay/models/LevelListJson.h"
#include "gameplay/models/Map.h"
#include "support/LargeStages.h"

using OstrevStudio::Models::Level;
using OstrevStudio::Models::LevelListJson;
using OstrevStudio::Models::Map;

namespace {

// Two levels: the first with every member, pieces of every kind and a portal; the second as short as
// the format allows.
const char* kFullList = R"([
  {"maps": [
     {"width": 5, "height": 7, "ballsTarget": [{"x": 2, "y": 4}, {"x": 0, "y": 6}],
      "player": {"x": 2, "y": 0}, "obstacles": [{"x": 4, "y": 4}], "holes": [{"x": 1, "y": 1}],
      "coins": [{"x": 3, "y": 3, "coin": 5}],
      "portals": [{"first": {"x": 0.5, "y": 1.25}, "second": {"x": 3.0, "y": 4.0}}],
      "puzzles": [{"x": 4, "y": 0}]},
     {"width": 4, "height": 4, "ballsTarget": [], "player": {"x": 0, "y": 0}}],
   "coin": 20, "position": 3, "name": "First", "description": "warm-up"},
  {"maps": [{"player": {"y": 1, "x": 2}, "ballsTarget": [{"x": 2, "y": 3}], "height": 4, "width": 4}]}
])";

class LevelListJsonTest : public ::testing::Test {
 protected:
  // Collects log lines from its construction on, so a test can show that a text was read without
  // complaint.
  engine::LogCapture log;
};

TEST_F(LevelListJsonTest, ReadsMembersByNameWithDefaultsForAbsentOnes) {
  auto levels = LevelListJson::Read(kFullList);
  ASSERT_TRUE(levels);
  ASSERT_EQ(levels->size(), 2u);

  const Level& first = (*levels)[0];
  EXPECT_EQ(first.coin, 20);
  EXPECT_EQ(first.name, "First");
  ASSERT_EQ(first.maps.size(), 2u);
  const Map& stage = first.maps[0];
  EXPECT_EQ(stage.width, 5);
  EXPECT_EQ(stage.height, 7);
  ASSERT_EQ(stage.ballsTarget.size(), 2u);
  EXPECT_EQ(stage.ballsTarget[1].x, 0);
  EXPECT_EQ(stage.ballsTarget[1].y, 6);
  ASSERT_TRUE(stage.coins);
  EXPECT_EQ((*stage.coins)[0].coin, 5);
  ASSERT_TRUE(stage.portals);
  ASSERT_TRUE((*stage.portals)[0].first);
  EXPECT_EQ((*stage.portals)[0].first->y, 1.25f);

  // The stage without optional lists has none of them.
  const Map& bare = first.maps[1];
  // An absent list stays distinct from an empty one: the optional members hold no value, while the
  // required ballsTarget is present with no entries.
  EXPECT_FALSE(bare.obstacles || bare.holes || bare.coins || bare.portals || bare.puzzles);
  EXPECT_TRUE(bare.ballsTarget.empty());

  // Members in any order; absent bonus and texts keep their defaults.
  const Level& second = (*levels)[1];
  EXPECT_EQ(second.coin, 0);
  EXPECT_EQ(second.position, 0);
  EXPECT_FALSE(second.name);
  EXPECT_FALSE(second.description);
  // The text gives this player's y before its x, so reading by position would yield (1, 2) instead
  // of (2, 1).
  EXPECT_EQ(second.maps[0].player.x, 2);
  EXPECT_EQ(second.maps[0].player.y, 1);
}

// Unknown members are placed in the level, the stage, a target and the player, because these are
// separate records and all four must skip them silently.
TEST_F(LevelListJsonTest, IgnoresMembersTheRecordsDoNotHave) {
  auto levels = LevelListJson::Read(R"([{"extra": [1, 2], "maps": [{"width": 3, "height": 3, "theme": "x",
      "ballsTarget": [{"x": 1, "y": 1, "kind": "big"}], "player": {"x": 0, "y": 0, "speed": 2}}]}])");
  ASSERT_TRUE(levels);
  EXPECT_EQ((*levels)[0].maps[0].ballsTarget[0].x, 1);
  EXPECT_TRUE(log.lines().empty());
}

// For optional members null means the same as leaving them out. That lets the writer's output,
// which spells absent lists as null, be read back. For maps, ballsTarget or player, null is a
// fault instead.
TEST_F(LevelListJsonTest, NullOptionalListsReadAsNone) {
  auto levels = LevelListJson::Read(R"([{"maps": [{"width": 3, "height": 3, "ballsTarget": [],
      "player": {"x": 0, "y": 0}, "obstacles": null, "holes": null, "coins": null, "portals": null,
      "puzzles": null}], "name": null}])");
  ASSERT_TRUE(levels);
  const Map& stage = (*levels)[0].maps[0];
  EXPECT_FALSE(stage.obstacles || stage.holes || stage.coins || stage.portals || stage.puzzles);
}

TEST_F(LevelListJsonTest, WritesEveryMemberInDeclarationOrderAndReadsBackEqual) {
  auto levels = LevelListJson::Read(kFullList);
  ASSERT_TRUE(levels);
  const std::string text = LevelListJson::Write(*levels);
  auto again = LevelListJson::Read(text);
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, *levels);

  // The stage copy made for the solver: every member, absent lists as null, portals kept.
  const std::string bare = LevelListJson::WriteMap((*levels)[0].maps[1]);
  EXPECT_EQ(bare,
            R"({"width":4,"height":4,"ballsTarget":[],"player":{"x":0,"y":0},"obstacles":null,"holes":null,)"
            R"("coins":null,"portals":null,"puzzles":null})");
  const std::string full = LevelListJson::WriteMap((*levels)[0].maps[0]);
  // Portal coordinates are floats, so 3.0 keeps its decimal part, while the coin's integer members
  // are written as plain 3 and 5.
  EXPECT_NE(full.find(R"("coins":[{"x":3,"y":3,"coin":5}],"portals":[{"first":{"x":0.5,"y":1.25},)"
                      R"("second":{"x":3.0,"y":4.0}}],"puzzles")"),
            std::string::npos)
      << full;
  EXPECT_EQ(LevelListJson::Write({(*levels)[1]}).rfind(R"([{"maps":[)", 0), 0u);
  // The source text had no coin, position, name or description; the writer spells out the defaults
  // that the reader gave them.
  EXPECT_NE(LevelListJson::Write({(*levels)[1]})
                .find(R"(],"coin":0,"position":0,"name":null,"description":null}])"),
            std::string::npos);
}

TEST_F(LevelListJsonTest, StageCopyIsEqualAndIndependent) {
  auto levels = LevelListJson::Read(kFullList);
  ASSERT_TRUE(levels);
  const Map& original = (*levels)[0].maps[0];
  auto copy = LevelListJson::ReadMap(LevelListJson::WriteMap(original));
  ASSERT_TRUE(copy);
  EXPECT_EQ(*copy, original);
  // Changing a target and the far end of a portal probes both depths: a copy that shared either
  // one would alter the original's 2 or 3.0.
  copy->ballsTarget[0].x = -1;
  (*copy->portals)[0].second->x = 9;
  EXPECT_EQ(original.ballsTarget[0].x, 2);
  EXPECT_EQ((*original.portals)[0].second->x, 3.0f);
}

struct Rejection {
  const char* name;
  const char* text;
  const char* fault;  // part of the one log line
};

class LevelListRejectionTest : public ::testing::TestWithParam<Rejection> {};

TEST_P(LevelListRejectionTest, RejectsTheWholeTextWithOneLogLine) {
  engine::LogCapture log;
  EXPECT_FALSE(LevelListJson::Read(GetParam().text));
  // The first fault ends the read, so a text with several of them still gives a single line.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("Level list rejected"), std::string::npos) << log.lines()[0];
  EXPECT_NE(log.lines()[0].find(GetParam().fault), std::string::npos) << log.lines()[0];
}

// A good level first, so that a rejection cannot be a partial read.
#define GOOD R"({"maps": [{"width": 3, "height": 3, "ballsTarget": [], "player": {"x": 0, "y": 0}}]})"

// Levels and stages are counted from zero, so the level after GOOD is level 1. In NoPlayer both
// stages lack a player and stage 0 is named, which shows that the first fault is the one reported.
// For a value of the wrong type the fault is a path through the text: /0/maps/0/width is the width
// of the first stage in the first level.
INSTANTIATE_TEST_SUITE_P(
    Faults, LevelListRejectionTest,
    ::testing::Values(
        Rejection{"NotJson", "[{\"maps\": [", "not well-formed"},
        Rejection{"Object", GOOD, "not a JSON array"}, Rejection{"Empty", "", "not well-formed"},
        Rejection{"LevelNotObject", "[" GOOD ", 3]", "level 1 is not an object"},
        Rejection{"NoMaps", "[" GOOD ", {\"coin\": 3}]", "level 1 has no stages"},
        Rejection{"NullMaps", "[" GOOD ", {\"maps\": null}]", "level 1 has no stages"},
        Rejection{"EmptyMaps", "[" GOOD ", {\"maps\": []}]", "level 1 has no stages"},
        Rejection{"NoTargets", "[" GOOD ", {\"maps\": [{\"width\": 3, \"player\": {\"x\": 0, \"y\": 0}}]}]",
                  "level 1, stage 0 has no \"ballsTarget\""},
        Rejection{"NullTargets",
                  "[" GOOD ", {\"maps\": [{\"ballsTarget\": null, \"player\": {\"x\": 0, \"y\": 0}}]}]",
                  "level 1, stage 0 has no \"ballsTarget\""},
        Rejection{"NoPlayer",
                  "[{\"maps\": ["
                  R"({"ballsTarget": []}, {"ballsTarget": [], "player": null})"
                  "]}]",
                  "level 0, stage 0 has no \"player\""},
        Rejection{"WrongType", "[{\"maps\": [{\"width\": \"5\", \"ballsTarget\": [], \"player\": {}}]}]",
                  "/0/maps/0/width"}),
    [](const auto& info) { return std::string(info.param.name); });

struct LimitCase {
  const char* name;
  Map stage;
  const char* fault;  // part of the one log line; empty when the stage reads
};

// Balls go to columns 1, 2 and 3 of row 0 and round again, so many share a cell. The limit cases
// count pieces and do not depend on where they stand.
Map Sized(int width, int height, int balls = 1) {
  Map map = large_stages::Board(width, height, 0, 0);
  for (int i = 0; i < balls; ++i) large_stages::AddBall(map, 1 + i % 3, 0);
  return map;
}

Map WithCoinsAndPuzzles(int balls, int coins, int puzzles) {
  Map map = Sized(64, 64, balls);
  // emplace with a count builds a list of that many default elements; the sum is what matters
  // here, not their positions.
  map.coins.emplace(static_cast<size_t>(coins));
  map.puzzles.emplace(static_cast<size_t>(puzzles));
  return map;
}

TEST(LevelListJsonLimits, AStagePastTheSizeOrPieceLimitRejectsTheWholeListNamingTheStage) {
  // The size limit holds per side, not for the cell count: 65 x 3 is just 195 cells and fails,
  // while 64 x 64 with 4096 passes. Targets, coins and puzzles add up against 512, so 500 + 6 + 6
  // passes and 500 + 7 + 6 is 513; the player is not counted. The widest int times 5 would
  // overflow an int, so the check has to cope without such a product. The smallest int is spelled
  // -2147483647 - 1 because 2147483648 does not fit an int.
  const std::vector<LimitCase> cases = {
      {"largest board", Sized(64, 64), ""},
      {"most pieces", large_stages::Scattered(5, 512, true), ""},
      {"most pieces of every kind", WithCoinsAndPuzzles(500, 6, 6), ""},
      {"empty board", Sized(0, 0, 0), ""},
      {"one column too wide", Sized(65, 3), "level 1, stage 1 is 65 x 3 cells, more than 64 x 64"},
      {"one row too tall", Sized(3, 65), "level 1, stage 1 is 3 x 65 cells, more than 64 x 64"},
      {"300 x 300", Sized(300, 300), "is 300 x 300 cells"},
      {"widest int", Sized(2147483647, 5), "is 2147483647 x 5 cells"},
      {"negative width", Sized(-1, 5), "level 1, stage 1 has a negative size (-1 x 5)"},
      {"negative height", Sized(5, -2147483647 - 1), "has a negative size"},
      {"one ball too many", large_stages::Line(513), "level 1, stage 1 holds 513 pieces, more than 512"},
      {"coins and puzzles count", WithCoinsAndPuzzles(500, 7, 6), "holds 513 pieces"},
      {"1,000 balls", large_stages::Scattered(6, 1000), "holds 1000 pieces"},
  };
  for (const LimitCase& c : cases) {
    // A good level first and a good stage before the faulty one: the fault is in level 1, stage 1.
    OstrevStudio::Models::Level good;
    good.maps.push_back(Sized(5, 7));
    OstrevStudio::Models::Level tested;
    tested.maps = {Sized(5, 7), c.stage};
    engine::LogCapture log;
    // The writer applies no limits and passes the oversized stage on as it is, so the rejection
    // comes from reading.
    auto levels = LevelListJson::Read(LevelListJson::Write({good, tested}));
    // An empty fault marks a stage that must read. It is compared with its source, and the
    // rejection checks below are skipped.
    if (!*c.fault) {
      ASSERT_TRUE(levels) << c.name << ": " << (log.lines().empty() ? "" : log.lines()[0]);
      EXPECT_EQ((*levels)[1].maps[1], c.stage) << c.name;
      continue;
    }
    EXPECT_FALSE(levels) << c.name;
    // The lines are counted before the ReadMap call below, because ReadMap logs a line of its own
    // when it rejects.
    ASSERT_EQ(log.lines().size(), 1u) << c.name;
    EXPECT_NE(log.lines()[0].find("Level list rejected"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find(c.fault), std::string::npos) << c.name << ": " << log.lines()[0];
    // The stage copy handed to the solver is held to the same limits.
    EXPECT_FALSE(LevelListJson::ReadMap(LevelListJson::WriteMap(c.stage))) << c.name;
  }
}

TEST(LevelListJsonStageText, RejectsAStageCopyWithoutItsRequiredMembers) {
  engine::LogCapture log;
  EXPECT_FALSE(LevelListJson::ReadMap(R"({"width": 3, "ballsTarget": []})"));
  EXPECT_FALSE(LevelListJson::ReadMap("[]"));
  // One line for the missing player and one for a text that is an array instead of an object.
  EXPECT_EQ(log.lines().size(), 2u);
}

}  // namespace
