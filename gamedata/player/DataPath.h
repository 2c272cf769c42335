#pragma once
#include <string_view>

#include "foundation/clock/CycleDate.h"

// The preference keys of the player document and of the daily cycle, and the slash paths that address
// the document's values (see DataModel). Constants, so they are usable during static initialisation.
class DataPath {
 public:
  // Preference key: start of the current reward-calendar cycle (date text, see CycleDate).
  static constexpr std::string_view FIRSTDAY = CycleDate::kFirstDayKey;
  // Preference key: day of the last daily-task refresh (date text, see CycleDate).
  static constexpr std::string_view LAST_DAY = CycleDate::kLastDayKey;
  // Preference key of the document.
  static constexpr std::string_view DATAKEY = "PlayerData";
  static constexpr std::string_view GOLD = "playerInventory/gold";
  static constexpr std::string_view BADGE = "badge";
  static constexpr std::string_view LISTPASS = "playerInfo/levelPass";  // nothing uses it
  static constexpr std::string_view CURRENTLEVEL = "playerInfo/currentLevel";
  static constexpr std::string_view CURRENT_TASK_LIST = "playerInfo/currentTaskList";
  static constexpr std::string_view TASK_COMPLETE = "playerInfo/taskComplete";
  static constexpr std::string_view DAILY_REWARD = "playerInfo/dailyReward";
  static constexpr std::string_view ITEM_IN_BAG = "playerInventory/itemInBag";
  static constexpr std::string_view SKIN = "playerInventory/skin";
  static constexpr std::string_view PROGRESS_DAILY = "playerInfo/claimBoxDaily";
  static constexpr std::string_view PUZZLE_QUEST = "archieve/listArchive";
  static constexpr std::string_view TUTORIAL = "tutorial";
};
