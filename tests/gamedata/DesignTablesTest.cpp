/*
 * Feeds tab-separated texts to the design tables, checks how they are read, sorted and searched,
 * and then checks the content of the tables the game ships with. ImportData turns lines into rows,
 * skips and logs the bad ones and leaves the rows sorted by key, and GetRecordByKeySearch depends
 * on that order to find a row. The comparers are tested alone with small record types and again
 * through a table with a two-field key. The ConfigManager tests write tables to a temporary folder
 * and step an engine to watch them load one per frame. The shipped-table tests hold the data to
 * rules that the daily tasks, the first run and the chests rely on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/log/LogCapture.h"
#include "gamedata/tables/ConfigCompare2Key.h"
#include "gamedata/tables/ConfigCompareKey.h"
#include "gamedata/tables/ConfigManager.h"
#include "gamedata/tables/DailyTaskConfig.h"
#include "gamedata/tables/ItemConfig.h"
#include "gamedata/tables/ItemTypeConfig.h"
#include "gamedata/tables/ItemTypeId.h"
#include "gamedata/tables/MakeCompare2keyObject.h"
#include "gamedata/tables/PuzzleConfig.h"
#include "gamedata/tables/QVDataTable.h"
#include "gamedata/tables/TaskTypeConfig.h"

namespace {

const std::string kItemHeader = "id\tname\tprice\ttype\tmethod\n";

// Returns the ids in stored order, so one comparison checks both which rows were kept and how they
// were sorted.
std::vector<int> Ids(const ItemConfig& table) {
  std::vector<int> ids;
  for (const auto& row : table.GetAllRecord()) ids.push_back(row.Id());
  return ids;
}

// OnLoad runs before the import, so the table is set up by the time its rows are sorted.
ItemConfig Imported(const std::string& text) {
  ItemConfig table;
  table.OnLoad();
  table.ImportData(text);
  return table;
}

// ---- Import ----

TEST(DesignTableImportTest, CellsFillFieldsByPositionAndRowsAreSortedById) {
  // The header's texts are not used: columns map by position only.
  ItemConfig table = Imported(
      "whatever\tthe\theader\tsays\there\r\n"
      "24\tHole 0\t0\t5\tCoin\r\n"
      "2\tBall 1\t300\t1\tSpin\n"
      "10\tMap 0\t-5\t3\tBox 2\n");
  ASSERT_EQ(Ids(table), (std::vector<int>{2, 10, 24}));
  const auto& rows = table.GetAllRecord();
  EXPECT_EQ(rows[0].Name(), "Ball 1");
  EXPECT_EQ(rows[0].Price(), 300);
  EXPECT_EQ(rows[0].Type(), 1);
  EXPECT_EQ(rows[0].Method(), "Spin");
  // A negative price is accepted: this column has to be an integer but has no bounds.
  EXPECT_EQ(rows[1].Price(), -5);
  EXPECT_EQ(rows[1].Method(), "Box 2") << "a text cell keeps its inner blank";
  EXPECT_EQ(rows[2].Method(), "Coin") << "the carriage return of a CRLF line is removed";
  EXPECT_EQ(table.rejectedRows(), 0);
}

TEST(DesignTableImportTest, TextCellsAreStoredAsIsAndEmptyTextsAreAllowed) {
  TaskTypeConfig table;
  table.OnLoad();
  // Quotes and backslashes have no special meaning in a cell. The second row ends in a tab, so its
  // last cell is present but empty, which is allowed for text.
  table.ImportData(
      "id\ttype\tscore\tminLevel\tduplicate\n"
      "1\t\"Quoted\" kind\t3\t0\tYes\n"
      "2\tback\\slash\t1\t2\t\n");
  ASSERT_EQ(table.GetAllRecord().size(), 2u);
  EXPECT_EQ(table.GetAllRecord()[0].Type(), "\"Quoted\" kind");
  EXPECT_EQ(table.GetAllRecord()[1].Type(), "back\\slash");
  EXPECT_EQ(table.GetAllRecord()[1].Minlevel(), 2);
}

TEST(DesignTableImportTest, HeaderOnlyOrTrailingLineFeedGivesNoExtraRow) {
  EXPECT_TRUE(Imported(kItemHeader).GetAllRecord().empty());
  EXPECT_TRUE(Imported("").GetAllRecord().empty());
  // The extra line feeds make empty lines, which are dropped and not read as rows without an id.
  EXPECT_EQ(Imported(kItemHeader + "1\tBall 0\t0\t1\tCoin\n\n\n").GetAllRecord().size(), 1u);
}

TEST(DesignTableImportTest, ImportReplacesEarlierRows) {
  ItemConfig table = Imported(kItemHeader + "1\tBall 0\t0\t1\tCoin\n2\tBall 1\t0\t1\tCoin\n");
  // The second import must not add to the first: the rows with ids 1 and 2 are gone and only 7 is
  // left.
  table.ImportData(kItemHeader + "7\tBall 6\t0\t1\tSpin\n");
  EXPECT_EQ(Ids(table), (std::vector<int>{7}));
}

TEST(DesignTableImportTest, DuplicateIsTrueForExactlyYes) {
  // The cell is compared as it stands, with no change of case and no trimming, so "Yes " with a
  // trailing blank counts as false.
  const std::vector<std::pair<std::string, bool>> cases = {{"Yes", true}, {"yes", false},  {"YES", false},
                                                           {"", false},   {"Yes ", false}, {"No", false}};
  for (const auto& [text, expected] : cases) {
    TaskTypeConfig table;
    table.ImportData("id\ttype\tscore\tminLevel\tduplicate\n1\tk\t1\t0\t" + text + "\n");
    ASSERT_EQ(table.GetAllRecord().size(), 1u) << text;
    EXPECT_EQ(table.GetAllRecord()[0].Duplicate(), expected) << "\"" << text << "\"";
  }
}

TEST(DesignTableImportTest, MalformedRowIsSkippedWithItsLineNumberAndTheRestKept) {
  struct Case {
    std::string row;
    std::string fault;  // part of the logged line
  };
  // The price cases are a word, a fraction and a number too large for 32 bits. None of them is
  // rounded or cut to fit: the whole row is refused.
  const std::vector<Case> cases = {
      {"5\tBall 4\tabc\t1\tCoin", "(price) \"abc\" does not read as an integer"},
      {"5\tBall 4\t1.5\t1\tCoin", "(price)"},
      {"5\tBall 4\t99999999999\t1\tCoin", "(price)"},
      {"\tBall 4\t100\t1\tCoin", "(id)"},
      {"5\tBall 4\t100\t1\tCoin\textra", "6 cells, expected at most 5"},
      // A line of only a carriage return is not an empty line: its one empty cell is no id.
      {"\r", "cell 1 (id) \"\" does not read as an integer"},
  };
  for (const auto& c : cases) {
    engine::LogCapture log;
    ItemConfig table =
        Imported(kItemHeader + "1\tBall 0\t0\t1\tCoin\n" + c.row + "\n3\tBall 2\t500\t1\tCoin\n");
    EXPECT_EQ(Ids(table), (std::vector<int>{1, 3})) << c.row;
    EXPECT_EQ(table.rejectedRows(), 1) << c.row;
    // One refused row gives exactly one log line.
    ASSERT_EQ(log.lines().size(), 1u) << c.row;
    EXPECT_NE(log.lines()[0].find("DataTable/ItemConfig line 3: "), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find(c.fault), std::string::npos) << log.lines()[0];
  }
}

TEST(DesignTableImportTest, ShortRowKeepsTheDefaultsOfTheFieldsItDoesNotReach) {
  engine::LogCapture log;
  // Too few cells are accepted, unlike too many: the row "9" sets only the id and leaves the name
  // empty and the numbers at 0. Nothing is logged and nothing counts as rejected.
  ItemConfig table = Imported(kItemHeader + "5\tBall 4\t100\t1\n7\tBall 6\n9\n");
  ASSERT_EQ(Ids(table), (std::vector<int>{5, 7, 9}));
  EXPECT_EQ(table.rejectedRows(), 0);
  EXPECT_TRUE(log.lines().empty());
  const auto& rows = table.GetAllRecord();
  EXPECT_EQ(rows[0].Type(), 1);
  EXPECT_EQ(rows[0].Method(), "");
  EXPECT_EQ(rows[1].Name(), "Ball 6");
  EXPECT_EQ(rows[1].Price(), 0);
  EXPECT_EQ(rows[1].Type(), 0);
  EXPECT_EQ(rows[2].Name(), "");
  // Cells still map by position: the missing ones are the last fields, never the first.
  const ItemConfigRecord* seven = table.GetRecordByKeySearch(7);
  ASSERT_NE(seven, nullptr);
  EXPECT_EQ(seven->Name(), "Ball 6");
}

TEST(DesignTableImportTest, PuzzleSizesOutsideTheirBoundAreRefusedWithLineAndCell) {
  struct Case {
    std::string row;
    std::string fault;  // empty: the row is kept
  };
  // Both ends belong to the range, so 1 and 9 are kept. The bound is also checked on a cell that
  // is not there: a short row would pass in the item table, but here its default size is refused.
  const std::vector<Case> cases = {
      {"2\tForest\t200\t1", ""},
      {"2\tForest\t200\t9", ""},
      {"2\tForest\t200\t2147483647", "cell 4 (puzzle) \"2147483647\" lies outside 1 to 9"},
      {"2\tForest\t200\t10", "cell 4 (puzzle) \"10\" lies outside 1 to 9"},
      {"2\tForest\t200\t0", "cell 4 (puzzle) \"0\" lies outside 1 to 9"},
      {"2\tForest\t200\t-4", "cell 4 (puzzle) \"-4\" lies outside 1 to 9"},
      {"2\tForest\t200", "cell 4 (puzzle) absent lies outside 1 to 9"},  // a short row's default
  };
  for (const auto& c : cases) {
    engine::LogCapture log;
    PuzzleConfig table;
    table.OnLoad();
    table.ImportData("id\tname\treward\tpuzzle\n1\tBeach\t200\t4\n" + c.row + "\n3\tCastle\t500\t9\n");
    std::vector<int> ids;
    for (const auto& row : table.GetAllRecord()) ids.push_back(row.Id());
    if (c.fault.empty()) {
      EXPECT_EQ(ids, (std::vector<int>{1, 2, 3})) << c.row;
      EXPECT_TRUE(log.lines().empty()) << c.row;
      continue;
    }
    EXPECT_EQ(ids, (std::vector<int>{1, 3})) << c.row;
    EXPECT_EQ(table.rejectedRows(), 1) << c.row;
    ASSERT_EQ(log.lines().size(), 1u) << c.row;
    // The message names table, line and cell together, so the fault text has to follow the line
    // number directly.
    EXPECT_NE(log.lines()[0].find("DataTable/PuzzleConfig line 3: " + c.fault), std::string::npos)
        << log.lines()[0];
  }
}

TEST(DesignTableImportTest, LineNumbersCountDroppedEmptyLines) {
  engine::LogCapture log;
  ItemConfig table = Imported(kItemHeader + "\n1\tBall 0\t0\t1\tCoin\n\nx\tBall 1\t0\t1\tCoin\n");
  EXPECT_EQ(Ids(table), (std::vector<int>{1}));
  EXPECT_TRUE(log.Contains("DataTable/ItemConfig line 5: cell 1 (id) \"x\""));
}

// ---- Key search ----

TEST(DesignTableSearchTest, BisectionFindsStoredIdsAndNullOtherwise) {
  // The rows are given out of order on purpose: the search halves the range at each step and works
  // only because the import sorted them.
  ItemConfig table = Imported(kItemHeader +
                              "30\tHole 6\t0\t5\tSpin\n1\tBall 0\t0\t1\tCoin\n17\tObstacle 0\t0\t4\tCoin\n"
                              "10\tMap 0\t0\t3\tCoin\n24\tHole 0\t0\t5\tCoin\n");
  for (int id : {1, 10, 17, 24, 30}) {
    const ItemConfigRecord* row = table.GetRecordByKeySearch(id);
    ASSERT_NE(row, nullptr) << id;
    EXPECT_EQ(row->Id(), id);
  }
  EXPECT_EQ(table.GetRecordByKeySearch(17)->Name(), "Obstacle 0");
  // These ids lie below the first row, in the gaps between rows and above the last one, so the
  // search has to end without a match on either side.
  for (int id : {0, 2, 11, 23, 25, 31, -1}) EXPECT_EQ(table.GetRecordByKeySearch(id), nullptr) << id;
  EXPECT_EQ(table.GetRecordByKeySearch(std::string("1")), nullptr) << "a key of another type finds nothing";
  EXPECT_EQ(table.GetRecordByKeySearch(std::any()), nullptr);
  // The key arrives as a std::any, so its type matters: a 64-bit integer is accepted when its
  // value fits the 32-bit id, while the text "1" above is not turned into a number.
  EXPECT_EQ(table.GetRecordByKeySearch(int64_t{24})->Name(), "Hole 0") << "a wider integer that fits";
  EXPECT_EQ(ItemConfig().GetRecordByKeySearch(1), nullptr) << "empty table";
}

TEST(DesignTableSearchTest, RowsAreSharedSoAChangedScoreIsSeenByLaterReaders) {
  TaskTypeConfig table;
  table.OnLoad();
  table.ImportData("id\ttype\tscore\tminLevel\tduplicate\n1\ta\t2\t0\tYes\n2\tb\t1\t0\tNo\n");
  // The search returns a pointer into the table's own rows. A score set through it stays for later
  // readers, which is why choosing the daily tasks must not write its weights back.
  table.GetRecordByKeySearch(2)->SetScore(18);
  EXPECT_EQ(table.GetAllRecord()[1].Score(), 18);
  EXPECT_EQ(table.GetRecordByKeySearch(2)->Score(), 18);
}

// A row whose key may be null.
struct MaybeKeyed {
  std::optional<int32_t> key;
  std::string label;
  // Each field is listed with its text name. The comparer finds its key by that name, so this type
  // can be keyed by "key" in one test and by "label" in another.
  static constexpr auto kFields =
      std::make_tuple(engine::Field("key", &MaybeKeyed::key), engine::Field("label", &MaybeKeyed::label));
};

TEST(DesignTableCompareTest, NullKeySortsBeforeEveryKey) {
  ConfigCompareKey<MaybeKeyed> compare("key");
  // Null must come before -3 as well, so it cannot be treated as 0. The order expected is null,
  // -3, 0, 5.
  std::vector<MaybeKeyed> rows = {{5, "five"}, {std::nullopt, "null"}, {-3, "minus"}, {0, "zero"}};
  std::stable_sort(rows.begin(), rows.end(),
                   [&](const MaybeKeyed& a, const MaybeKeyed& b) { return compare.Compare(a, b) < 0; });
  std::vector<std::string> order;
  for (const auto& r : rows) order.push_back(r.label);
  EXPECT_EQ(order, (std::vector<std::string>{"null", "minus", "zero", "five"}));
  // Two null keys are equal although the labels differ, since only the key field is compared.
  EXPECT_EQ(compare.Compare({std::nullopt, "a"}, {std::nullopt, "b"}), 0);
  EXPECT_EQ(compare.Compare({1, "a"}, {std::nullopt, "b"}), 1);
  EXPECT_EQ(compare.Compare({std::nullopt, "a"}, {1, "b"}), -1);
  // An empty std::any gives a probe record whose key is null. That is different from no probe at
  // all, which is what an unknown key field gives.
  std::optional<MaybeKeyed> probe = compare.MakeKeySearch(std::any());
  ASSERT_TRUE(probe);
  EXPECT_FALSE(probe->key.has_value());
  EXPECT_EQ(compare.MakeKeySearch(7)->key, 7);
}

TEST(DesignTableCompareTest, TextKeyComparesByteWise) {
  ConfigCompareKey<MaybeKeyed> compare("label");
  // The texts differ first at "1" against "9", and "1" is the smaller byte, so "Ball 10" sorts
  // before "Ball 9". Numbers inside names are not compared as numbers.
  EXPECT_LT(compare.Compare({1, "Ball 10"}, {1, "Ball 9"}), 0);
  EXPECT_EQ(compare.MakeKeySearch("Map 0")->label, "Map 0");
}

TEST(DesignTableCompareTest, UnknownKeyFieldIsLoggedAndFindsNothing) {
  engine::LogCapture log;
  // Field names are matched with case, and the record knows its key as "id". The comparer can
  // still be built, but it logs the name and then gives no probe for a search.
  ConfigCompareKey<ItemConfigRecord> compare("ID");
  EXPECT_TRUE(log.Contains("\"ID\""));
  EXPECT_FALSE(compare.MakeKeySearch(1).has_value());
}

// A table keyed by two fields: a level number and a name.
struct Stage {
  int32_t level = 0;
  std::string name;
  int32_t coins = 0;
  static constexpr auto kFields =
      std::make_tuple(engine::Field("level", &Stage::level), engine::Field("name", &Stage::name),
                      engine::Field("coins", &Stage::coins));
};

class StageTable : public QVDataTable<Stage> {
 public:
  StageTable() : QVDataTable<Stage>("StageTable") {}
  // Chooses the comparer that both the sorting and the search use. The test never calls this
  // itself; the table base does.
  void AddKeySearch() override {
    recordCompare = std::make_shared<ConfigCompare2Key<Stage, int32_t, std::string>>("level", "name");
  }
};

TEST(DesignTableCompareTest, TwoKeySearchOrdersByFirstThenSecondField) {
  StageTable table;
  table.OnLoad();
  // The coins differ in each row, so they show later which row a search really returned.
  table.ImportData("level\tname\tcoins\n2\tb\t21\n1\tz\t19\n2\ta\t20\n1\ta\t10\n");
  std::vector<std::pair<int, std::string>> order;
  for (const auto& s : table.GetAllRecord()) order.emplace_back(s.level, s.name);
  EXPECT_EQ(order, (std::vector<std::pair<int, std::string>>{{1, "a"}, {1, "z"}, {2, "a"}, {2, "b"}}));
  using Key = MakeCompare2keyObject<int32_t, std::string>;
  ASSERT_NE(table.GetRecordByKeySearch(Key{2, "a"}), nullptr);
  EXPECT_EQ(table.GetRecordByKeySearch(Key{2, "a"})->coins, 20);
  EXPECT_EQ(table.GetRecordByKeySearch(Key{1, "z"})->coins, 19);
  // The key 1 and "b" falls between the stored "a" and "z" of level 1, so both fields have to
  // match and not just the level.
  EXPECT_EQ(table.GetRecordByKeySearch(Key{1, "b"}), nullptr);
  EXPECT_EQ(table.GetRecordByKeySearch(Key{3, "a"}), nullptr);
  EXPECT_EQ(table.GetRecordByKeySearch(2), nullptr) << "a single key is not a two-field key";
}

// ---- ConfigManager ----

class ConfigManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ =
        std::filesystem::temp_directory_path() /
        ("knockroll_tables_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "DataTable");
    engine::Assets::SetRoot(root_.string());
  }
  void TearDown() override {
    // The asset root is static and outlives the test, so it is changed before the folder it points
    // to is deleted.
    engine::Assets::SetRoot("");
    std::filesystem::remove_all(root_);
  }
  void Write(const std::string& name, const std::string& text) {
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before a table is loaded from it.
    std::ofstream(root_ / "DataTable" / (name + ".tsv")) << text;
  }
  void WriteAll() {
    Write("DailyTaskConfig", "id\tname\tinput\tclaim\ttype\n1\tWin 2 levels\t2\t50\t2\n");
    Write("TaskTypeConfig", "id\ttype\tscore\tminLevel\tduplicate\n2\tLevelsWon\t1\t0\tYes\n");
    Write("ItemConfig", kItemHeader + "1\tBall 0\t0\t1\tCoin\n");
    Write("ItemTypeConfig", "id\ttype\n1\tBall\n");
    Write("PuzzleConfig", "id\tname\treward\tpuzzle\n1\tBeach\t200\t4\n");
  }
  // Which tables are loaded, in load order, as a string of 0 and 1.
  static std::string Loaded(const ConfigManager& m) {
    // "11000" means that the daily task and task type tables are there and loading stands at the
    // item table.
    std::string s;
    for (bool b : {m.dailyTaskConfig != nullptr, m.taskTypeConfig != nullptr, m.itemConfig != nullptr,
                   m.itemTypeConfig != nullptr, m.puzzleConfig != nullptr})
      s += b ? '1' : '0';
    return s;
  }

  std::filesystem::path root_;
};

TEST_F(ConfigManagerTest, LoadsOneTablePerFrameInOrderThenRunsTheCallback) {
  WriteAll();
  engine::Engine engine;
  ConfigManager* manager = engine.CreateObject("ConfigManager")->AddComponent<ConfigManager>();
  ASSERT_EQ(ConfigManager::Instance(), manager);
  int calls = 0;
  // Init loads the first table itself, before a frame has run, which is why the first entry is
  // "100000". The last digit is the number of callback calls.
  manager->Init([&calls] { ++calls; });
  // Loaded tables and callback count after Init and after each frame.
  std::vector<std::string> seen = {Loaded(*manager) + std::to_string(calls)};
  // Frames 1 to 4 bring the other four tables, frame 5 runs the callback, and frame 6 shows that
  // nothing more happens.
  for (int frame = 0; frame < 6; ++frame) {
    engine.Step(10000);
    seen.push_back(Loaded(*manager) + std::to_string(calls));
  }
  EXPECT_EQ(seen,
            (std::vector<std::string>{"100000", "110000", "111000", "111100", "111110", "111111", "111111"}))
      << "the callback runs once, in the frame after the fifth table";
  EXPECT_TRUE(manager->loaded());
  EXPECT_TRUE(manager->missingTable().empty());
  EXPECT_EQ(manager->itemConfig->GetRecordByKeySearch(1)->Name(), "Ball 0");
  EXPECT_EQ(manager->puzzleConfig->GetRecordByKeySearch(1)->Puzzle(), 4);
  EXPECT_EQ(manager->taskTypeConfig->GetRecordByKeySearch(2)->Type(), "LevelsWon");
  for (int frame = 0; frame < 10; ++frame) engine.Step(10000);
  EXPECT_EQ(calls, 1);
}

TEST_F(ConfigManagerTest, CallbackRunsOnAFrameWhenStepsHaveAnotherLength) {
  WriteAll();
  engine::Engine engine;
  ConfigManager* manager = engine.CreateObject("ConfigManager")->AddComponent<ConfigManager>();
  bool done = false;
  manager->Init([&done] { done = true; });
  // Four very short steps complete the five tables, since the first was loaded by Init. Loading
  // counts frames and not elapsed time.
  for (int frame = 0; frame < 4; ++frame) engine.Step(1);  // one table per frame, however short
  EXPECT_EQ(Loaded(*manager), "11111");
  EXPECT_FALSE(done);
  engine.Step(1);
  EXPECT_TRUE(done);
}

TEST_F(ConfigManagerTest, MissingTableIsReportedAndHoldsLoadingForEver) {
  WriteAll();
  std::filesystem::remove(root_ / "DataTable" / "ItemConfig.tsv");
  engine::LogCapture log;
  engine::Engine engine;
  ConfigManager* manager = engine.CreateObject("ConfigManager")->AddComponent<ConfigManager>();
  int calls = 0;
  manager->Init([&calls] { ++calls; });
  // A missing table is not passed over. The manager stays at it, the callback never runs, and
  // after 200 frames the log still holds a single message.
  for (int frame = 0; frame < 200; ++frame) engine.Step(10000);
  EXPECT_EQ(Loaded(*manager), "11000") << "the tables after the missing one are not loaded";
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(manager->loaded());
  EXPECT_EQ(manager->missingTable(), "DataTable/ItemConfig");
  EXPECT_EQ(log.Count("ConfigManager: design table DataTable/ItemConfig is missing"), 1)
      << "logged once, not every frame";
}

// ---- The shipped tables ----

class ShippedTablesTest : public ::testing::Test {
 protected:
  template <class Table>
  static Table Load() {
    engine::LogCapture log;
    std::optional<std::string> text = engine::Assets::LoadText(Table::kAssetPath);
    // The function returns a value, so the fatal ASSERT macros cannot be used in it. A missing
    // file is recorded as a failure, and the empty text below lets the test go on with an empty
    // table.
    EXPECT_TRUE(text.has_value()) << Table::kAssetPath;
    Table table;
    table.OnLoad();
    table.ImportData(text.value_or(""));
    EXPECT_EQ(table.rejectedRows(), 0) << Table::kAssetPath;
    // The capture starts before the import, so a shipped table has to load without a single
    // message.
    EXPECT_TRUE(log.lines().empty()) << Table::kAssetPath << ": "
                                     << (log.lines().empty() ? "" : log.lines()[0]);
    return table;
  }
  template <class Table>
  static void ExpectUniqueIds(const Table& table) {
    std::set<int> ids;
    // insert reports false for an id that is already in the set, so the second row with the same
    // id fails and is named.
    for (const auto& row : table.GetAllRecord()) EXPECT_TRUE(ids.insert(row.Id()).second) << row.Id();
  }
};

TEST_F(ShippedTablesTest, ItemTypesNameTheSkinCategories) {
  ItemTypeConfig types = Load<ItemTypeConfig>();
  ExpectUniqueIds(types);
  // Ties the enum values to the row ids of the table. The texts are also the keys under which the
  // player's equipped skins are saved.
  const std::map<ItemTypeId, std::string> expected = {{ItemTypeId::Ball, "Ball"},
                                                      {ItemTypeId::Map, "Map"},
                                                      {ItemTypeId::Obstacle, "Obstacle"},
                                                      {ItemTypeId::Hole, "Hole"}};
  for (const auto& [id, category] : expected) {
    const ItemTypeConfigRecord* row = types.GetRecordByKeySearch(static_cast<int>(id));
    ASSERT_NE(row, nullptr) << category;
    EXPECT_EQ(row->Type(), category);
  }
}

TEST_F(ShippedTablesTest, ItemsHoldTheFirstRunSkinsAndEveryWayToObtainEachType) {
  ItemConfig items = Load<ItemConfig>();
  ItemTypeConfig types = Load<ItemTypeConfig>();
  ExpectUniqueIds(items);
  EXPECT_GE(items.GetAllRecord().size(), 40u);

  // First-run owned and equipped items, one of each equipable type.
  const std::vector<std::tuple<int, std::string, ItemTypeId>> firstRun = {
      {1, "Ball 0", ItemTypeId::Ball},
      {10, "Map 0", ItemTypeId::Map},
      {17, "Obstacle 0", ItemTypeId::Obstacle},
      {24, "Hole 0", ItemTypeId::Hole}};
  for (const auto& [id, name, type] : firstRun) {
    const ItemConfigRecord* row = items.GetRecordByKeySearch(id);
    ASSERT_NE(row, nullptr) << id;
    EXPECT_EQ(row->Name(), name);
    EXPECT_EQ(row->Type(), static_cast<int>(type));
  }

  // Names are "<category> N", unique, and name their own type; methods are the ones the game knows.
  std::set<std::string> names;
  std::map<int, std::set<std::string>> methodsByType;
  const std::set<std::string> knownMethods = {"Coin", "Spin", "Box 2", "Box 3"};
  for (const auto& row : items.GetAllRecord()) {
    EXPECT_TRUE(names.insert(row.Name()).second) << row.Name();
    const ItemTypeConfigRecord* type = types.GetRecordByKeySearch(row.Type());
    ASSERT_NE(type, nullptr) << row.Id();
    // The whole name has to match: "Ball 0" and "Ball 12" pass, while "Ball 07" fails because of
    // its leading zero. The row's own type supplies the first word.
    EXPECT_TRUE(std::regex_match(row.Name(), std::regex(type->Type() + " (0|[1-9][0-9]*)"))) << row.Name();
    EXPECT_TRUE(knownMethods.count(row.Method())) << row.Id() << " " << row.Method();
    // The four items owned from the start may cost nothing. Any other item sold for coins needs a
    // price above 0.
    if (row.Method() == "Coin" && row.Id() != 1 && row.Id() != 10 && row.Id() != 17 && row.Id() != 24) {
      EXPECT_GT(row.Price(), 0) << row.Name();
    }
    methodsByType[row.Type()].insert(row.Method());
  }
  for (ItemTypeId type : {ItemTypeId::Ball, ItemTypeId::Map, ItemTypeId::Obstacle, ItemTypeId::Hole}) {
    // For a type without items the lookup creates an empty set, so the checks below fail with the
    // type's number and nothing is thrown.
    const auto& methods = methodsByType[static_cast<int>(type)];
    EXPECT_TRUE(methods.count("Coin")) << static_cast<int>(type);
    EXPECT_TRUE(methods.count("Spin")) << static_cast<int>(type);
    EXPECT_TRUE(methods.count("Box 2") || methods.count("Box 3")) << static_cast<int>(type);
  }
  // The milestone chests grant obstacles of "Box 2" and balls, obstacles and holes of "Box 3".
  EXPECT_TRUE(methodsByType[static_cast<int>(ItemTypeId::Obstacle)].count("Box 2"));
  for (ItemTypeId type : {ItemTypeId::Ball, ItemTypeId::Obstacle, ItemTypeId::Hole})
    EXPECT_TRUE(methodsByType[static_cast<int>(type)].count("Box 3")) << static_cast<int>(type);
  // The hole skins the hole animator knows by name.
  for (int n = 0; n <= 5; ++n) EXPECT_TRUE(names.count("Hole " + std::to_string(n))) << n;
}

TEST_F(ShippedTablesTest, DailyTasksCoverTheSixKindsWithEnoughRows) {
  TaskTypeConfig kinds = Load<TaskTypeConfig>();
  DailyTaskConfig tasks = Load<DailyTaskConfig>();
  ExpectUniqueIds(kinds);
  ExpectUniqueIds(tasks);
  std::vector<int> kindIds;
  for (const auto& k : kinds.GetAllRecord()) {
    kindIds.push_back(k.Id());
    // The score is multiplied by the number of open rows when tasks are chosen. A score of 0 would
    // stay 0 however many rows a kind has, so the kind would stay in front.
    EXPECT_GT(k.Score(), 0) << k.Id();
  }
  EXPECT_EQ(kindIds, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(tasks.GetAllRecord().size(), 30u);
  std::map<int, int> rowsPerKind;
  for (const auto& t : tasks.GetAllRecord()) {
    EXPECT_NE(kinds.GetRecordByKeySearch(t.Type()), nullptr) << t.Id();
    // Progress equal to the goal counts as reached, so a task with goal 0 would be complete from
    // the start.
    EXPECT_GT(t.Input(), 0) << t.Id();
    EXPECT_GT(t.Claim(), 0) << t.Id();
    EXPECT_FALSE(t.Name().empty()) << t.Id();
    ++rowsPerKind[t.Type()];
  }
  // A kind can be asked for two tasks in one day, so every kind needs two rows at the least.
  for (int kind = 1; kind <= 6; ++kind) EXPECT_GE(rowsPerKind[kind], 2) << kind;
  // The first-run list (level 1) draws five different kinds; a later day at level index 0 needs three.
  auto qualifying = [&](int level) {
    return std::count_if(kinds.GetAllRecord().begin(), kinds.GetAllRecord().end(),
                         [&](const TaskTypeConfigRecord& k) { return k.Minlevel() <= level; });
  };
  EXPECT_GE(qualifying(1), 5);
  EXPECT_GE(qualifying(0), 3);
}

TEST_F(ShippedTablesTest, PuzzlesOfFourAndNinePiecesWithUniqueNames) {
  PuzzleConfig puzzles = Load<PuzzleConfig>();
  ExpectUniqueIds(puzzles);
  EXPECT_EQ(puzzles.GetAllRecord().size(), 10u);
  std::set<std::string> names;
  std::set<int> sizes;
  for (const auto& p : puzzles.GetAllRecord()) {
    // The player's puzzle records are stored under the puzzle name, so two puzzles with one name
    // would share a record.
    EXPECT_TRUE(names.insert(p.Name()).second) << p.Name();
    EXPECT_NE(p.Name(), "Puzzle") << "the piece icon's sprite name";
    // Stricter than the import, which accepts any size from 1 to 9: the shipped puzzles have 4 or
    // 9 pieces, and the last check wants both sizes to occur.
    EXPECT_TRUE(p.Puzzle() == 4 || p.Puzzle() == 9) << p.Name();
    EXPECT_GT(p.Reward(), 0) << p.Name();
    sizes.insert(p.Puzzle());
  }
  EXPECT_EQ(sizes, (std::set<int>{4, 9}));
}

}  // namespace
