/*
 * Runs the player data controller on a real preferences folder and checks what is saved, when it
 * reaches the disk and in which order events are raised. The DataApiTest fixture holds a temporary
 * folder, a PlayerWorld opened on it and a fixed clock, and FirstRun starts the controller with
 * set random draws. Results are read through the getters, through the stored document text,
 * through the folder's commit count, or through a second Preferences opened on the same folder,
 * which shows what was really written. InitData has to run before the other operations have an
 * effect. The start and kill tests build their own worlds, since they open one folder more than
 * once.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/WallClock.h"
#include "engine/log/LogCapture.h"
#include "foundation/clock/CycleDate.h"
#include "gamedata/player/DataAPIController.h"
#include "gamedata/player/DataModel.h"
#include "gamedata/player/DataPath.h"
#include "support/DataEvents.h"
#include "support/PlayerWorld.h"

using player_test::CommitCount;
using player_test::PlayerWorld;
using player_test::TempDir;

namespace {

// Compared byte for byte, so key order, number format and the lack of blanks all count. The tasks
// stand in the order 3, 5, 6, 1, 4, which is what the choice gives at level 1 with the default
// tables and nothing claimed.
const char* const kFirstRunDocument =
    R"({"playerInventory":{"gold":0,"itemInBag":[1,10,17,24],)"
    R"("skin":{"Ball":"Ball 0","Map":"Map 0","Obstacle":"Obstacle 0","Hole":"Hole 0"}},)"
    R"("playerInfo":{"currentLevel":0,"dailyReward":{)"
    R"("Day1":{"check":false,"reward":30,"item":false},"Day2":{"check":false,"reward":80,"item":false},)"
    R"("Day3":{"check":false,"reward":66,"item":false},"Day4":{"check":false,"reward":60,"item":false},)"
    R"("Day5":{"check":false,"reward":70,"item":false},"Day6":{"check":false,"reward":80,"item":false},)"
    R"("Day7":{"check":false,"reward":180,"item":true}},)"
    R"("levelPass":null,"taskComplete":[],)"
    R"("claimBoxDaily":{"progress":0,"box":{"1":false,"2":false,"3":false}},)"
    R"("currentTaskList":[{"id":3,"name":"Win 1 level","goal":1,"curProgress":0,"type":2,"isClaim":false},)"
    R"({"id":5,"name":"Earn 100 coins","goal":100,"curProgress":0,"type":4,"isClaim":false},)"
    R"({"id":6,"name":"Get 1 item","goal":1,"curProgress":0,"type":5,"isClaim":false},)"
    R"({"id":1,"name":"Knock out 10 balls","goal":10,"curProgress":0,"type":1,"isClaim":false},)"
    R"({"id":4,"name":"Find 1 puzzle piece","goal":1,"curProgress":0,"type":3,"isClaim":false}]},)"
    R"("archieve":{"listArchive":{)"
    R"("Beach":{"name":"Beach","size":4,"fullCollect":false,"claimed":false,)"
    R"("pieces":[false,false,false,false]},)"
    R"("Castle":{"name":"Castle","size":2,"fullCollect":false,"claimed":false,"pieces":[false,false]}}},)"
    R"("tutorial":true,)"
    R"("badge":{"storeBadge":false,"taskBadge":false,"archieveBadge":false,"rewardBadge":false}})";

class DataApiTest : public ::testing::Test {
 protected:
  // The members below are built before this body runs, so the clock is fixed after PlayerWorld
  // exists but before a test calls InitData.
  DataApiTest() {
    using namespace std::chrono;
    engine::WallClock::Set([] { return sys_days{2022y / October / 18} + 10h + 20min + 30s; });
  }

  // The first run, with calendar draws that make every day's amount tell.
  void FirstRun(PlayerWorld& w) {
    // One draw per day, in order: Day1 takes 0.0 and gets 30, Day2 takes 1.0 and gets 80, Day3
    // takes 0.3125 and gets 66, and Day7 takes 1.0 and gets 180.
    w.random.values = {0.0f, 1.0f, 0.3125f, 0.0f, 0.0f, 0.0f, 1.0f};
    w.api->InitData();
  }

  // The order of these members matters: the world opens the folder's path, so the folder is made
  // first and destroyed last. The reference api is valid only as long as world is.
  TempDir dir;
  PlayerWorld world{dir.path()};
  DataAPIController& api = *world.api;
};

// ---------------------------------------------------------------- start-up

TEST_F(DataApiTest, FirstRunSavesTheWholeDocumentByteForByteWithBothStamps) {
  engine::LogCapture capture;
  FirstRun(world);
  EXPECT_EQ(world.Stored(), kFirstRunDocument);
  EXPECT_EQ(world.random.valueDraws, 7) << "one draw a day below level index 19";
  // The expected stamp is built from the same clock, not written out, because the local text
  // depends on the time zone of the machine.
  const std::string now = CycleDate::ToText(CycleDate::LocalNow());
  EXPECT_EQ(world.prefs.GetString("FirstTimePlay"), now);
  EXPECT_EQ(world.prefs.GetString("LastDay"), now);
  EXPECT_EQ(
      capture.Count("OstLogEvent: game_start_level_1 :::::  level:1  ||  ball_id:1  ||  obstacle_id:11  ||  "
                    "trap_id:18  ||  theme_id:25  ||  "),
      1)
      << "the first level's fixed ids";
  EXPECT_TRUE(api.CheckTutorial());
}

TEST_F(DataApiTest, FirstRunIsOneCommitOfDocumentAndStamps) {
  world.prefs.SetString("unrelated", "x");
  world.prefs.Save();
  // The count is taken after a save of another key, so the difference of one belongs to start-up
  // alone. Separate saves for the document and the two stamps would give three.
  const uint32_t before = CommitCount(dir.path());
  FirstRun(world);
  EXPECT_EQ(CommitCount(dir.path()), before + 1);
  // A second Preferences on the folder reads the files, so keys that were only set in memory would
  // not show here.
  engine::Preferences disk(dir.path());
  EXPECT_EQ(disk.GetString("PlayerData"), kFirstRunDocument);
  EXPECT_TRUE(disk.HasKey("FirstTimePlay"));
  EXPECT_TRUE(disk.HasKey("LastDay"));
}

TEST(DataApiStartTest, ASecondStartLoadsAndWritesNothing) {
  TempDir dir;
  std::string firstDocument;
  uint32_t before = 0;
  {
    // The inner block ends the first world before the second one opens the same folder.
    PlayerWorld first(dir.path());
    first.api->InitData();
    firstDocument = first.Stored();
    // Old dates replace the stamps, so a second start that wrote them again would show. Two stamps
    // from the same second would look alike.
    first.prefs.SetString("FirstTimePlay", "01/02/2020 03:04:05");
    first.prefs.SetString("LastDay", "01/03/2020 03:04:05");
    first.prefs.Save();
    before = CommitCount(dir.path());
  }
  PlayerWorld second(dir.path());
  engine::LogCapture capture;
  second.api->InitData();
  EXPECT_EQ(second.Stored(), firstDocument);
  EXPECT_EQ(second.prefs.GetString("FirstTimePlay"), "01/02/2020 03:04:05");
  EXPECT_EQ(second.prefs.GetString("LastDay"), "01/03/2020 03:04:05");
  EXPECT_EQ(second.random.valueDraws, 0);
  EXPECT_FALSE(capture.Contains("game_start_level"));
  EXPECT_EQ(CommitCount(dir.path()), before);
}

TEST_F(DataApiTest, AnUnreadableSaveIsKeptAsideAndAFirstRunFollows) {
  // The text breaks off in the middle of an object. It must survive unchanged under the second
  // key, since the first-run document takes its place under PlayerData.
  world.prefs.SetString("PlayerData", R"({"playerInventory":{"gold":)");
  world.prefs.Save();
  engine::LogCapture capture;
  FirstRun(world);
  EXPECT_EQ(world.Stored(), kFirstRunDocument);
  EXPECT_EQ(world.prefs.GetString("PlayerData_corrupt"), R"({"playerInventory":{"gold":)");
  EXPECT_TRUE(capture.Contains("PlayerData_corrupt"));
}

TEST_F(DataApiTest, AnOlderSaveGetsFirstRunValuesForWhatItLacks) {
  // Only gold, the item list and the tutorial flag are present. Those must keep their stored
  // values, while the skins, tasks, calendar, puzzles and chests are filled in.
  world.prefs.SetString("PlayerData",
                        R"({"playerInventory":{"gold":250,"itemInBag":[1,10,17,24,2]},"tutorial":false})");
  world.prefs.Save();
  FirstRun(world);
  EXPECT_EQ(api.GetGold(), 250);
  EXPECT_FALSE(api.CheckTutorial());
  EXPECT_EQ(api.GetInventory().size(), 5u);
  EXPECT_EQ(api.GetSkin("Map"), "Map 0");
  EXPECT_EQ(api.getCurrentTaskDaily().size(), 5u);
  EXPECT_EQ(api.GetReward("Day2"), 80) << "the calendar is drawn";
  EXPECT_TRUE(api.GetItemGift("Day7"));
  EXPECT_NE(api.GetArchieve("Castle"), nullptr);
  EXPECT_FALSE(api.GetBoxDaily(1));
  EXPECT_TRUE(world.prefs.HasKey("FirstTimePlay"));
  EXPECT_TRUE(world.prefs.HasKey("LastDay"));
  engine::Preferences disk(dir.path());
  EXPECT_EQ(disk.GetString("PlayerData"), world.Stored()) << "the repaired document is saved";
  EXPECT_NE(disk.GetString("PlayerData").find(R"("gold":250)"), std::string::npos);
}

TEST_F(DataApiTest, OperationsBeforeStartUpChangeNothingAndDoNotCrash) {
  EXPECT_EQ(api.GetGold(), 0);
  api.AddGold(10);
  api.NextLevel(3);
  api.SetBadge(true, 3);
  api.SetProgressDaily(20);
  api.SetupReward();
  api.AdvanceDailyTasks(DailyTaskType::LevelsWon, 1, DataAPIController::TaskAdvance::Capping);
  EXPECT_EQ(api.RandomPuzzle(), std::nullopt);
  EXPECT_TRUE(api.GetInventory().empty());
  EXPECT_EQ(api.GetSkin("Ball"), std::nullopt);
  // Start-up tells a saved game from a first run by this key, so a call made too early must not
  // create it.
  EXPECT_FALSE(world.prefs.HasKey("PlayerData"));
}

TEST_F(DataApiTest, TheFirstControllerIsTheInstanceAndALaterCopyDestroysItsObject) {
  EXPECT_EQ(DataAPIController::Instance(), &api);
  engine::GameObject* copy = world.eng.CreateObject("Copy");
  copy->AddComponent<DataAPIController>();
  // The copy is looked for only after a frame has run, which gives the destruction time to take
  // effect.
  world.eng.Step(10000);
  EXPECT_EQ(DataAPIController::Instance(), &api);
  bool copyAlive = false;
  for (auto& o : world.eng.objects()) copyAlive |= o->name() == "Copy";
  EXPECT_FALSE(copyAlive);
  EXPECT_TRUE(api.gameObject()->isPersistent());
}

// ---------------------------------------------------------------- coins

struct GoldCase {
  int balance;
  int number;
  int expected;
};

// The fixture is already a Test, so only the parameter interface is added. Deriving from
// TestWithParam as well would bring in a second Test base.
class AddGoldTest : public DataApiTest, public ::testing::WithParamInterface<GoldCase> {};

TEST_P(AddGoldTest, AddsIn64BitsClampsAndRefreshesTheStoreAfterTheSave) {
  FirstRun(world);
  player_test::DataEvents events;
  // The starting balance goes straight into the model and raises no store event, as the single
  // entry expected below shows. It is set before the count is read, so its own commit is left out.
  world.model->UpdateData(DataPath::GOLD, GetParam().balance);
  const uint32_t before = CommitCount(dir.path());
  api.AddGold(GetParam().number);
  EXPECT_EQ(api.GetGold(), GetParam().expected);
  // The store commits only a changed text, so an unchanged balance costs no disk write.
  const bool changed = GetParam().expected != GetParam().balance;
  EXPECT_EQ(CommitCount(dir.path()), before + (changed ? 1 : 0));
  // The refresh is raised once even when the balance stays the same, as with 0 + 0.
  ASSERT_EQ(events.stores, std::vector<int>{GetParam().expected});
  // The comma closes the number, so a search for 12 cannot match 120.
  EXPECT_NE(events.documentAtStore[0].find("\"gold\":" + std::to_string(GetParam().expected) + ","),
            std::string::npos)
      << "saved before the refresh";
}

// 300 - 500 stops at 0, and INT_MAX - 5 + 10 stops at INT_MAX. The sum has to be formed in a wider
// type, because 100 + INT_MIN or INT_MAX + INT_MAX must be clamped and not wrap.
INSTANTIATE_TEST_SUITE_P(Amounts, AddGoldTest,
                         ::testing::Values(GoldCase{300, -500, 0}, GoldCase{0, 0, 0}, GoldCase{5, 7, 12},
                                           GoldCase{INT_MAX - 5, 10, INT_MAX},
                                           GoldCase{INT_MAX, INT_MAX, INT_MAX}, GoldCase{100, INT_MIN, 0},
                                           GoldCase{INT_MAX, -1, INT_MAX - 1}));

TEST_F(DataApiTest, CoinsSurviveARefreshThatFails) {
  FirstRun(world);
  player_test::DataEvents events;
  events.onStore = [] { throw std::runtime_error("refresh failed"); };
  // The listener's exception passes through AddGold to its caller. The new balance is on disk by
  // then, because the save comes before the refresh.
  EXPECT_THROW(api.AddGold(40), std::runtime_error);
  engine::Preferences disk(dir.path());
  EXPECT_NE(disk.GetString("PlayerData").find(R"("gold":40,)"), std::string::npos);
}

TEST_F(DataApiTest, CoinsAreStoredWithNoListener) {
  FirstRun(world);
  // onGoldSaved is static and shared by the whole test program, so a listener left over from
  // another test would defeat this one.
  ASSERT_EQ(DataAPIController::onGoldSaved.listenerCount(), 0);
  api.AddGold(25);
  EXPECT_EQ(api.GetGold(), 25);
  EXPECT_NE(world.Stored().find(R"("gold":25,)"), std::string::npos);
}

// A child adds coins in a loop, reports each balance once AddGold has returned and waits for a go-ahead
// before the next; it is killed without warning right after a go-ahead, so at most one more AddGold can
// have run. The store must load, holding the balance the child reported last or the next one.
TEST(DataApiKillTest, AKillDuringAddGoldLeavesADocumentWithASavedBalance) {
  for (int reportsBeforeKill : {1, 37, 120}) {
    TempDir dir;
    // One pipe carries balances from the child to the parent, the other carries a one-byte
    // go-ahead back. The child cannot run ahead, because it blocks in read until the byte arrives.
    int reports[2], goAhead[2];
    ASSERT_EQ(pipe(reports), 0);
    ASSERT_EQ(pipe(goAhead), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // Each side closes the ends it does not use. Otherwise a read would never see the end of the
      // pipe when the other process is gone.
      close(reports[0]);
      close(goAhead[1]);
      ::setenv("TMPDIR", dir.path().c_str(), 1);  // the killed child's temp folders go with the test's
      {
        PlayerWorld child(dir.path());
        child.api->InitData();
        for (int i = 0; i < 1000000; ++i) {
          child.api->AddGold(1);
          int32_t balance = child.api->GetGold();
          char go = 0;
          if (write(reports[1], &balance, sizeof balance) != sizeof balance) break;
          if (read(goAhead[0], &go, 1) != 1) break;
        }
      }
      // Leaves without returning into the test runner, which would otherwise go on running tests
      // in the child as well.
      _exit(0);
    }
    close(reports[1]);
    close(goAhead[0]);
    int32_t last = -1;
    for (int n = 0; n < reportsBeforeKill; ++n) {
      int32_t balance = 0;
      ASSERT_EQ(read(reports[0], &balance, sizeof balance), static_cast<ssize_t>(sizeof balance));
      last = balance;
      ASSERT_EQ(write(goAhead[1], "g", 1), 1);
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(reports[0]);
    close(goAhead[1]);
    // Proves that the signal ended the child, and not a failed read or write that let it leave the
    // loop on its own.
    ASSERT_TRUE(WIFSIGNALED(status));

    PlayerWorld reopened(dir.path());
    bool firstRun = true;
    // CheckData is used here without InitData, to look at the document as the kill left it.
    // firstRun starts as true, so a callback that never ran would also fail the check.
    reopened.model->CheckData([&](bool isFirstRun) { firstRun = isFirstRun; });
    ASSERT_FALSE(firstRun) << "the document loads";
    EXPECT_FALSE(reopened.prefs.HasKey("PlayerData_corrupt"));
    int gold = *reopened.model->ReadData<int>(DataPath::GOLD);
    // The balance starts at 0 and grows by 1, so after 37 reports last is 37 and the stored value
    // must be 37 or 38.
    EXPECT_GE(gold, last) << "after " << reportsBeforeKill << " reports";
    EXPECT_LE(gold, last + 1);
  }
}

// ---------------------------------------------------------------- level, items, skins, badges, tutorial

TEST_F(DataApiTest, NextLevelReportsTheFirstOwnedItemOfEachTypeAndStoresTheNextIndex) {
  FirstRun(world);
  engine::LogCapture capture;
  // The argument is the index of the level just played: 4 stores index 5, and the event names
  // level 6, the stored index plus one.
  api.NextLevel(4);
  EXPECT_EQ(api.GetCurrentLevel(), 5);
  EXPECT_TRUE(
      capture.Contains("OstLogEvent: game_start_level_6 :::::  level:6  ||  ball_id:1  ||  "
                       "obstacle_id:10  ||  trap_id:17  ||  theme_id:24  ||  "));
  api.NextLevel(1);
  EXPECT_EQ(api.GetCurrentLevel(), 2) << "whatever was stored before";
  capture.Clear();
  api.NextLevel(9);  // level number 11 is not sampled
  EXPECT_EQ(api.GetCurrentLevel(), 10);
  EXPECT_FALSE(capture.Contains("game_start_level"));
}

TEST_F(DataApiTest, NextLevelPassesOverATypeThePlayerOwnsNoneOf) {
  FirstRun(world);
  // Ball 3 stands first in the list, yet ball 2 is reported, so the first item goes by id and not
  // by list position. A type with no owned item is reported as 0.
  api.UpdateInventory({3, 10, 2});  // two balls, an obstacle; no hole, no theme
  engine::LogCapture capture;
  api.NextLevel(0);
  EXPECT_EQ(api.GetCurrentLevel(), 1);
  EXPECT_TRUE(capture.Contains("ball_id:2  ||  obstacle_id:10  ||  trap_id:0  ||  theme_id:0  ||  "));
}

TEST_F(DataApiTest, InventoryIsTheStoredListItself) {
  FirstRun(world);
  // The getter returns a reference, so the push changes the model at once but writes nothing. The
  // next save, here from adding 0 coins, stores the whole document and takes the new item along.
  api.GetInventory().push_back(2);
  EXPECT_EQ(world.Stored().find("[1,10,17,24,2]"), std::string::npos);
  api.AddGold(0);
  EXPECT_NE(world.Stored().find(R"("itemInBag":[1,10,17,24,2])"), std::string::npos);
}

TEST_F(DataApiTest, SkinsAndPuzzleRecords) {
  FirstRun(world);
  EXPECT_EQ(api.GetSkin("Ball"), "Ball 0");
  EXPECT_EQ(api.GetSkin("Trail"), std::nullopt);
  api.UpdateSkin("Ball", "Ball 1");
  EXPECT_EQ(api.GetSkin("Ball"), "Ball 1");
  EXPECT_NE(world.Stored().find(R"("Ball":"Ball 1")"), std::string::npos);

  EXPECT_EQ(api.GetArchieve("Nowhere"), nullptr);
  // This is a copy, so the stored record stays as it was until UpdateArchieve is called.
  PuzzleArchive castle = *api.GetArchieve("Castle");
  castle.claimed = true;
  api.UpdateArchieve("Beach", castle);  // the record's own name decides
  EXPECT_TRUE(api.GetArchieve("Castle")->claimed);
  EXPECT_FALSE(api.GetArchieve("Beach")->claimed);
}

TEST_F(DataApiTest, BadgeIndexesMapOneTwoThreeAndEverythingElseToTheRewardFlag) {
  FirstRun(world);
  struct Case {
    int index;
    const char* flag;
  };
  for (Case c : {Case{1, "storeBadge"}, Case{2, "taskBadge"}, Case{3, "archieveBadge"},
                 Case{0, "rewardBadge"}, Case{7, "rewardBadge"}, Case{-1, "rewardBadge"}}) {
    // Index 4 falls under everything else and clears the reward flag. With the four flags off, the
    // sum below shows that SetBadge raised exactly one.
    api.SetBadge(false, 1);
    api.SetBadge(false, 2);
    api.SetBadge(false, 3);
    api.SetBadge(false, 4);
    api.SetBadge(true, c.index);
    EXPECT_TRUE(api.GetBadge(c.index)) << c.index;
    EXPECT_NE(world.Stored().find(std::string("\"") + c.flag + "\":true"), std::string::npos) << c.index;
    int on = 0;
    for (int i : {1, 2, 3, 4}) on += api.GetBadge(i);
    EXPECT_EQ(on, 1) << c.index;
  }
}

TEST_F(DataApiTest, DoneTutorialRaisesTheCalendarRequestClearsTheFlagAndReports) {
  FirstRun(world);
  player_test::DataEvents events;
  bool flagAtRequest = false;
  // The listener refers to a local variable and the event is static, so it has to be removed
  // before the test ends.
  const int id = DataAPIController::onTutorialDone.AddListener([&] { flagAtRequest = api.CheckTutorial(); });
  engine::LogCapture capture;
  api.DoneTutorial();
  EXPECT_EQ(events.tutorialsDone, 1);
  EXPECT_TRUE(flagAtRequest) << "the request comes before the flag is cleared";
  EXPECT_FALSE(api.CheckTutorial());
  EXPECT_NE(world.Stored().find(R"("tutorial":false)"), std::string::npos);
  // A second call still raises the request and reports, although the flag is already off.
  api.DoneTutorial();
  DataAPIController::onTutorialDone.RemoveListener(id);
  EXPECT_EQ(events.tutorialsDone, 2);
  EXPECT_EQ(capture.Count("OstLogEvent: game_complete_tutorial"), 2);
}

}  // namespace
