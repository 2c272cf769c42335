#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "foundation/clock/CycleDate.h"
#include "foundation/helpers/Singleton.h"
#include "gamedata/player/DailyTaskType.h"
#include "gamedata/player/PlayerData.h"

class DataModel;
class RuleRandom;

// The process-wide facade over the player document: every read and change of progress goes through it,
// and every change writes the whole document and saves the preference store. Lives on a persistent
// object of the start-up scene; Instance() is the first controller created, and a later one destroys
// its object (both mark their object to survive scene loads). Its DataModel is set on the
// template (SetModel). Main thread only. Until InitData has run no document is held: reads give zero,
// false, empty or null and changes do nothing.
// Reads of records and lists hand out the stored objects themselves (see DataModel); such a change is
// saved by the next saving call.
// The rules it applies are plain classes behind it (DailyTaskRules, CalendarRules, PuzzlePieceRules): it
// reads the document, has the rule work on the values, then writes, saves and raises its events.
// The screens' grants sit on top of it in gamedata/rules (LevelWinRules, PurchaseRules, PrizeMachineRules,
// PrizeGrantRules): a screen calls one where its step changes data, and that rule is the grant's commit.
class DataAPIController : public Singleton<DataAPIController, SingletonPersistence::EveryCopy> {
  ENGINE_COMPONENT(DataAPIController)

 public:
  // The two forms of the daily-task progress step.
  enum class TaskAdvance {
    Capping,  // holds progress at the goal once reached and turns the task dot on for an unclaimed task
    Plain,    // only cuts progress back above the goal; leaves the dot alone
  };

  // What the screens above the player data follow. Each is raised after the save it reports, so the
  // progress is stored whatever a listener does; the listeners belong to the main scene (the badge
  // holder, the calendar's request) and go with it.
  // A new coin balance was saved (the store dots follow it).
  static inline engine::UiEvent<int> onGoldSaved;
  // A badge flag was saved, with its index (the puzzle collection's dot follows flag 3).
  static inline engine::UiEvent<int> onBadgeSaved;
  // A daily task reached its goal unclaimed and was saved (the task dot lights).
  static inline engine::UiEvent<> onTaskGoalReached;
  // The tutorial is done: raised first, before its flag is cleared (the calendar's open request).
  static inline engine::UiEvent<> onTutorialDone;

  // The document's holder. When InitData finds none, it adds one to this controller's object.
  void SetModel(DataModel* model);
  DataModel* model() const { return model_.get(); }
  // The source of the calendar's and the puzzle pieces' random draws; the caller keeps it alive while
  // set. Null (the default) draws from engine::Random::Shared().
  void SetRandom(RuleRandom* source) { random_ = source; }

  // Start-up, once, after the design tables are loaded: loads the saved document, or creates and saves
  // the first-run document, with the cycle stamps "FirstTimePlay" and "LastDay" and the seven calendar
  // days, in one save. A saved document that lacks records or fields (an older save) has them filled
  // with first-run values and is saved again.
  void InitData();

  // --- level, coins, items, skins, badges, tutorial

  // The 0-based index of the level to play.
  int GetCurrentLevel();
  // Reports the start of level index + 1 with the first owned item of each skin type (0 for a type the
  // player owns none of), then stores index + 1 as the level to play.
  void NextLevel(int index);
  int GetGold();
  // Adds a signed amount; the balance is kept between 0 and the largest 32-bit integer. Saves, then
  // raises onGoldSaved with the new balance.
  void AddGold(int number);
  // The stored owned-item list itself.
  std::vector<int>& GetInventory();
  void UpdateInventory(std::vector<int> inv);
  // The equipped item's name for a skin category; none when the category has none.
  std::optional<std::string> GetSkin(const std::string& key);
  void UpdateSkin(const std::string& key, const std::string& value);
  // The stored record of the puzzle named key, or null.
  PuzzleArchive* GetArchieve(const std::string& key);
  // Stores result under its own name (key is not used).
  void UpdateArchieve(const std::string& key, PuzzleArchive result);
  // Badge flag by index: 1 store, 2 tasks, 3 puzzle collection, any other the daily reward.
  static constexpr int kPuzzleBadge = 3;
  bool GetBadge(int index);
  // Saves, then raises onBadgeSaved with index.
  void SetBadge(bool input, int index);
  // True while the tutorial is still to be played.
  bool CheckTutorial();
  // Raises onTutorialDone (the calendar's open request), clears the tutorial flag (saves), reports
  // "game_complete_tutorial".
  void DoneTutorial();

