/*
 * Follows the player document through its whole life: typed reads and updates by slash-separated
 * path, the change events they raise, the compact JSON they leave in the preference store, and the
 * next run that loads it. Further tests load broken or older text, which is backed up, repaired
 * from a base document or treated as a first run, and make the store refuse writes to see the
 * player told once and the changes kept waiting. The last group checks the date text kept beside
 * the document. Opening a second Preferences on the same folder stands for another run. Listeners,
 * the clock, the time zone and the process limits outlive a test, so whoever changes them puts
 * them back.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <any>
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/WallClock.h"
#include "engine/log/LogCapture.h"
#include "engine/ui/Text.h"
#include "foundation/clock/CycleDate.h"
#include "foundation/widgets/ToastUIScript.h"
#include "gamedata/player/DataModel.h"
#include "gamedata/player/DataPath.h"
#include "gamedata/player/DataTrigger.h"
#include "gamedata/player/PlayerData.h"
#include "support/PlayerWorld.h"

using player_test::PlayerWorld;
using player_test::TempDir;

namespace {

// The checks below spell out values from this document (gold 120, bag 1 and 10, seven days, puzzle
// size 2), so a change here means changing them too. The level pass is left unset on purpose: one
// test needs it stored as null.
PlayerData SampleDocument() {
  PlayerData doc;
  PlayerInventory inventory;
  inventory.gold = 120;
  inventory.itemInBag = {1, 10};
  inventory.skin["Ball"] = "Ball 0";
  doc.playerInventory = inventory;
  PlayerInfo info;
  info.currentLevel = 3;
  // Day1 pays 10, Day3 pays 30 and Day7 pays 70; Day7 alone has the item flag.
  for (int d = 1; d <= 7; ++d)
    info.dailyReward["Day" + std::to_string(d)] = DailyReward{false, 10 * d, d == 7};
  info.claimBoxDaily.box["1"] = false;
  info.currentTaskList.push_back(TaskCurrentDaily{3, "Win 1 level", 1, 0, 2, false});
  doc.playerInfo = info;
  Archieve archieve;
  archieve.listArchive["Beach"] = PuzzleArchive{"Beach", 2, false, false, {false, true}};
  doc.archieve = archieve;
  doc.tutorial = true;
  doc.badge = Badge{};
  return doc;
}

// Records every change event of the paths it listens to, in order.
class EventLog {
 public:
  // Each listener keeps a pointer to this log and its own copy of the path, so the log must stay
  // where it was built. The ids are stored in the order of paths_, which the destructor relies on.
  explicit EventLog(std::vector<std::string> paths) : paths_(std::move(paths)) {
    for (const std::string& path : paths_)
      ids_.push_back(DataTrigger::RegisterValuachange(path, [this, path](const std::any& data) {
        events.push_back({path, data});
      }));
  }
  // Without this the listeners would stay registered and write into a destroyed log during a later
  // test.
  ~EventLog() {
    for (std::size_t i = 0; i < paths_.size(); ++i) DataTrigger::UnRegisterValuachange(paths_[i], ids_[i]);
  }
  std::vector<std::string> Paths() const {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e.path);
    return out;
  }

  struct Event {
    std::string path;
    // In these tests it holds a pointer to the value, so a check casts to const T* and reads what
    // is there at that moment.
    std::any data;
  };
  std::vector<Event> events;

 private:
  std::vector<std::string> paths_;
  std::vector<int> ids_;
};

// Holds parents, children and unrelated fields together, so comparing the whole list of raised
// paths also catches an event that should not have come.
const std::vector<std::string> kAllPaths = {"tutorial",
                                            "playerInventory",
                                            "playerInventory/gold",
                                            "playerInventory/skin",
                                            "playerInventory/skin/Ball",
                                            "playerInfo",
                                            "playerInfo/dailyReward",
                                            "playerInfo/dailyReward/Day3",
                                            "badge"};

class DataModelTest : public ::testing::Test {
 protected:
  // Declared before the world, so the folder exists when the store opens and is removed after the
  // store has closed.
  TempDir dir;
  PlayerWorld world{dir.path()};
  DataModel& model = *world.model;
};

// ---------------------------------------------------------------- stored form

TEST_F(DataModelTest, StoresCompactJsonInFieldOrderWithInsertionOrderedMapsAndNull) {
  PlayerData doc;
  PlayerInventory inventory;
  inventory.skin["Obstacle"] = "Obstacle 0";  // insertion order, not sorted
  inventory.skin["Ball"] = "Ball 0";
  doc.playerInventory = inventory;
  doc.playerInfo = PlayerInfo{};
  doc.playerInfo->claimBoxDaily.box["2"] = true;
  doc.playerInfo->claimBoxDaily.box["1"] = false;
  model.CreateNewData(doc);
  // The whole text is compared because field order is part of the format. Records and maps that
  // hold nothing differ: the unset archieve, badge and levelPass are written as null, while the
  // empty dailyReward is written as {}.
  EXPECT_EQ(
      world.Stored(),
      R"({"playerInventory":{"gold":0,"itemInBag":[],"skin":{"Obstacle":"Obstacle 0","Ball":"Ball 0"}},)"
      R"("playerInfo":{"currentLevel":0,"dailyReward":{},"levelPass":null,"taskComplete":[],)"
      R"("claimBoxDaily":{"progress":0,"box":{"2":true,"1":false}},"currentTaskList":[]},)"
      R"("archieve":null,"tutorial":false,"badge":null})");
}

TEST_F(DataModelTest, SavedDocumentReadsBackWithANullLevelPass) {
  PlayerData doc = SampleDocument();
  ASSERT_FALSE(doc.playerInfo->levelPass.has_value());
  model.CreateNewData(doc);
  const std::string stored = world.Stored();
  EXPECT_NE(stored.find(R"("levelPass":null)"), std::string::npos);

  // A second run: a new engine and store over the same folder.
  {
    engine::Preferences reopened(dir.path());
    engine::Engine other;
    DataModel* again = other.CreateObject("Data")->AddComponent<DataModel>();
    // Starts as the opposite of the expected answer, so the check also fails if the callback does
    // not run. The other tests that ask for a first run do the same.
    bool firstRun = true;
    again->CheckData([&](bool isFirstRun) { firstRun = isFirstRun; });
    ASSERT_FALSE(firstRun);
    auto* levelPass =
        again->ReadData<std::optional<engine::OrderedMap<std::string, bool>>>(DataPath::LISTPASS);
    // Two levels of absence: a null pointer would mean that the path was not found, while here the
    // field is found and the optional in it is empty.
    ASSERT_NE(levelPass, nullptr);
    EXPECT_FALSE(levelPass->has_value());
    EXPECT_EQ(*again->ReadData<int>(DataPath::GOLD), 120);
    EXPECT_EQ(again->ReadDictionary<PuzzleArchive>(DataPath::PUZZLE_QUEST, "Beach")->pieces,
              (std::vector<bool>{false, true}));
    // Comparing the dumped text covers all the stored fields of the record at once.
    EXPECT_EQ(engine::DumpCompact(*again->ReadData<PlayerInfo>("playerInfo")),
              engine::DumpCompact(*doc.playerInfo));
  }
}

TEST_F(DataModelTest, NoSaveBeforeADocumentIsHeld) {
  model.SaveData();
  model.UpdateData(DataPath::GOLD, 5);
  // A key written here would make the next start find a document and not count as a first run.
  EXPECT_FALSE(world.prefs.HasKey("PlayerData"));
  EXPECT_EQ(model.ReadData<int>(DataPath::GOLD), nullptr);
}

TEST_F(DataModelTest, NoSavedDocumentIsAFirstRun) {
  bool firstRun = false;
  model.CheckData([&](bool isFirstRun) { firstRun = isFirstRun; });
  EXPECT_TRUE(firstRun);
  EXPECT_FALSE(model.hasData());
}

// ---------------------------------------------------------------- paths and change events

TEST_F(DataModelTest, UpdatingTutorialRaisesOnlyItsOwnEventAndSaves) {
  model.CreateNewData(SampleDocument());
  EventLog log(kAllPaths);
  model.UpdateData(DataPath::TUTORIAL, false);
  // A top-level field has no parent path, so one event is all there is.
  ASSERT_EQ(log.Paths(), std::vector<std::string>{"tutorial"});
  EXPECT_EQ(*std::any_cast<const bool*>(log.events[0].data), false);
  EXPECT_NE(world.Stored().find(R"("tutorial":false)"), std::string::npos);
  EXPECT_EQ(*model.ReadData<bool>(DataPath::TUTORIAL), false);
}

TEST_F(DataModelTest, UpdatingGoldRaisesEveryPrefixWithItsValue) {
  model.CreateNewData(SampleDocument());
  EventLog log(kAllPaths);
  model.UpdateData(DataPath::GOLD, 75);
  // Events go from the outermost record inwards, and the record in the first one already shows 75,
  // so the value is set before any listener runs.
  ASSERT_EQ(log.Paths(), (std::vector<std::string>{"playerInventory", "playerInventory/gold"}));
  EXPECT_EQ(std::any_cast<const PlayerInventory*>(log.events[0].data)->gold, 75);
  EXPECT_EQ(*std::any_cast<const int*>(log.events[1].data), 75);
  EXPECT_NE(world.Stored().find(R"("gold":75)"), std::string::npos);
}

TEST_F(DataModelTest, UpdatingACalendarDayRaisesPrefixesAndTheKeyWithTheRecord) {
  model.CreateNewData(SampleDocument());
  EventLog log(kAllPaths);
  // The sample's Day3 is unchecked, pays 30 and has no item, so all three fields change.
  model.UpdateDictionary(DataPath::DAILY_REWARD, "Day3", DailyReward{true, 99, true});
  ASSERT_EQ(log.Paths(), (std::vector<std::string>{"playerInfo", "playerInfo/dailyReward",
                                                   "playerInfo/dailyReward/Day3"}));
  EXPECT_EQ(std::any_cast<const PlayerInfo*>(log.events[0].data)->dailyReward.find("Day3")->second.reward,
            99);
  // The event for the dictionary's path carries the changed entry, just as the one for the key
  // does, and not the whole map. A listener on playerInfo/dailyReward must cast to DailyReward.
  for (int i : {1, 2}) {
    const DailyReward* day = std::any_cast<const DailyReward*>(log.events[i].data);
    EXPECT_TRUE(day->check);
    EXPECT_EQ(day->reward, 99);
  }
  EXPECT_NE(world.Stored().find(R"("Day3":{"check":true,"reward":99,"item":true})"), std::string::npos);
}

TEST_F(DataModelTest, SettingASkinRaisesTheRecordThenTheNameTwice) {
  model.CreateNewData(SampleDocument());
  EventLog log(kAllPaths);
  // The type is written out because a string literal is not itself a std::string, which is what
  // the dictionary holds.
  model.UpdateDictionary<std::string>(DataPath::SKIN, "Ball", "Ball 2");
  ASSERT_EQ(log.Paths(), (std::vector<std::string>{"playerInventory", "playerInventory/skin",
                                                   "playerInventory/skin/Ball"}));
  EXPECT_NE(std::any_cast<const PlayerInventory*>(log.events[0].data), nullptr);
  EXPECT_EQ(*std::any_cast<const std::string*>(log.events[1].data), "Ball 2");
  EXPECT_EQ(*std::any_cast<const std::string*>(log.events[2].data), "Ball 2");
  // A new key is appended after the others.
  model.UpdateDictionary<std::string>(DataPath::SKIN, "Hole", "Hole 1");
  EXPECT_NE(world.Stored().find(R"("skin":{"Ball":"Ball 2","Hole":"Hole 1"})"), std::string::npos);
}

TEST_F(DataModelTest, ListenersRunInsideTheUpdateBeforeTheSaveAndCanBeRemoved) {
  model.CreateNewData(SampleDocument());
  std::string storedDuringEvent;
  int calls = 0;
  // Reads the store from inside the event to see which comes first. It finds the old 120, so a
  // listener that needs the new value must take it from the event or the model and not from the
  // saved text.
  int id = DataTrigger::RegisterValuachange("playerInventory/gold", [&](const std::any&) {
    ++calls;
    storedDuringEvent = world.Stored();
  });
  model.UpdateData(DataPath::GOLD, 9);
  EXPECT_EQ(calls, 1);
  EXPECT_NE(storedDuringEvent.find(R"("gold":120)"), std::string::npos) << "the save follows the events";
  DataTrigger::UnRegisterValuachange("playerInventory/gold", id);
  model.UpdateData(DataPath::GOLD, 10);
  EXPECT_EQ(calls, 1);
  DataTrigger::UnRegisterValuachange("no/such/path", id);  // nothing to remove: no effect
  // Raising an event on a path without listeners is allowed and does nothing.
  DataTrigger::TriggerEventData(std::any(), "no/such/path");
}

TEST_F(DataModelTest, AbsentDictionaryKeyReadsAsNullAndChangesNothing) {
  model.CreateNewData(SampleDocument());
  const std::string before = world.Stored();
  EventLog log(kAllPaths);
  EXPECT_EQ(model.ReadDictionary<DailyReward>(DataPath::DAILY_REWARD, "Day8"), nullptr);
  EXPECT_EQ(model.ReadDictionary<std::string>(DataPath::SKIN, "Map"), nullptr);
  EXPECT_TRUE(log.events.empty());
  EXPECT_EQ(world.Stored(), before);
  // Looking up Day8 must not add it, as operator[] on a map would; the calendar still has seven
  // days.
  EXPECT_EQ(model.ReadData<PlayerInfo>("playerInfo")->dailyReward.size(), 7u);
}

TEST_F(DataModelTest, ReadsHandOutTheStoredObjectsAndAnyLaterUpdateSavesTheirChanges) {
  model.CreateNewData(SampleDocument());
  // The pointer leads to the vector inside the document, so the push below is a real change, but
  // one that raises no event and starts no save.
  std::vector<int>* bag = model.ReadData<std::vector<int>>(DataPath::ITEM_IN_BAG);
  ASSERT_NE(bag, nullptr);
  bag->push_back(99);
  EXPECT_EQ(world.Stored().find("99"), std::string::npos) << "not saved without an update";
  EXPECT_EQ(model.ReadData<std::vector<int>>(DataPath::ITEM_IN_BAG)->back(), 99) << "but in memory";
  // A save writes the whole document, so updating an unrelated field carries the bag's change to
  // the store as well.
  model.UpdateData(DataPath::TUTORIAL, false);
  EXPECT_NE(world.Stored().find(R"("itemInBag":[1,10,99])"), std::string::npos);
}

TEST_F(DataModelTest, UpdatingWithTheStoredObjectItselfKeepsIt) {
  model.CreateNewData(SampleDocument());
  std::vector<int>& bag = *model.ReadData<std::vector<int>>(DataPath::ITEM_IN_BAG);
  bag.push_back(5);
  // The argument is the very object being assigned to. An update that emptied its target before
  // copying would lose the bag; it must come through as 1, 10, 5.
  model.UpdateData(DataPath::ITEM_IN_BAG, bag);
  EXPECT_EQ(*model.ReadData<std::vector<int>>(DataPath::ITEM_IN_BAG), (std::vector<int>{1, 10, 5}));
}

TEST_F(DataModelTest, PathsThatNameNoFieldReadNullAndUpdateNothing) {
  model.CreateNewData(SampleDocument());
  const std::string before = world.Stored();
  engine::LogCapture capture;
  EXPECT_EQ(model.ReadData<int>("playerInventory/gld"), nullptr);
  EXPECT_EQ(model.ReadData<int>("PlayerInventory/gold"), nullptr) << "case matters";
  EXPECT_EQ(model.ReadData<std::string>(DataPath::GOLD), nullptr) << "another type";
  // The path goes on past an int, which has no fields to step into.
  EXPECT_EQ(model.ReadData<int>("playerInventory/gold/more"), nullptr);
  EXPECT_EQ(model.ReadData<int>(""), nullptr);
  model.UpdateData("playerInventory/gld", 1);
  // The path is right but the type is not, so gold keeps its number. The dictionary update below
  // fails in the same way, as gold is not a map.
  model.UpdateData(DataPath::GOLD, std::string("lots"));
  model.UpdateDictionary<bool>(DataPath::GOLD, "x", true);
  EXPECT_EQ(world.Stored(), before);
  // The bad path turns up in the log, which is how a mistyped one can be noticed, since the calls
  // themselves fail quietly.
  EXPECT_TRUE(capture.Contains("playerInventory/gld"));
}

TEST_F(DataModelTest, ARecordHeldAsNullReadsAsNullAndCannotBeWalkedThrough) {
  PlayerData doc;
  doc.tutorial = true;
  model.CreateNewData(doc);
  EXPECT_EQ(model.ReadData<PlayerInventory>("playerInventory"), nullptr);
  EXPECT_EQ(model.ReadData<int>(DataPath::GOLD), nullptr);
  // Updating the record as a whole is the way to fill one that is null; after that, paths through
  // it work.
  model.UpdateData("playerInventory", PlayerInventory{7, {}, {}});
  EXPECT_EQ(*model.ReadData<int>(DataPath::GOLD), 7);
}

// ---------------------------------------------------------------- loading faults

struct CorruptCase {
  // Becomes the end of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  const char* text;
};

class CorruptDocumentTest : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(CorruptDocumentTest, IsKeptUnderABackupKeyWithAnErrorLineAndCountsAsAFirstRun) {
  // Parameterised tests do not share DataModelTest, so each builds a folder and a world of its
  // own.
  TempDir dir;
  PlayerWorld world(dir.path());
  world.prefs.SetString("PlayerData", GetParam().text);
  world.prefs.Save();
  engine::LogCapture capture;
  bool firstRun = false;
  world.model->CheckData([&](bool isFirstRun) { firstRun = isFirstRun; });
  EXPECT_TRUE(firstRun);
  // The bad text leaves the model empty, so the caller has to answer the first run with
  // CreateNewData.
  EXPECT_FALSE(world.model->hasData());
  EXPECT_EQ(world.prefs.GetString("PlayerData_corrupt"), GetParam().text);
  EXPECT_TRUE(capture.Contains("PlayerData_corrupt"));
  // The new document replaces it in the same save as the backup.
  world.model->CreateNewData(SampleDocument());
  // A second store on the same folder shows what reached the disk and not just what the first one
  // holds in memory.
  engine::Preferences reopened(dir.path());
  EXPECT_EQ(reopened.GetString("PlayerData_corrupt"), GetParam().text);
  EXPECT_NE(reopened.GetString("PlayerData").find(R"("gold":120)"), std::string::npos);
}

// The cases cover more than broken syntax: a list, a null and a bare string are valid JSON, yet
// none of them is a document object.
INSTANTIATE_TEST_SUITE_P(Texts, CorruptDocumentTest,
                         ::testing::Values(CorruptCase{"Empty", ""},
                                           CorruptCase{"CutShort", R"({"playerInventory":{"gold":1)"},
                                           CorruptCase{"NotAnObject", "[1,2,3]"}, CorruptCase{"Null", "null"},
                                           CorruptCase{"Text", R"("playerInventory")"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Stores text as the saved document, then starts a run on it that makes a new one.
void StartOn(const std::string& folder, const std::string& text) {
  // The world is closed when this function returns, so each call is a complete run on the same
  // folder.
  PlayerWorld world(folder);
  world.prefs.SetString("PlayerData", text);
  // A failed ASSERT leaves this helper alone; the test that called it goes on.
  ASSERT_TRUE(world.prefs.Save());
  world.model->CheckData([](bool) {});
  world.model->CreateNewData(SampleDocument());
}

TEST(CorruptBackupTest, ALaterBackupNeverReplacesAnEarlierOneAndTheOldestOfThreeGoesFirst) {
  TempDir dir;
  StartOn(dir.path(), "first");
  StartOn(dir.path(), "second");
  {
    engine::Preferences disk(dir.path());
    EXPECT_EQ(disk.GetString("PlayerData_corrupt"), "second") << "the newest";
    EXPECT_EQ(disk.GetString("PlayerData_corrupt_2"), "first");
    EXPECT_FALSE(disk.HasKey("PlayerData_corrupt_3"));
  }
  // From here the kept texts, newest first, are: third, second, first; then the same again, as
  // second is already among them; then fourth, third, second, with first pushed out.
  StartOn(dir.path(), "third");
  StartOn(dir.path(), "second");  // kept already: not kept twice
  StartOn(dir.path(), "fourth");
  engine::Preferences disk(dir.path());
  EXPECT_EQ(disk.GetString("PlayerData_corrupt"), "fourth");
  EXPECT_EQ(disk.GetString("PlayerData_corrupt_2"), "third");
  EXPECT_EQ(disk.GetString("PlayerData_corrupt_3"), "second");
  EXPECT_FALSE(disk.HasKey("PlayerData_corrupt_4")) << "\"first\" was the oldest of three";
  EXPECT_NE(disk.GetString("PlayerData").find(R"("gold":120)"), std::string::npos);
}

TEST(CorruptBackupTest, ADocumentStoredAsABlobIsBackedUpByteForByteAndAFirstRunFollows) {
  TempDir dir;
  // The length is passed because a constructor without it would stop at the zero byte inside the
  // text.
  const std::string bytes("{\"gold\":\0\xff\x01}", 11);
  {
    // A save through the store makes the database and its prefs table, which the INSERT below
    // needs.
    engine::Preferences create(dir.path());
    create.SetInt("made", 1);
    ASSERT_TRUE(create.Save());
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path() + "/prefs.db").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* insert = nullptr;
  // The row is written with SQLite itself so that the value has the blob type, which the test
  // needs in place of ordinary text.
  ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO prefs (key, kind, value) VALUES ('PlayerData', 1, ?1)", -1,
                               &insert, nullptr),
            SQLITE_OK);
  // SQLITE_STATIC tells SQLite not to copy the data, so bytes must stay alive and unchanged until
  // the statement is finalized.
  sqlite3_bind_blob(insert, 1, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
  ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
  sqlite3_finalize(insert);
  sqlite3_close(db);

  {
    PlayerWorld world(dir.path());
    engine::LogCapture capture;
    bool firstRun = false;
    world.model->CheckData([&](bool isFirstRun) { firstRun = isFirstRun; });
    EXPECT_TRUE(firstRun);
    EXPECT_TRUE(capture.Contains("PlayerData_corrupt"));
    world.model->CreateNewData(SampleDocument());
  }
  engine::Preferences disk(dir.path());
  // Comparing std::string objects takes in the zero byte, which a comparison of C strings would
  // stop at.
  EXPECT_EQ(disk.GetString("PlayerData_corrupt"), bytes);
  EXPECT_NE(disk.GetString("PlayerData").find(R"("gold":120)"), std::string::npos);
}

// The base the bad-field cases read with: the first-run values differ from the stored ones.
PlayerData BadFieldBase() {
  PlayerData base = SampleDocument();
  base.playerInventory->gold = 0;
  base.playerInventory->itemInBag = {1, 10, 17, 24};
  base.tutorial = false;
  base.archieve->listArchive["Beach"].size = 9;
  base.badge->archieveBadge = true;
  return base;
}

// A saved document with one bad field: that field reads as the base's value, everything else is kept.
struct BadFieldCase {
  const char* name;
  // The first match in the text is replaced, so it must be spelled to hit the wanted field first.
  // Its value must also match the document the test stores, hence gold 4321.
  const char* good;   // in the stored text,
  const char* bad;    // replaced by this
  const char* fault;  // the path the warning names
  // Turns the stored document into the one read: the bad field's value changes.
  void (*expect)(PlayerData& stored, const PlayerData& base);
};

// Each case runs the same load with one field spoilt; the expect function of the case is the one
// thing that says what should differ afterwards.
class BadFieldTest : public ::testing::TestWithParam<BadFieldCase> {};

TEST_P(BadFieldTest, ReadsAsItsFirstRunValueWithAWarningAndTheRestIsKept) {
  const BadFieldCase& c = GetParam();
  PlayerData stored = SampleDocument();
  // Neither the sample's 120 nor the base's 0, so gold that survives the repair can only have come
  // from the stored text.
  stored.playerInventory->gold = 4321;
  std::string text = engine::DumpCompact(stored);
  ASSERT_NE(text.find(c.good), std::string::npos) << c.good;
  text.replace(text.find(c.good), std::string(c.good).size(), c.bad);
  const PlayerData base = BadFieldBase();

  TempDir dir;
  PlayerWorld world(dir.path());
  world.prefs.SetString("PlayerData", text);
  engine::LogCapture capture;
  bool firstRun = true;
  // The base is what bad and missing fields are filled from. Other tests leave it out, and then a
  // document that cannot be read is simply a first run.
  world.model->CheckData([&](bool isFirstRun) { firstRun = isFirstRun; }, &base);
  ASSERT_FALSE(firstRun) << "the player's progress is not thrown away";
  EXPECT_TRUE(world.model->repaired()) << "to be saved again";
  EXPECT_TRUE(capture.Contains(c.fault)) << "a warning names the field";
  // The backup is made for a repair as well, since the next save overwrites the only text that
  // still has the bad value.
  EXPECT_EQ(world.prefs.GetString("PlayerData_corrupt"), text) << "the text as it was is kept";

  // Built from the good document and not from the spoilt text, so a repair that touched a second
  // field would show up in the comparisons.
  PlayerData expected = stored;
  c.expect(expected, base);
  EXPECT_EQ(engine::DumpCompact(*world.model->ReadData<PlayerInventory>("playerInventory")),
            engine::DumpCompact(*expected.playerInventory));
  EXPECT_EQ(engine::DumpCompact(*world.model->ReadData<PlayerInfo>("playerInfo")),
            engine::DumpCompact(*expected.playerInfo));
  EXPECT_EQ(engine::DumpCompact(*world.model->ReadData<Archieve>("archieve")),
            engine::DumpCompact(*expected.archieve));
  EXPECT_EQ(*world.model->ReadData<bool>(DataPath::TUTORIAL), expected.tutorial);
  EXPECT_EQ(engine::DumpCompact(*world.model->ReadData<Badge>(DataPath::BADGE)),
            engine::DumpCompact(*expected.badge));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, BadFieldTest,
    ::testing::Values(
        BadFieldCase{"Gold", R"("gold":4321)", R"("gold":"100")",
                     "/playerInventory/gold: expected an integer",
                     [](PlayerData& d, const PlayerData& base) {
                       // Gold goes from 4321 to the base's 0: a number inside quotes is not
                       // converted, even though it could be read as one.
                       d.playerInventory->gold = base.playerInventory->gold;
                     }},
        BadFieldCase{"Tutorial", R"("tutorial":true)", R"("tutorial":null)", "/tutorial: expected a boolean",
                     [](PlayerData& d, const PlayerData& base) { d.tutorial = base.tutorial; }},
        BadFieldCase{"BagItem", R"("itemInBag":[1,10])", R"("itemInBag":[1,"10"])",
                     "/playerInventory/itemInBag/1: expected an integer",
                     [](PlayerData& d, const PlayerData& base) {
                       // The warning names element 1, but the whole list is replaced: the bag
                       // reads 1, 10, 17, 24 and not 1 followed by a default.
                       d.playerInventory->itemInBag = base.playerInventory->itemInBag;
                     }},
        BadFieldCase{"PuzzleSize", R"("size":2)", R"("size":"2")",
                     "/archieve/listArchive/Beach/size: expected an integer",
                     [](PlayerData& d, const PlayerData& base) {
                       // Here the repair goes down to one field of one map entry: size becomes 9,
                       // while the puzzle's other fields keep their stored values.
                       d.archieve->listArchive["Beach"].size =
                           base.archieve->listArchive.find("Beach")->second.size;
                     }},
        BadFieldCase{
            "WholeRecord",
            R"("badge":{"storeBadge":false,"taskBadge":false,"archieveBadge":false,"rewardBadge":false})",
            R"("badge":7)", "/badge: expected an object",
            [](PlayerData& d, const PlayerData& base) { d.badge = base.badge; }},
        // A list's element has no first-run counterpart: the field reads as its default.
        BadFieldCase{"TaskField", R"("goal":1)", R"("goal":"one")",
                     "/playerInfo/currentTaskList/0/goal: expected an integer",
                     [](PlayerData& d, const PlayerData&) { d.playerInfo->currentTaskList[0].goal = 0; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataModelTest, AWellFormedSaveReadsWithoutWarningsOrBackupAndWritesBackTheSameText) {
  PlayerData base = SampleDocument();
  const std::string text = engine::DumpCompact(SampleDocument());
  world.prefs.SetString("PlayerData", text);
  engine::LogCapture capture;
  // The base is passed although nothing should be taken from it, so that the repair code really
  // runs over a good document.
  model.CheckData([](bool) {}, &base);
  EXPECT_FALSE(model.repaired());
  // Checked for the key's name and not for an empty log, so lines about other things do not fail
  // the test.
  EXPECT_FALSE(capture.Contains("PlayerData"));
  EXPECT_FALSE(world.prefs.HasKey("PlayerData_corrupt"));
  model.SaveData();
  // Loading and saving again must give the same text, or each run would change a document that
  // nobody touched.
  EXPECT_EQ(world.Stored(), text);
}

TEST_F(DataModelTest, AnOlderSaveGetsItsMissingRecordsAndFieldsFromTheBase) {
  PlayerData base = SampleDocument();
  // Leaves out skin, dailyReward, currentTaskList, archieve and tutorial, and has badge as null,
  // so both kinds of gap are covered: a key that is absent and a record that is null.
  world.prefs.SetString("PlayerData", R"({"playerInventory":{"gold":42,"itemInBag":[1]},)"
                                      R"("playerInfo":{"currentLevel":8,"taskComplete":[3]},"badge":null})");
  bool firstRun = true;
  model.CheckData([&](bool isFirstRun) { firstRun = isFirstRun; }, &base);
  ASSERT_FALSE(firstRun);
  EXPECT_TRUE(model.repaired());
  EXPECT_EQ(*model.ReadData<int>(DataPath::GOLD), 42);
  // A list that is present is kept as it is and not merged: the base has 1 and 10, and the player
  // still has just 1.
  EXPECT_EQ(*model.ReadData<std::vector<int>>(DataPath::ITEM_IN_BAG), std::vector<int>{1});
  EXPECT_EQ(*model.ReadDictionary<std::string>(DataPath::SKIN, "Ball"), "Ball 0") << "missing field";
  EXPECT_EQ(*model.ReadData<int>(DataPath::CURRENTLEVEL), 8);
  EXPECT_EQ(*model.ReadData<std::vector<int>>(DataPath::TASK_COMPLETE), std::vector<int>{3});
  EXPECT_EQ(model.ReadData<PlayerInfo>("playerInfo")->dailyReward.size(), 7u);
  EXPECT_EQ(model.ReadData<PlayerInfo>("playerInfo")->currentTaskList.size(), 1u);
  ASSERT_NE(model.ReadData<Badge>(DataPath::BADGE), nullptr) << "stored as null";
  ASSERT_NE(model.ReadDictionary<PuzzleArchive>(DataPath::PUZZLE_QUEST, "Beach"), nullptr)
      << "missing record";
  EXPECT_TRUE(*model.ReadData<bool>(DataPath::TUTORIAL));
}

TEST_F(DataModelTest, ACompleteSaveIsNotRepaired) {
  PlayerData doc = SampleDocument();
  world.prefs.SetString("PlayerData", engine::DumpCompact(doc));
  // This base holds no records, so a gold of 120 can only come from the save.
  PlayerData base;
  model.CheckData([](bool) {}, &base);
  EXPECT_FALSE(model.repaired());
  EXPECT_EQ(*model.ReadData<int>(DataPath::GOLD), 120);
}

// ---------------------------------------------------------------- failed saves

ToastUIScript* AddToast(engine::Engine& e) {
  engine::GameObject* root = e.CreateObject("Toast");
  // The object stays inactive until both references are set, so whatever runs on activation finds
  // them filled in.
  root->SetActive(false);
  auto* toast = root->AddComponent<ToastUIScript>();
  engine::GameObject* holder = e.CreateObject("Holder", root);
  toast->goHolder = holder->ref();
  toast->txtContent = e.CreateObject("Text", holder)->AddComponent<engine::Text>()->ref<engine::Text>();
  root->SetActive(true);
  return toast;
}

// Runs SQL on the store through a connection of its own, as another program would.
void Exec(const std::string& folder, const char* sql) {
  // This second connection goes round the open store, which therefore learns of the change when
  // its next save fails or succeeds.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((folder + "/prefs.db").c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Two updates whose saves fail: the first tells the player on the toast why, the second says nothing.
void ExpectToldOnce(PlayerWorld& world, ToastUIScript& toast, const std::string& reason) {
  world.model->UpdateData(DataPath::GOLD, 5);
  EXPECT_TRUE(toast.goHolder->activeSelf());
  const std::string told = toast.txtContent->text();
  // Searching backwards from position 0 can match only at the start, so this checks the opening
  // words; the reason may stand anywhere after them.
  EXPECT_EQ(told.rfind("Progress is not being saved: ", 0), 0u) << told;
  EXPECT_NE(told.find(reason), std::string::npos) << told;
  // Emptied so that a second message would be seen. Without this, the first text would still be
  // there and prove nothing.
  toast.txtContent->SetText("");
  world.model->UpdateData(DataPath::TUTORIAL, false);
  EXPECT_EQ(toast.txtContent->text(), "") << "once a run, not on every failed save";
  EXPECT_TRUE(world.prefs.anySaveFailed());
  // The failed saves stay pending.
  EXPECT_NE(world.Stored().find(R"("gold":5)"), std::string::npos);
}

TEST(FailedSaveTest, AStoreWhoseTableIsAViewTellsThePlayerOnceAndTheChangesWait) {
  TempDir dir;
  PlayerWorld world(dir.path());
  ToastUIScript* toast = AddToast(world.eng);
  world.model->CreateNewData(SampleDocument());
  ASSERT_FALSE(world.prefs.anySaveFailed());
  EXPECT_FALSE(toast->goHolder->activeSelf()) << "nothing to tell while saves succeed";

  // SQLite refuses to insert into a view that has no trigger for it, so each save fails although
  // the file itself can be written.
  Exec(dir.path(),
       "DROP TABLE prefs; CREATE VIEW prefs AS SELECT 'PlayerData' AS key, 1 AS kind, '' AS value");
  ExpectToldOnce(world, *toast, "view");

  Exec(dir.path(),
       "DROP VIEW prefs; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
       "WITHOUT ROWID");
  // One save that succeeds is enough. The new table starts empty, so the gold and tutorial values
  // found below must have been written by this save along with the level.
  world.model->UpdateData(DataPath::CURRENTLEVEL, 6);
  engine::Preferences disk(dir.path());
  const std::string stored = disk.GetString("PlayerData");
  for (const char* change : {R"("gold":5)", R"("tutorial":false)", R"("currentLevel":6)"})
    EXPECT_NE(stored.find(change), std::string::npos) << change;
}

// Root writes past any mode bits, so for root the file and its folder are made immutable instead, which
// stops root as well (where the file system has the flag).
bool SetImmutable(const std::string& path, bool on) {
  // Opening for reading is enough to change the flags and also works on a folder, which cannot be
  // opened for writing.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return false;
  int flags = 0;
  // The current flags are read first so that the others survive the change; if they cannot be
  // read, nothing is written and the result is false.
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
  done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return done;
}

TEST(FailedSaveTest, AReadOnlyStoreTellsThePlayerOnceAndTheChangesWait) {
  TempDir dir;
  {
    // This run ends before the store is locked, so its document is on disk and its connection is
    // closed.
    PlayerWorld first(dir.path());
    first.model->CreateNewData(SampleDocument());
  }
  const std::string file = dir.path() + "/prefs.db";
  const bool root = ::geteuid() == 0;
  // Declared after dir and so destroyed before it. The destructor also runs when the test leaves
  // early through GTEST_SKIP or a failed ASSERT, which would otherwise leave a folder that cannot
  // be removed.
  struct Writable {
    const std::string& folder;
    const std::string& file;
    ~Writable() {  // so that the folder can be removed
      // The flags are cleared before the chmod because an immutable folder refuses a change of
      // mode. Without root these two calls have nothing to undo, and their results are ignored.
      SetImmutable(folder, false);
      SetImmutable(file, false);
      ::chmod(folder.c_str(), 0755);
    }
  } writable{dir.path(), file};
  if (root) {
    // If the second call fails after the first has worked, the destructor above still clears the
    // flag on the file.
    if (!SetImmutable(file, true) || !SetImmutable(dir.path(), true))
      GTEST_SKIP() << "the file system cannot make the store immutable, and chmod does not stop root";
  } else {
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    // The folder is locked too, because SQLite makes its journal files beside the database.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
  }
  {
    PlayerWorld world(dir.path());
    ToastUIScript* toast = AddToast(world.eng);
    bool firstRun = true;
    world.model->CheckData([&](bool isFirstRun) { firstRun = isFirstRun; });
    ASSERT_FALSE(firstRun) << "a read-only store still reads";
    ExpectToldOnce(world, *toast, "readonly");
    world.prefs.DeleteAll();  // nothing left for the store's own last save to fail on
  }
  engine::Preferences disk(dir.path());
  // Still 120: neither the failed update to 5 nor the DeleteAll reached the file.
  EXPECT_NE(disk.GetString("PlayerData").find(R"("gold":120)"), std::string::npos) << "as saved before";
}

// A disk that takes no more bytes, made with the file size limit, which binds root as well.
TEST(FailedSaveTest, AFullDiskTellsThePlayerOnceAndTheChangesWait) {
  TempDir dir;
  {
    PlayerWorld first(dir.path());
    first.model->CreateNewData(SampleDocument());
  }
  struct FileSizeLimit {
    // Kept together with the old signal handler so that the destructor can restore the process
    // exactly; both settings hold for the whole process and not just this test.
    rlimit old{};
    void (*oldHandler)(int) = nullptr;
    FileSizeLimit() {
      ::getrlimit(RLIMIT_FSIZE, &old);
      oldHandler = ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing us
      rlimit none = old;
      // Lowers the soft limit alone. The hard limit stays, so an ordinary user may raise the soft
      // one again afterwards.
      none.rlim_cur = 0;
      ::setrlimit(RLIMIT_FSIZE, &none);
    }
    // The limit goes back before the handler. The other way round, a write between the two calls
    // could still hit the limit and kill the process.
    ~FileSizeLimit() {
      ::setrlimit(RLIMIT_FSIZE, &old);
      ::signal(SIGXFSZ, oldHandler);
    }
  };
  {
    PlayerWorld world(dir.path());
    ToastUIScript* toast = AddToast(world.eng);
    bool firstRun = true;
    {
      // The limit lasts for this block only, while the world lives on outside it, so the same
      // store sees the disk fill up and then have room again.
      FileSizeLimit full;
      world.model->CheckData([&](bool isFirstRun) { firstRun = isFirstRun; });
      ASSERT_FALSE(firstRun) << "a full disk still reads";
      ExpectToldOnce(world, *toast, "disk I/O error");
      EXPECT_NE(world.prefs.GetString("PlayerData").find(R"("gold":5)"), std::string::npos)
          << "the change stays in memory";
    }
    world.model->UpdateData(DataPath::CURRENTLEVEL, 6);  // room again: everything waiting goes out
  }
  engine::Preferences disk(dir.path());
  const std::string stored = disk.GetString("PlayerData");
  // Gold was changed while the disk was full and the level afterwards, so finding both shows that
  // one later save wrote what had been waiting.
  for (const char* change : {R"("gold":5)", R"("currentLevel":6)"})
    EXPECT_NE(stored.find(change), std::string::npos) << change;
}

// ---------------------------------------------------------------- cycle dates

TEST(CycleDateTest, WritesAndReadsOneFixedPattern) {
  using namespace std::chrono;
  // The fraction is there to be lost: the text stops at whole seconds, so reading it back gives
  // the time rounded down to 58 seconds.
  LocalDateTime t = local_days{2022y / October / 18} + 23h + 59min + 58s + 123456us;
  EXPECT_EQ(CycleDate::ToText(t), "10/18/2022 23:59:58");
  EXPECT_EQ(CycleDate::FromText("10/18/2022 23:59:58"), floor<seconds>(t));
  // Month, day and hour are padded to two digits, so each text has the same length.
  EXPECT_EQ(CycleDate::ToText(local_days{2024y / January / 5} + 7h + 3min), "01/05/2024 07:03:00");
  EXPECT_EQ(CycleDate::FromText("02/29/2024 00:00:00"), LocalDateTime{local_days{2024y / February / 29}});
}

TEST(CycleDateTest, AnyOtherTextReadsAsNone) {
  // Some of these have the right shape but name no real time (month 13 or 00, 29 February in 2023,
  // hour 24, minute 60). Others would pass a lenient reader: digits without padding, a space at
  // the end, a plus sign in place of a digit, or other separators.
  for (const char* text : {"", "garbage", "13/01/2022 00:00:00", "02/29/2023 10:00:00", "00/10/2022 10:00:00",
                           "1/2/2022 3:04:05", "10/18/2022 24:00:00", "10/18/2022 23:60:00",
                           "10/18/2022 23:59:58 ", "10-18-2022 23:59:58", "10/18/2022T23:59:58",
                           "+1/18/2022 23:59:58", "18.10.2022 23:59:58", "2022-10-18 23:59:58"}) {
    EXPECT_EQ(CycleDate::FromText(text), std::nullopt) << text;
  }
}

TEST(CycleDateTest, PreferenceKeysReadBackAndABadOrMissingOneReadsAsNone) {
  // CycleDate is not handed this object, yet its text turns up here, so a Preferences must be
  // alive before Write or Read is called.
  engine::Preferences prefs;
  using namespace std::chrono;
  LocalDateTime t = local_days{2023y / March / 1} + 12h;
  CycleDate::Write(DataPath::FIRSTDAY, t);
  EXPECT_EQ(prefs.GetString("FirstTimePlay"), "03/01/2023 12:00:00");
  EXPECT_EQ(CycleDate::Read(DataPath::FIRSTDAY), t);
  EXPECT_EQ(CycleDate::Read(DataPath::LAST_DAY), std::nullopt);
  // The key was missing a moment ago and now holds text that is no date; both read as none, so
  // callers need just one check.
  prefs.SetString("LastDay", "Tuesday");
  EXPECT_EQ(CycleDate::Read(DataPath::LAST_DAY), std::nullopt);
}

TEST(CycleDateTest, LocalNowIsTheWallClockInTheMachinesZone) {
  using namespace std::chrono;
  const char* old = getenv("TZ");
  // Copied at once, since the pointer from getenv may stop being valid when setenv changes the
  // variable.
  std::string saved = old ? old : "";
  setenv("TZ", "XYZ-7", 1);  // seven hours east of UTC, no zone files needed
  // Makes the C library read TZ again; it is repeated after the old value is restored.
  tzset();
  // 16:59:58 UTC plus seven hours is 23:59:58 on the same day, so a result in UTC would differ by
  // the hour.
  engine::WallClock::Set([] { return sys_days{2022y / October / 18} + 16h + 59min + 58s + 250ms; });
  EXPECT_EQ(CycleDate::ToText(CycleDate::LocalNow()), "10/18/2022 23:59:58");
  // LocalNow keeps the 250 milliseconds that the text above leaves out.
  EXPECT_EQ(CycleDate::LocalNow(),
            LocalDateTime{local_days{2022y / October / 18} + 23h + 59min + 58s + 250ms});
  engine::WallClock::Set(nullptr);
  // A variable that was not set must be removed and not set to an empty text, as the two can mean
  // different zones.
  if (old)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

}  // namespace
