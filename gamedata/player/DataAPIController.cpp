/*
 * Turns each player-data request into a read or write on the DataModel reached through model_, and
 * lets the rule classes do the arithmetic and the random draws. InitData comes first, since it
 * loads or creates the document that Inventory() and Info() then point into. Changes mostly follow
 * one path: copy the stored value, let a rule edit the copy, write it back through UpdateData or
 * UpdateDictionary, then raise an event. Null models, records and tables are tested at the point
 * of use, so a call before start-up falls back to a neutral value. Times come from Now() and
 * random numbers from Draws().
 */
#include "gamedata/player/DataAPIController.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "foundation/analytics/GameEventTracker.h"
#include "foundation/clock/WorldTimeApi.h"
#include "gamedata/player/DataModel.h"
#include "gamedata/player/DataPath.h"
#include "gamedata/player/RuleRandom.h"
#include "gamedata/rules/CalendarRules.h"
#include "gamedata/rules/CycleDayRules.h"
#include "gamedata/rules/DailyTaskRules.h"
#include "gamedata/rules/PuzzlePieceRules.h"
#include "gamedata/tables/ConfigManager.h"
#include "gamedata/tables/ItemTypeId.h"

namespace {

// The chest map sits inside the milestone record, so a write here replaces one chest's entry,
// while SetProgressDaily writes the whole record one step above.
const std::string kChestPath = std::string(DataPath::PROGRESS_DAILY) + "/box";

// Gives a pointer to the table's own rows, without copying them; it is good only while the table
// stays loaded, so callers use it at once and don't store it.
template <class Table>
const auto* RowsOf(const std::shared_ptr<Table>& table) {
  return table ? &table->GetAllRecord() : nullptr;
}

// For callers that can't do their work without tables: a miss is logged here, and they still have
// to test for null.
ConfigManager* Tables() {
  ConfigManager* tables = ConfigManager::Instance();
  if (!tables) engine::Log::Error("DataAPIController: the design tables are not loaded");
  return tables;
}

// The task rules over the loaded task tables; none (logged) while they are not loaded.
std::optional<DailyTaskRules> TaskRules() {
  ConfigManager* tables = Tables();
  const auto* kindRows = tables ? RowsOf(tables->taskTypeConfig) : nullptr;
  const auto* taskRows = tables ? RowsOf(tables->dailyTaskConfig) : nullptr;
  // Both tables are required, since the rules are built from references to the two row sets; one
  // missing table means no rules at all.
  if (!kindRows || !taskRows) return std::nullopt;
  return DailyTaskRules(*kindRows, *taskRows);
}

bool Contains(const std::vector<int>& ids, int id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

void DataAPIController::SetModel(DataModel* model) { model_ = engine::RefOf(model); }

// ---------------------------------------------------------------- start-up

void DataAPIController::InitData() {
  // Without a model nothing could be loaded or saved for the whole session, so one is added here
  // before anything reads model_.
  if (!model_) {
    engine::Log::Error("DataAPIController: no DataModel set; adding one");
    SetModel(gameObject()->AddComponent<DataModel>());
  }
  DataModel* model = model_.get();
  // What an older save lacks takes these first-run values.
  PlayerData base = CreateNew(false);
  // Read straight after CheckData, so this relies on the callback having run by the time that call
  // returns.
  bool firstRun = false;
  model->CheckData([&](bool isFirstRun) { firstRun = isFirstRun; }, &base);

  if (firstRun) {
    // Built a second time, with true, because only a real first run may report the level start;
    // the base document above is made on every start and must stay silent.
    PlayerData document = CreateNew(true);
    CycleDate::Write(DataPath::FIRSTDAY, Now());
    CycleDate::Write(DataPath::LAST_DAY, Now());
    // CreateNew leaves seven blank days, so the amounts are drawn here, while the document is
    // still a local value and not yet handed to the model.
    document.playerInfo->dailyReward = CalendarRules(Draws()).DrawCalendar(document.playerInfo->currentLevel);
    // One save commits the document and both stamps together: a kill cannot leave half a first run.
    model->CreateNewData(std::move(document));
    return;
  }

  // Gathers every reason to save, so that several repairs in one start end in a single save below.
  bool dirty = model->repaired();
  PlayerInfo* info = Info();
  // A calendar that was never drawn (it came from the first-run values) or lost days.
  if (info && CalendarRules::NeedsDrawing(info->dailyReward)) {
    info->dailyReward = CalendarRules(Draws()).DrawCalendar(info->currentLevel);
    dirty = true;
  }
  engine::Preferences& prefs = engine::Preferences::Current();
  for (std::string_view key : {DataPath::FIRSTDAY, DataPath::LAST_DAY}) {
    // Tests only that the stamp exists. One that is present but unreadable is kept here and dealt
    // with in CycleStartAt when the days are counted.
    if (prefs.HasKey(std::string(key))) continue;
    CycleDate::Write(key, Now());
    dirty = true;
  }
  if (dirty) {
    engine::Log::Warning("PlayerData: the saved document lacked parts; filled with first-run values");
    model->SaveData();
  }
}

// Builds a plain value and touches no stored data, so it can run before any document is held, and
// also serve as the filler for an older save.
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
  // All seven keys are created even though they are blank, so later reads and SetDailyReward,
  // which skips absent days, find an entry.
  for (int d = 1; d <= CalendarRules::kDays; ++d) info.dailyReward[CalendarRules::DayKey(d)] = DailyReward{};
  info.claimBoxDaily.progress = 0;
  for (const char* chest : {"1", "2", "3"}) info.claimBoxDaily.box[chest] = false;
  info.levelPass = std::nullopt;
  info.taskComplete.clear();
  // Level number 1 goes with level index 0. Passing true keeps LoadDailyTask from looking at a
  // stored document's claimed ids.
  info.currentTaskList = LoadDailyTask(1, true);
  document.playerInfo = std::move(info);

  Archieve archieve;
  ConfigManager* tables = ConfigManager::Instance();
  // Asks for the tables without logging; when they are absent the collection simply stays empty.
  if (const auto* rows = tables ? RowsOf(tables->puzzleConfig) : nullptr) {
    for (const PuzzleConfigRecord& row : *rows) {
      PuzzleArchive record;
      record.name = row.Name();
      record.size = row.Puzzle();
      record.fullCollect = false;
      record.claimed = false;
      // One flag per piece, all unfound: a size of 9 gives nine false entries. The floor at 0
      // matters because a negative size cast to size_t would become an enormous count.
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
  // Looked up anew on each call, and the result points into the held document, so don't keep it
  // across a write that may replace the record.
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
    // Without the item table each type reports 0, the same as owning none, and the level still
    // advances.
    if (!items) return 0;
    for (const ItemConfigRecord& row : *items)
      if (row.Type() == static_cast<int>(type) && Contains(owned, row.Id())) return row.Id();
    return 0;
  };
  int ball = firstOwned(ItemTypeId::Ball);
  int obstacle = firstOwned(ItemTypeId::Obstacle);
  int hole = firstOwned(ItemTypeId::Hole);
  int theme = firstOwned(ItemTypeId::Map);
  // Adding 1 to the largest int would overflow, which is undefined in C++, so that index stays as
  // it is. Normally index 4 reports and stores 5.
  int next = index == std::numeric_limits<int32_t>::max() ? index : index + 1;
  GameEventTracker::LogGameStartLevel(next, ball, obstacle, hole, theme);
  model->UpdateData(DataPath::CURRENTLEVEL, next);
}

int DataAPIController::GetGold() {
  PlayerInventory* inventory = Inventory();
  return inventory ? inventory->gold : 0;
}

void DataAPIController::AddGold(int number) {
  DataModel* model = model_.get();
  // With no inventory there is no balance to change, so listeners hear nothing either.
  if (!model || !Inventory()) return;
  // Summed in 64 bits so that it can't wrap before the clamp: 2147483600 + 100 is held at
  // 2147483647, and 30 - 50 gives 0. A spend larger than the balance therefore empties it without
  // any signal; callers check the price first if that matters.
  int64_t total = static_cast<int64_t>(GetGold()) + number;
  int balance = static_cast<int>(std::clamp<int64_t>(total, 0, std::numeric_limits<int32_t>::max()));
  // Saved first: the coins must survive whatever the badge refresh does.
  model->UpdateData(DataPath::GOLD, balance);
  onGoldSaved.Invoke(balance);
}

std::vector<int>& DataAPIController::GetInventory() {
  if (PlayerInventory* inventory = Inventory()) return inventory->itemInBag;
  // Emptied on every such call, because the previous caller got a writable reference and may have
  // left ids in it.
  noInventory_.clear();
  return noInventory_;
}

void DataAPIController::UpdateInventory(std::vector<int> inv) {
  if (DataModel* model = model_.get()) model->UpdateData(DataPath::ITEM_IN_BAG, std::move(inv));
}

std::optional<std::string> DataAPIController::GetSkin(const std::string& key) {
  DataModel* model = model_.get();
  const std::string* name = model ? model->ReadDictionary<std::string>(DataPath::SKIN, key) : nullptr;
  // Returns a copy, so the caller's name stays valid after the skin is changed.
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
  // Copied out first: the record is moved in the same call that needs its name as the key, and a
  // reference to result.name could be read after the move.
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
    // Index 0, 4 or any other number lands here, and SetBadge has the same default, so a flag is
    // read back under the index it was written with.
    default:
      return badge->rewardBadge;
  }
}

void DataAPIController::SetBadge(bool input, int index) {
  DataModel* model = model_.get();
  const Badge* stored = model ? model->ReadData<Badge>(DataPath::BADGE) : nullptr;
  if (!stored) return;
  // Edits a copy and writes the whole record, so the other three flags go back unchanged.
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
  onBadgeSaved.Invoke(index);
}

bool DataAPIController::CheckTutorial() {
  DataModel* model = model_.get();
  const bool* tutorial = model ? model->ReadData<bool>(DataPath::TUTORIAL) : nullptr;
  return tutorial && *tutorial;
}

void DataAPIController::DoneTutorial() {
  // Listeners run while CheckTutorial() still answers true; moving this below the update would
  // change what they see.
  onTutorialDone.Invoke();
  if (DataModel* model = model_.get()) model->UpdateData(DataPath::TUTORIAL, false);
  OstrevEventTracker::GeneralGameEventTracker::LogEvent("game_complete_tutorial");
}

// ---------------------------------------------------------------- daily tasks

std::vector<TaskCurrentDaily> DataAPIController::LoadDailyTask(int level, bool isNew) {
  std::optional<DailyTaskRules> rules = TaskRules();
  if (!rules) return {};
  std::vector<int> claimed;
  // A new list starts with no claimed ids; otherwise the ids in taskComplete are handed to the
  // rules for the choice.
  if (!isNew)
    if (PlayerInfo* info = Info()) claimed = info->taskComplete;
  return rules->ChooseTasks(level, claimed);
}

std::vector<TaskCurrentDaily> DataAPIController::getCurrentTaskDaily() {
  PlayerInfo* info = Info();
  return info ? info->currentTaskList : std::vector<TaskCurrentDaily>{};
}

void DataAPIController::UpdateCurrentTaskDaily(std::vector<TaskCurrentDaily> tasks) {
  if (DataModel* model = model_.get()) model->UpdateData(DataPath::CURRENT_TASK_LIST, std::move(tasks));
}

int DataAPIController::CountTask() {
  PlayerInfo* info = Info();
  return info ? DailyTaskRules::CountReached(info->currentTaskList) : 0;
}

void DataAPIController::ClaimTaskDaily(int index) {
  std::vector<TaskCurrentDaily> tasks = getCurrentTaskDaily();
  // Works on a copy, and the list is stored again even when no task has this id.
  DailyTaskRules::Claim(tasks, index);
  UpdateCurrentTaskDaily(std::move(tasks));
}

void DataAPIController::UpdateTaskComplete(int id) {
  DataModel* model = model_.get();
  PlayerInfo* info = Info();
  if (!model || !info) return;
  // The rule edits a copy, so the stored list changes only through UpdateData, which also saves
  // it.
  std::vector<int> claimed = info->taskComplete;
  DailyTaskRules::AddClaimedId(claimed, id);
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
  // The whole record is copied because AddMilestone may change the chests along with the progress.
  ClaimBoxDaily chests = info->claimBoxDaily;
  DailyTaskRules::AddMilestone(chests, amount);
  model->UpdateData(DataPath::PROGRESS_DAILY, std::move(chests));
}

bool DataAPIController::GetBoxDaily(int index) {
  DataModel* model = model_.get();
  // Chest keys are decimal text, so index 2 looks up "2".
  const bool* claimed = model ? model->ReadDictionary<bool>(kChestPath, std::to_string(index)) : nullptr;
  return claimed && *claimed;
}

void DataAPIController::SetBoxDaily(int index, bool value) {
  if (DataModel* model = model_.get()) model->UpdateDictionary(kChestPath, std::to_string(index), value);
}

void DataAPIController::GetNewTask(int index, std::vector<TaskCurrentDaily>& result) {
  std::optional<DailyTaskRules> rules = TaskRules();
  PlayerInfo* info = Info();
  // Returns with result untouched, so whatever the caller already had in the list stays.
  if (!rules || !info) return;
  rules->AppendLeastClaimed(index, info->taskComplete, info->currentTaskList, result);
}

void DataAPIController::AdvanceDailyTasks(int kind, int amount, TaskAdvance form) {
  // Other kinds get no value rather than 0: a 0 would still send the task through the advance
  // step, where the capping form could light the dot for a kind that gained nothing.
  AdvanceDailyTasks([kind, amount](int k) { return k == kind ? std::optional<int>(amount) : std::nullopt; }, form);
}

void DataAPIController::AdvanceDailyTasks(const std::function<std::optional<int>(int kind)>& gainOf,
                                          TaskAdvance form) {
  // The loop works on this one copy and stores it whole each time. A listener of onTaskGoalReached
  // must therefore not edit the stored list: the next pass would write over its change.
  std::vector<TaskCurrentDaily> tasks = getCurrentTaskDaily();
  for (TaskCurrentDaily& task : tasks) {
    bool lightDot = false;
    if (std::optional<int> gain = gainOf(task.type)) {
      // Only the capping form can ask for the dot; the plain form leaves lightDot false, so it
      // raises no event.
      if (form == TaskAdvance::Capping)
        lightDot = DailyTaskRules::AdvanceCapping(task, *gain);
      else
        DailyTaskRules::AdvancePlain(task, *gain);
    }
    // Stored after each task, whatever its kind; the dot follows the save, so progress survives it.
    UpdateCurrentTaskDaily(tasks);
    if (lightDot) onTaskGoalReached.Invoke();
  }
}

// ---------------------------------------------------------------- calendar and puzzle pieces

void DataAPIController::SetupReward() {
  DataModel* model = model_.get();
  PlayerInfo* info = Info();
  if (!model || !info) return;
  // One rules object serves all seven days, so they draw in order from the same random source;
  // with a fixed source the result depends on that order.
  CalendarRules calendar(Draws());
  for (int d = 1; d <= CalendarRules::kDays; ++d) {
    std::string key = CalendarRules::DayKey(d);
    DailyReward* stored = model->ReadDictionary<DailyReward>(DataPath::DAILY_REWARD, key);
    // A day absent from the save starts from a blank record, and the update below then creates it.
    DailyReward rec = stored ? *stored : DailyReward{};
    calendar.DrawDay(rec, GetCurrentLevel(), d);
    model->UpdateDictionary(DataPath::DAILY_REWARD, key, rec);
  }
}

bool DataAPIController::GetDailyReward(const std::string& index) {
  DataModel* model = model_.get();
  const DailyReward* day =
      model ? model->ReadDictionary<DailyReward>(DataPath::DAILY_REWARD, index) : nullptr;
  // Reads through a pointer to the stored day; a null pointer gives false before check is touched.
  return day && day->check;
}

void DataAPIController::SetDailyReward(const std::string& index, bool value) {
  DataModel* model = model_.get();
  const DailyReward* stored =
      model ? model->ReadDictionary<DailyReward>(DataPath::DAILY_REWARD, index) : nullptr;
  // An unknown key is ignored rather than added, so a mistyped day can't put an extra entry in the
  // calendar.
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
  auto* puzzles = model ? model->ReadData<PuzzlePieceRules::Collection>(DataPath::PUZZLE_QUEST) : nullptr;
  if (!puzzles) return std::nullopt;
  // The rule picks the puzzle and returns the record with its new piece; no record means nothing
  // was granted, and the save is skipped.
  std::optional<PuzzleArchive> record = PuzzlePieceRules(Draws()).GrantPiece(*puzzles);
  if (!record) return std::nullopt;
  engine::Log::Info("Collect Puzzle: " + record->name);
  // Kept as a separate string because the record is moved away in the next call, while the name is
  // needed both as its key and as the return value.
  std::string name = record->name;
  model->UpdateDictionary(DataPath::PUZZLE_QUEST, name, std::move(*record));
  return name;
}

int DataAPIController::CountFullCollect() {
  DataModel* model = model_.get();
  auto* puzzles = model ? model->ReadData<PuzzlePieceRules::Collection>(DataPath::PUZZLE_QUEST) : nullptr;
  return puzzles ? PuzzlePieceRules::CountFullCollect(*puzzles) : 0;
}

// ---------------------------------------------------------------- helpers

std::optional<LocalDateTime> DataAPIController::CycleStart() { return CycleStartAt(Now()); }

// Takes the time as an argument so that the belief check and the caller's day count use the same
// moment.
std::optional<LocalDateTime> DataAPIController::CycleStartAt(LocalDateTime now) {
  const std::string restart =
      ": the reward cycle counts as day " + std::to_string(CycleDayRules::kRestartDay) + " and starts again";
  std::optional<LocalDateTime> stored = CycleDate::Read(DataPath::FIRSTDAY);
  // Tested apart from disbelief so that the log tells a missing stamp from one with an unlikely
  // date; both end as no start.
  if (!stored) {
    engine::Log::Warning("FirstTimePlay is missing or unreadable" + restart);
    return std::nullopt;
  }
  std::optional<LocalDateTime> first = CycleDayRules::BelievedStart(stored, now);
  if (!first)
    engine::Log::Warning("FirstTimePlay " + CycleDate::ToText(*stored) + " is not believed at " +
                         CycleDate::ToText(now) + " (outside the years " + std::to_string(CycleDate::kEarliestYear) +
                         " to " + std::to_string(CycleDate::kLatestYear) + ", or more than " +
                         std::to_string(CycleDayRules::kRestartDay) + " days ahead)" + restart);
  return first;
}

int DataAPIController::CountCycleDay() {
  // Read once: two readings on either side of midnight could judge the start on one date and count
  // the days to another.
  const LocalDateTime now = Now();
  return CycleDayRules::CycleDay(CycleStartAt(now), now);
}

bool DataAPIController::ResetDailyReward(int day) {
  if (!CycleDayRules::RestartDue(day)) return false;
  // Write alone doesn't save; the stamp is committed with the first save that follows, so it goes
  // before the calendar changes.
  CycleDate::Write(DataPath::FIRSTDAY, Now());
  // Skips days the save lacks; SetupReward afterwards creates those and draws fresh rewards for
  // all seven.
  for (int d = 1; d <= CalendarRules::kDays; ++d) SetDailyReward(CalendarRules::DayKey(d), false);
  SetupReward();
  return true;
}

LocalDateTime DataAPIController::Now() const {
  // The device's local time stands in only when no web clock object exists.
  if (WorldTimeApi* clock = WorldTimeApi::Instance()) return clock->GetCurrentDateTime();
  return CycleDate::LocalNow();
}

RuleRandom& DataAPIController::Draws() {
  // Created on the first call and kept until the program ends, so the returned reference stays
  // valid. A source given to SetRandom takes its place and must outlive its use.
  static RuleRandom shared;
  return random_ ? *random_ : shared;
}
