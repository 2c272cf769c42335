#include "gamedata/player/DataAPIController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "foundation/clock/WorldTimeApi.h"
#include "gamedata/player/DataModel.h"
#include "gamedata/player/DataPath.h"
#include "gamedata/player/RuleRandom.h"
#include "gamedata/tables/ConfigManager.h"
#include "gamedata/tables/ItemTypeId.h"
#include "foundation/analytics/GameEventTracker.h"

namespace {

constexpr int kTasksPerDay = 5;
constexpr int kDays = 7;
// Only the first six unfinished puzzles can receive a piece, so they fill roughly in collection order.
constexpr int kPuzzleWindow = 6;

const std::string kChestPath = std::string(DataPath::PROGRESS_DAILY) + "/box";

int Clamp32(int64_t value) {
  return static_cast<int>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Half to even under the default rounding mode, held inside the 32-bit range.
int RoundHalfEven(float x) {
  if (std::isnan(x)) return 0;
  float rounded = std::nearbyint(x);
  if (rounded >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (rounded < -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int>(rounded);
}

std::string DayKey(int day) { return "Day" + std::to_string(day); }

template <class Table>
const auto* RowsOf(const std::shared_ptr<Table>& table) {
  return table ? &table->GetAllRecord() : nullptr;
}

ConfigManager* Tables() {
  ConfigManager* tables = ConfigManager::Instance();
  if (!tables) engine::Log::Error("DataAPIController: the design tables are not loaded");
  return tables;
}

TaskCurrentDaily MakeTask(const DailyTaskConfigRecord& row, int kind) {
  TaskCurrentDaily task;
  task.id = row.Id();
  task.name = row.Name();
  task.goal = row.Input();
  task.curProgress = 0;
  task.type = kind;
  task.isClaim = false;
  return task;
}

bool Contains(const std::vector<int>& ids, int id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

void DataAPIController::SetModel(DataModel* model) { model_ = engine::RefOf(model); }

// ---------------------------------------------------------------- start-up

void DataAPIController::InitData() {
  if (!model_) {
    engine::Log::Error("DataAPIController: no DataModel set; adding one");
    SetModel(gameObject()->AddComponent<DataModel>());
  }
  DataModel* model = model_.get();
  // What an older save lacks takes these first-run values.
  PlayerData base = CreateNew(false);
  bool firstRun = false;
  model->CheckData([&](bool isFirstRun) { firstRun = isFirstRun; }, &base);

  if (firstRun) {
    PlayerData document = CreateNew(true);
    CycleDate::Write(DataPath::FIRSTDAY, Now());
    CycleDate::Write(DataPath::LAST_DAY, Now());
    DrawCalendar(*document.playerInfo);
    // One save commits the document and both stamps together: a kill cannot leave half a first run.
    model->CreateNewData(std::move(document));
    return;
  }

  bool dirty = model->repaired();
  if (PlayerInfo* info = Info()) {
    bool missingDay = false, anyCoins = false;
    for (int d = 1; d <= kDays; ++d) {
      auto it = info->dailyReward.find(DayKey(d));
      if (it == info->dailyReward.end()) {
        missingDay = true;
      } else if (it->second.reward != 0) {
        anyCoins = true;
      }
    }
    // A calendar that was never drawn (it came from the first-run values) or lost days.
    if (missingDay || !anyCoins) {
      DrawCalendar(*info);
      dirty = true;
    }
  }
  engine::Preferences& prefs = engine::Preferences::Current();
  for (std::string_view key : {DataPath::FIRSTDAY, DataPath::LAST_DAY}) {
    if (prefs.HasKey(std::string(key))) continue;
    CycleDate::Write(key, Now());
    dirty = true;
  }
  if (dirty) {
    engine::Log::Warning("PlayerData: the saved document lacked parts; filled with first-run values");
    model->SaveData();
  }
}

PlayerData DataAPIController::CreateNew(bool reportStart) {
  PlayerData document;

  PlayerInventory inventory;
  inventory.gold = 0;
  inventory.skin["Ball"] = "Ball 0";
  inventory.skin["Map"] = "Map 0";
  inventory.skin["Obstacle"] = "Obstacle 0";
  inventory.skin["Hole"] = "Hole 0";
  inventory.itemInBag = {1, 10, 17, 24};
  document.playerInventory = std::move(inventory);

  PlayerInfo info;
  info.currentLevel = 0;
  // Fixed ids, not those of the owned list.
  if (reportStart) GameEventTracker::LogGameStartLevel(0, 1, 11, 18, 25);
  for (int d = 1; d <= kDays; ++d) info.dailyReward[DayKey(d)] = DailyReward{};
  info.claimBoxDaily.progress = 0;
  for (const char* chest : {"1", "2", "3"}) info.claimBoxDaily.box[chest] = false;
  info.levelPass = std::nullopt;
  info.taskComplete.clear();
  info.currentTaskList = LoadDailyTask(1, true);
  document.playerInfo = std::move(info);

  Archieve archieve;
  ConfigManager* tables = ConfigManager::Instance();
  if (const auto* rows = tables ? RowsOf(tables->puzzleConfig) : nullptr) {
    for (const PuzzleConfigRecord& row : *rows) {
      PuzzleArchive record;
      record.name = row.Name();
      record.size = row.Puzzle();
      record.fullCollect = false;
      record.claimed = false;
      record.pieces.assign(static_cast<std::size_t>(std::max(0, row.Puzzle())), false);
      archieve.listArchive[row.Name()] = std::move(record);
    }
  }
  document.archieve = std::move(archieve);

  document.tutorial = true;
  document.badge = Badge{};
  return document;
}

// ---------------------------------------------------------------- level, coins, items

PlayerInventory* DataAPIController::Inventory() {
  DataModel* model = model_.get();
  return model ? model->ReadData<PlayerInventory>("playerInventory") : nullptr;
}

PlayerInfo* DataAPIController::Info() {
  DataModel* model = model_.get();
  return model ? model->ReadData<PlayerInfo>("playerInfo") : nullptr;
}

int DataAPIController::GetCurrentLevel() {
  PlayerInfo* info = Info();
  return info ? info->currentLevel : 0;
}

void DataAPIController::NextLevel(int index) {
  DataModel* model = model_.get();
  if (!model) return;
  const std::vector<int>& owned = GetInventory();
  ConfigManager* tables = Tables();
  const auto* items = tables ? RowsOf(tables->itemConfig) : nullptr;
  // The first owned item of a type, lowest id first; 0 when the player owns none of it.
  auto firstOwned = [&](ItemTypeId type) {
    if (!items) return 0;
    for (const ItemConfigRecord& row : *items)
      if (row.Type() == static_cast<int>(type) && Contains(owned, row.Id())) return row.Id();
    return 0;
  };
  int ball = firstOwned(ItemTypeId::Ball);
  int obstacle = firstOwned(ItemTypeId::Obstacle);
  int hole = firstOwned(ItemTypeId::Hole);
  int theme = firstOwned(ItemTypeId::Map);
  int next = Clamp32(static_cast<int64_t>(index) + 1);
  GameEventTracker::LogGameStartLevel(next, ball, obstacle, hole, theme);
  model->UpdateData(DataPath::CURRENTLEVEL, next);
}

int DataAPIController::GetGold() {
  PlayerInventory* inventory = Inventory();
  return inventory ? inventory->gold : 0;
}

void DataAPIController::AddGold(int number) {
  DataModel* model = model_.get();
  if (!model || !Inventory()) return;
  int64_t total = static_cast<int64_t>(GetGold()) + number;
  int balance = static_cast<int>(std::clamp<int64_t>(total, 0, std::numeric_limits<int32_t>::max()));
  // Saved first: the coins must survive whatever the badge refresh does.
  model->UpdateData(DataPath::GOLD, balance);
  onGoldSaved.Invoke(balance);
}

std::vector<int>& DataAPIController::GetInventory() {
  if (PlayerInventory* inventory = Inventory()) return inventory->itemInBag;
  noInventory_.clear();
  return noInventory_;
}

void DataAPIController::UpdateInventory(std::vector<int> inv) {
  if (DataModel* model = model_.get()) model->UpdateData(DataPath::ITEM_IN_BAG, std::move(inv));
}

std::optional<std::string> DataAPIController::GetSkin(const std::string& key) {
  DataModel* model = model_.get();
  const std::string* name = model ? model->ReadDictionary<std::string>(DataPath::SKIN, key) : nullptr;
  if (!name) return std::nullopt;
  return *name;
}

void DataAPIController::UpdateSkin(const std::string& key, const std::string& value) {
  if (DataModel* model = model_.get()) model->UpdateDictionary(DataPath::SKIN, key, value);
}

PuzzleArchive* DataAPIController::GetArchieve(const std::string& key) {
  DataModel* model = model_.get();
  return model ? model->ReadDictionary<PuzzleArchive>(DataPath::PUZZLE_QUEST, key) : nullptr;
}

void DataAPIController::UpdateArchieve(const std::string& /*key*/, PuzzleArchive result) {
  DataModel* model = model_.get();
  if (!model) return;
  std::string name = result.name;
  model->UpdateDictionary(DataPath::PUZZLE_QUEST, name, std::move(result));
}

bool DataAPIController::GetBadge(int index) {
  DataModel* model = model_.get();
  const Badge* badge = model ? model->ReadData<Badge>(DataPath::BADGE) : nullptr;
  if (!badge) return false;
  switch (index) {
    case 1:
      return badge->storeBadge;
    case 2:
      return badge->taskBadge;
    case 3:
      return badge->archieveBadge;
    default:
      return badge->rewardBadge;
  }
}

void DataAPIController::SetBadge(bool input, int index) {
  DataModel* model = model_.get();
  const Badge* stored = model ? model->ReadData<Badge>(DataPath::BADGE) : nullptr;
  if (!stored) return;
  Badge badge = *stored;
  switch (index) {
    case 1:
      badge.storeBadge = input;
      break;
    case 2:
      badge.taskBadge = input;
      break;
    case 3:
      badge.archieveBadge = input;
      break;
    default:
      badge.rewardBadge = input;
      break;
  }
  model->UpdateData(DataPath::BADGE, badge);
}

bool DataAPIController::CheckTutorial() {
  DataModel* model = model_.get();
  const bool* tutorial = model ? model->ReadData<bool>(DataPath::TUTORIAL) : nullptr;
  return tutorial && *tutorial;
}

void DataAPIController::DoneTutorial() {
  onTutorialDone.Invoke();
  if (DataModel* model = model_.get()) model->UpdateData(DataPath::TUTORIAL, false);
  GeneralGameEventTracker::LogEvent("game_complete_tutorial");
}

// ---------------------------------------------------------------- daily tasks

std::vector<TaskCurrentDaily> DataAPIController::LoadDailyTask(int level, bool isNew) {
  std::vector<TaskCurrentDaily> tasks;
  ConfigManager* tables = Tables();
  const auto* kindRows = tables ? RowsOf(tables->taskTypeConfig) : nullptr;
  const auto* taskRows = tables ? RowsOf(tables->dailyTaskConfig) : nullptr;
  if (!kindRows || !taskRows) return tasks;

  std::vector<int> claimed;
  if (!isNew)
    if (PlayerInfo* info = Info()) claimed = info->taskComplete;

  // Copies: the weighting must not change the shared rows, or every later call would multiply again.
  std::vector<TaskTypeConfigRecord> kinds;
  for (const TaskTypeConfigRecord& row : *kindRows)
    if (row.Minlevel() <= level) kinds.push_back(row);

  auto unclaimedRows = [&](int kind) {
    std::vector<const DailyTaskConfigRecord*> rows;
    for (const DailyTaskConfigRecord& row : *taskRows)
      if (row.Type() == kind && !Contains(claimed, row.Id())) rows.push_back(&row);
    return rows;
  };

  for (TaskTypeConfigRecord& kind : kinds) {
    if (kind.Id() < 1 || kind.Id() > 6) continue;
    int64_t count = static_cast<int64_t>(unclaimedRows(kind.Id()).size());
    int64_t weighted = static_cast<int64_t>(kind.Score()) * (count > 1 ? count : 1);
    kind.SetScore(Clamp32(weighted));
  }
  std::stable_sort(
      kinds.begin(), kinds.end(),
      [](const TaskTypeConfigRecord& a, const TaskTypeConfigRecord& b) { return a.Score() < b.Score(); });

  // Round by round, in score order, each kind gives its next unclaimed row: five or more kinds give one
  // task each from the lowest-scored five; fewer kinds give the lowest-scored a second task. A kind with
  // no row left is passed over.
  std::vector<std::vector<const DailyTaskConfigRecord*>> rowsOfKind;
  for (const TaskTypeConfigRecord& kind : kinds) rowsOfKind.push_back(unclaimedRows(kind.Id()));
  for (std::size_t round = 0; static_cast<int>(tasks.size()) < kTasksPerDay; ++round) {
    bool made = false;
    for (std::size_t k = 0; k < kinds.size() && static_cast<int>(tasks.size()) < kTasksPerDay; ++k) {
      if (round >= rowsOfKind[k].size()) continue;
      tasks.push_back(MakeTask(*rowsOfKind[k][round], kinds[k].Id()));
      made = true;
    }
    if (!made) break;
  }
  return tasks;
}

std::vector<TaskCurrentDaily> DataAPIController::getCurrentTaskDaily() {
  PlayerInfo* info = Info();
  return info ? info->currentTaskList : std::vector<TaskCurrentDaily>{};
}

void DataAPIController::UpdateCurrentTaskDaily(std::vector<TaskCurrentDaily> tasks) {
  if (DataModel* model = model_.get()) model->UpdateData(DataPath::CURRENT_TASK_LIST, std::move(tasks));
}

int DataAPIController::CountTask() {
  int count = 0;
  for (const TaskCurrentDaily& task : getCurrentTaskDaily())
    if (task.curProgress >= task.goal && !task.isClaim) ++count;
  return count;
}

void DataAPIController::ClaimTaskDaily(int index) {
  std::vector<TaskCurrentDaily> tasks = getCurrentTaskDaily();
  for (TaskCurrentDaily& task : tasks)
    if (task.id == index) task.isClaim = true;
  UpdateCurrentTaskDaily(std::move(tasks));
}

void DataAPIController::UpdateTaskComplete(int id) {
  DataModel* model = model_.get();
  PlayerInfo* info = Info();
  if (!model || !info) return;
  std::vector<int> claimed = info->taskComplete;
  if (!Contains(claimed, id)) claimed.push_back(id);
  model->UpdateData(DataPath::TASK_COMPLETE, std::move(claimed));
}

int DataAPIController::GetProgressDaily() {
  PlayerInfo* info = Info();
  return info ? info->claimBoxDaily.progress : 0;
}

void DataAPIController::SetProgressDaily(int amount) {
  DataModel* model = model_.get();
  PlayerInfo* info = Info();
  if (!model || !info) return;
  ClaimBoxDaily chests = info->claimBoxDaily;
  int64_t progress = static_cast<int64_t>(chests.progress) + amount;
  if (progress <= 0) {
    progress = 0;
    for (const char* chest : {"1", "2", "3"}) chests.box[chest] = false;
  }
  if (progress > 100) progress = 100;
  chests.progress = static_cast<int>(progress);
  model->UpdateData(DataPath::PROGRESS_DAILY, std::move(chests));
}

bool DataAPIController::GetBoxDaily(int index) {
  DataModel* model = model_.get();
  const bool* claimed = model ? model->ReadDictionary<bool>(kChestPath, std::to_string(index)) : nullptr;
  return claimed && *claimed;
}

void DataAPIController::SetBoxDaily(int index, bool value) {
  if (DataModel* model = model_.get()) model->UpdateDictionary(kChestPath, std::to_string(index), value);
}

void DataAPIController::GetNewTask(int index, std::vector<TaskCurrentDaily>& result) {
  ConfigManager* tables = Tables();
  PlayerInfo* info = Info();
  if (!tables || !tables->taskTypeConfig || !tables->dailyTaskConfig || !info) return;
  const auto& kindRows = tables->taskTypeConfig->GetAllRecord();
  const auto& taskRows = tables->dailyTaskConfig->GetAllRecord();
  const std::vector<int>& claimed = info->taskComplete;

  for (int remaining = index;; --remaining) {
    // Weight of kind id k (1 to N): the scores of the kinds of the claimed tasks.
    const int kindCount = static_cast<int>(kindRows.size());
    std::vector<int64_t> weight(static_cast<std::size_t>(kindCount) + 1, 0);
    for (int id : claimed) {
      const DailyTaskConfigRecord* row = tables->dailyTaskConfig->GetRecordByKeySearch(id);
      if (!row) continue;
      const TaskTypeConfigRecord* kind = tables->taskTypeConfig->GetRecordByKeySearch(row->Type());
      if (kind && row->Type() >= 1 && row->Type() <= kindCount) weight[row->Type()] += kind->Score();
    }
    int chosen = 0;
    for (int k = 1; k <= kindCount; ++k) {
      bool taken =
          std::any_of(result.begin(), result.end(), [&](const TaskCurrentDaily& t) { return t.type == k; });
      if (taken) continue;
      if (chosen == 0 || weight[k] < weight[chosen]) chosen = k;
    }
    if (chosen == 0) return;
    const std::vector<TaskCurrentDaily>& current = info->currentTaskList;
    const DailyTaskConfigRecord* pick = nullptr;
    for (const DailyTaskConfigRecord& row : taskRows) {
      if (row.Type() != chosen || Contains(claimed, row.Id())) continue;
      bool listed = std::any_of(current.begin(), current.end(),
                                [&](const TaskCurrentDaily& t) { return t.id == row.Id(); });
      if (listed) continue;
      pick = &row;
      break;
    }
    if (!pick) return;
    result.push_back(MakeTask(*pick, chosen));
    if (remaining <= 1) return;
  }
}

void DataAPIController::AdvanceDailyTasks(int kind, int amount, TaskAdvance form) {
  AdvanceDailyTasks([kind, amount](int k) { return k == kind ? std::optional<int>(amount) : std::nullopt; }, form);
}

void DataAPIController::AdvanceDailyTasks(const std::function<std::optional<int>(int kind)>& gainOf,
                                          TaskAdvance form) {
  std::vector<TaskCurrentDaily> tasks = getCurrentTaskDaily();
  for (TaskCurrentDaily& task : tasks) {
    bool lightDot = false;
    if (std::optional<int> gain = gainOf(task.type)) {
      task.curProgress = Clamp32(static_cast<int64_t>(task.curProgress) + *gain);
      if (form == TaskAdvance::Capping) {
        if (task.curProgress >= task.goal) {
          task.curProgress = task.goal;
          lightDot = !task.isClaim;
        }
      } else if (task.curProgress > task.goal) {
        task.curProgress = task.goal;
      }
    }
    // Stored after each task, whatever its kind; the dot follows the save, so progress survives it.
    UpdateCurrentTaskDaily(tasks);
    if (lightDot) onTaskGoalReached.Invoke();
  }
}

// ---------------------------------------------------------------- calendar and puzzle pieces

void DataAPIController::DrawDay(DailyReward& rec, int level, int day) {
  rec.check = false;
  rec.item = false;
  // Single precision, rounded after each step, in this order; then half to even.
  float r = Draws().Value();
  float days = static_cast<float>(static_cast<int64_t>(level) + day + 2);
  float x = r + 1.0f;
  x = x * days;
  x = x * 10.0f;
  rec.reward = RoundHalfEven(x);
  if (static_cast<int64_t>(level) + 1 >= 20 && day == 4 && Draws().Value() > 0.5f) rec.item = true;
  if (day == 7) rec.item = true;
}

void DataAPIController::DrawCalendar(PlayerInfo& info) {
  engine::OrderedMap<std::string, DailyReward> days;
  for (int d = 1; d <= kDays; ++d) DrawDay(days[DayKey(d)], info.currentLevel, d);
  info.dailyReward = std::move(days);
}

void DataAPIController::SetupReward() {
  DataModel* model = model_.get();
  PlayerInfo* info = Info();
  if (!model || !info) return;
  for (int d = 1; d <= kDays; ++d) {
    std::string key = DayKey(d);
    DailyReward* stored = model->ReadDictionary<DailyReward>(DataPath::DAILY_REWARD, key);
    DailyReward rec = stored ? *stored : DailyReward{};
    DrawDay(rec, GetCurrentLevel(), d);
    model->UpdateDictionary(DataPath::DAILY_REWARD, key, rec);
  }
}

bool DataAPIController::GetDailyReward(const std::string& index) {
  DataModel* model = model_.get();
  const DailyReward* day =
      model ? model->ReadDictionary<DailyReward>(DataPath::DAILY_REWARD, index) : nullptr;
  return day && day->check;
}

void DataAPIController::SetDailyReward(const std::string& index, bool value) {
  DataModel* model = model_.get();
  const DailyReward* stored =
      model ? model->ReadDictionary<DailyReward>(DataPath::DAILY_REWARD, index) : nullptr;
  if (!stored) return;
  DailyReward day = *stored;
  day.check = value;
  model->UpdateDictionary(DataPath::DAILY_REWARD, index, day);
}

int DataAPIController::GetReward(const std::string& index) {
  DataModel* model = model_.get();
  const DailyReward* day =
      model ? model->ReadDictionary<DailyReward>(DataPath::DAILY_REWARD, index) : nullptr;
  return day ? day->reward : 0;
}

bool DataAPIController::GetItemGift(const std::string& index) {
  DataModel* model = model_.get();
  const DailyReward* day =
      model ? model->ReadDictionary<DailyReward>(DataPath::DAILY_REWARD, index) : nullptr;
  return day && day->item;
}

std::optional<std::string> DataAPIController::RandomPuzzle() {
  DataModel* model = model_.get();
  auto* puzzles =
      model ? model->ReadData<engine::OrderedMap<std::string, PuzzleArchive>>(DataPath::PUZZLE_QUEST)
            : nullptr;
  if (!puzzles) return std::nullopt;
  // Unfinished puzzles with a piece left to find; a record with no missing piece (or none at all) can
  // take no piece and is passed over.
  std::vector<PuzzleArchive*> open;
  for (auto& [name, record] : *puzzles)
    if (!record.fullCollect &&
        std::find(record.pieces.begin(), record.pieces.end(), false) != record.pieces.end())
      open.push_back(&record);
  if (open.empty()) return std::nullopt;

  int window = std::min<int>(kPuzzleWindow, static_cast<int>(open.size()));
  int pick = std::clamp(Draws().Range(0, window), 0, window - 1);
  PuzzleArchive record = *open[static_cast<std::size_t>(pick)];
  std::vector<std::size_t> missing;
  for (std::size_t i = 0; i < record.pieces.size(); ++i)
    if (!record.pieces[i]) missing.push_back(i);
  if (missing.size() == 1) {
    std::fill(record.pieces.begin(), record.pieces.end(), true);
    record.fullCollect = true;
  } else {
    // One draw among the missing pieces: the same chances as drawing pieces until a missing one comes
    // up, and it always ends.
    int at = std::clamp(Draws().Range(0, static_cast<int>(missing.size())), 0,
                        static_cast<int>(missing.size()) - 1);
    record.pieces[missing[static_cast<std::size_t>(at)]] = true;
  }
  engine::Log::Info("Collect Puzzle: " + record.name);
  std::string name = record.name;
  model->UpdateDictionary(DataPath::PUZZLE_QUEST, name, std::move(record));
  return name;
}

int DataAPIController::CountFullCollect() {
  DataModel* model = model_.get();
  auto* puzzles =
      model ? model->ReadData<engine::OrderedMap<std::string, PuzzleArchive>>(DataPath::PUZZLE_QUEST)
            : nullptr;
  if (!puzzles) return 0;
  int count = 0;
  for (const auto& [name, record] : *puzzles)
    if (record.fullCollect && !record.claimed) ++count;
  return count;
}

// ---------------------------------------------------------------- helpers

LocalDateTime DataAPIController::Now() const {
  if (WorldTimeApi* clock = WorldTimeApi::Instance()) return clock->GetCurrentDateTime();
  return CycleDate::LocalNow();
}

RuleRandom& DataAPIController::Draws() {
  static RuleRandom shared;
  return random_ ? *random_ : shared;
}