  // --- daily tasks and milestone chests

  // Chooses up to five tasks for the level number from the task tables; stores nothing. isNew ignores
  // the claimed task ids. The table rows are not changed.
  std::vector<TaskCurrentDaily> LoadDailyTask(int level, bool isNew);
  // A copy of the stored task list; store changes with UpdateCurrentTaskDaily.
  std::vector<TaskCurrentDaily> getCurrentTaskDaily();
  void UpdateCurrentTaskDaily(std::vector<TaskCurrentDaily> tasks);
  // Tasks that reached their goal and are not claimed.
  int CountTask();
  // Marks claimed every stored task whose id is index; saves.
  void ClaimTaskDaily(int index);
  // Adds id to the claimed task ids unless it is there; saves either way.
  void UpdateTaskComplete(int id);
  int GetProgressDaily();
  // Adds amount to the milestone progress: at or below 0 it becomes 0 and closes the three chests;
  // above 100 it becomes 100. Saves.
  void SetProgressDaily(int amount);
  // Whether chest index (1, 2 or 3) is claimed; false for a chest with no entry.
  bool GetBoxDaily(int index);
  void SetBoxDaily(int index, bool value);
  // Appends up to index tasks (at least one) of the least-claimed kinds to result, fewer when the kinds
  // or their unclaimed rows run out; nothing calls it.
  void GetNewTask(int index, std::vector<TaskCurrentDaily>& result);
  // Adds amount to every stored task of the kind; the list is stored after each task in it, whatever its
  // kind.
  void AdvanceDailyTasks(int kind, int amount, TaskAdvance form);
  // Adds to every stored task what gainOf gives for its kind (none: the task gains nothing), in list
  // order; the list is stored after each task in it, and the task dot follows each save.
  void AdvanceDailyTasks(const std::function<std::optional<int>(int kind)>& gainOf, TaskAdvance form);
  void AdvanceDailyTasks(DailyTaskType kind, int amount, TaskAdvance form) {
    AdvanceDailyTasks(static_cast<int>(kind), amount, form);
  }

  // --- reward calendar and puzzle pieces

  // Draws the seven calendar days anew for the stored level: all unclaimed, coins by the level, chests
  // on day 7 and (from level index 19, one time in two) day 4. Saves after each day.
  void SetupReward();
  // The day keyed index ("Day1" .. "Day7"): claimed, coins, grants a chest. A missing day reads as
  // unclaimed, 0 and false.
  bool GetDailyReward(const std::string& index);
  void SetDailyReward(const std::string& index, bool value);
  int GetReward(const std::string& index);
  bool GetItemGift(const std::string& index);
  // The stored "FirstTimePlay" as every day count reads it (CycleDayRules::BelievedStart against the web
  // clock's time): none, with a warning line, when it is missing, unreadable or not believed.
  std::optional<LocalDateTime> CycleStart();
  // The day of the reward cycle now (CycleDayRules): calendar days from CycleStart to the web clock's
  // time, negative for a clock more than a date behind the start's. No start counts as CycleDayRules::kRestartDay,
  // so the restart writes a fresh one.
  int CountCycleDay();
  // The ten-day restart, when day is CycleDayRules::kRestartDay or more: stores now as "FirstTimePlay",
  // marks "Day1" to "Day7" unclaimed in that order (a save each), then SetupReward. Nothing otherwise.
  // True when it restarted.
  bool ResetDailyReward(int day);
  // Grants one missing piece of one of the first six unfinished puzzles, saves, and returns its name;
  // none (nothing stored) when no puzzle has a piece left to find.
  std::optional<std::string> RandomPuzzle();
  // Puzzles complete and not yet claimed.
  int CountFullCollect();

 private:
  // The first-run document without its calendar amounts; reports the first level's start when asked.
  PlayerData CreateNew(bool reportStart);
  LocalDateTime Now() const;
  std::optional<LocalDateTime> CycleStartAt(LocalDateTime now);
  // The random source of the calendar and puzzle rules.
  RuleRandom& Draws();
  PlayerInventory* Inventory();
  PlayerInfo* Info();

  engine::Ref<DataModel> model_;
  RuleRandom* random_ = nullptr;
  engine::PlayState<std::vector<int>> noInventory_;  // handed out while no document is held
};
