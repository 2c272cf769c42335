#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "gamedata/player/DataTrigger.h"
#include "gamedata/player/TaskCurrentDaily.h"
#include "gamedata/support/PlayerWorld.h"
#include "gameplay/level/LevelListSource.h"
#include "support/LevelText.h"
#include "support/LevelWorld.h"

using namespace level_test;
using player_test::CommitCount;
using player_test::TempDir;

namespace {

constexpr int kUp = 2;

// One target straight above the player, with a coin of 5 on the way.
StageText Shot() {
  StageText s{3, 6, {0, 0}, {{0, 3}}};
  s.coins = {{0, 1, 5}};
  return s;
}

const std::vector<LevelText> kTwoLevels{{{Shot()}, 20}, {{Shot()}, 30}};

TaskCurrentDaily LevelsWonTask() {
  TaskCurrentDaily t;
  t.id = 1;
  t.name = "Win 5 levels";
  t.type = 2;
  t.goal = 5;
  return t;
}

// Starts the first level on a store in folder, with a levels-won task.
void Begin(LevelWorld& world, const std::vector<LevelText>& levels = kTwoLevels) {
  world.SetLevels(ListJson(levels));
  world.data->UpdateCurrentTaskDaily({LevelsWonTask()});
  world.Build();
  world.Frame();
  ASSERT_TRUE(world.WaitAtRest());
}

void Win(LevelWorld& world) {
  world.Swipe(kUp);
  ASSERT_TRUE(world.WaitAtRest());
  world.Frame(60);  // past the half-second pass
}

struct Stored {
  int gold, level, tasksWon;
};

Stored Read(const std::string& folder) {
  LevelWorld world(folder);
  return {world.data->GetGold(), world.data->GetCurrentLevel(),
          world.data->getCurrentTaskDaily().empty() ? -1 : world.data->getCurrentTaskDaily()[0].curProgress};
}

bool Exec(const std::string& folder, const char* sql) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open((folder + "/prefs.db").c_str(), &db) == SQLITE_OK &&
            sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

TEST(LevelWinCommitTest, TheWholeWinIsOneCommit) {
  TempDir dir;
  LevelWorld world(dir.path());
  Begin(world);
  const uint32_t before = CommitCount(dir.path());
  Win(world);
  ASSERT_TRUE(world.WinShown());
  EXPECT_EQ(CommitCount(dir.path()), before + 1) << "pieces, tasks, coins and level together";
  const Stored stored = Read(dir.path());
  EXPECT_EQ(stored.gold, 25);
  EXPECT_EQ(stored.level, 1);
  EXPECT_EQ(stored.tasksWon, 1);
}

// A copy of the game wins the level and dies without warning inside the win: after the coins' change
// event (so the tasks were already advanced), or after a save that failed. The next start finds the
// level as it was, and replaying it pays once.
enum class Death { InsideTheWin, AfterAFailedSave };

class LevelWinKillTest : public ::testing::TestWithParam<Death> {};

TEST_P(LevelWinKillTest, NothingOfAnInterruptedWinIsStoredAndTheReplayPaysOnce) {
  TempDir dir;
  {
    LevelWorld world(dir.path());
    Begin(world);
  }
  const Stored before = Read(dir.path());
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::setenv("TMPDIR", dir.path().c_str(), 1);  // the killed child's temp folders go with the test's
    LevelWorld world(dir.path());
    Begin(world);
    if (GetParam() == Death::InsideTheWin) {
      DataTrigger::RegisterValuachange("playerInventory/gold", [](const std::any&) { _exit(0); });
    } else if (!Exec(dir.path(), "ALTER TABLE prefs RENAME TO kept; CREATE VIEW prefs AS SELECT * FROM kept")) {
      _exit(3);
    }
    Win(world);
    _exit(world.WinShown() ? 0 : 4);  // killed: no destructor saves anything
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  if (GetParam() == Death::AfterAFailedSave) {
    ASSERT_TRUE(Exec(dir.path(), "DROP VIEW prefs; ALTER TABLE kept RENAME TO prefs"));
  }

  const Stored after = Read(dir.path());
  EXPECT_EQ(after.gold, before.gold);
  EXPECT_EQ(after.level, before.level);
  EXPECT_EQ(after.tasksWon, before.tasksWon) << "no task advanced without its level";
  {
    LevelWorld world(dir.path());
    Begin(world);
    Win(world);
  }
  const Stored replayed = Read(dir.path());
  EXPECT_EQ(replayed.gold, before.gold + 25);
  EXPECT_EQ(replayed.level, before.level + 1);
  EXPECT_EQ(replayed.tasksWon, before.tasksWon + 1);
}

INSTANTIATE_TEST_SUITE_P(Deaths, LevelWinKillTest,
                         ::testing::Values(Death::InsideTheWin, Death::AfterAFailedSave));

// ---------------------------------------------------------------- the stored place in the levels

class LevelPlaceTest : public ::testing::Test {
 protected:
  LevelWorld world;
};

TEST_F(LevelPlaceTest, AListShorterThanTheStoredPlacePlaysItsLastLevelAndKeepsThePlace) {
  world.SetStoredLevel(49);
  Begin(world);  // a list of two levels, from the cache or a download alike
  EXPECT_EQ(world.controller->currentLevelIndex, 1);
  Win(world);
  ASSERT_TRUE(world.WinShown());
  EXPECT_EQ(world.data->GetCurrentLevel(), 49) << "the player's place is not lowered";
}

TEST_F(LevelPlaceTest, ALevelFileFromTheCommandLineLeavesTheStoredPlaceAlone) {
  world.SetStoredLevel(49);
  LevelListSource::SetCommandLineText(ListJson({{{Shot()}, 20}, {{Shot()}, 30}, {{Shot()}, 40}}));
  Begin(world);
  ASSERT_EQ(world.controller->levelOrigin(), LevelListSource::kCommandLineOrigin);
  EXPECT_EQ(world.controller->currentLevelIndex, 2) << "a short list plays its last level";
  world.SetStoredLevel(0);  // a new player with the same file
  world.end->onNextLevel.Invoke();
  EXPECT_EQ(world.controller->currentLevelIndex, 0);
  Win(world);
  ASSERT_TRUE(world.WinShown());
  EXPECT_EQ(world.data->GetCurrentLevel(), 0) << "the file's levels are not the player's";
  world.end->container->SetActive(false);
  world.end->onNextLevel.Invoke();
  EXPECT_EQ(world.controller->currentLevelIndex, 1) << "the file's next level comes next";
}

}  // namespace
