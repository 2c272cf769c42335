/*
 * Passes calls that arrive through MetaGameLink on to the badge holder and the screens'
 * components, and turns player data events into badge refreshes and a calendar call. A method
 * given a screen object looks the component up on it and does nothing when either is absent. Wire
 * connects both directions, by installing the link object and adding the event listeners.
 */
#include "metagame/puzzle/AchieveScreen.h"
#include "metagame/link/MetaGameScreens.h"

#include "engine/core/GameObject.h"
#include "gamedata/player/DataAPIController.h"
#include "metagame/badges/BadgeNoti.h"
#include "metagame/calendar/DailyRewardSreen.h"
#include "metagame/settings/Setting.h"
#include "metagame/store/StoreScreen.h"
#include "metagame/tasks/TaskScreen.h"

void MetaGameScreens::BadgeTask() {
  if (BadgeNoti* badges = BadgeNoti::Instance()) badges->BadgeTask();
}

void MetaGameScreens::BadgeArchive() {
  if (BadgeNoti* badges = BadgeNoti::Instance()) badges->BadgeArchive();
}

void MetaGameScreens::SetupSetting(engine::GameObject* settingDialog) {
  if (!settingDialog) return;
  if (auto* setting = settingDialog->GetComponent<Setting>()) setting->Setup();
}

void MetaGameScreens::ShowStore(engine::GameObject* storeScreen) {
  if (!storeScreen) return;
  if (auto* store = storeScreen->GetComponent<StoreScreen>()) {
    store->GetGold();
    store->OnShow(0);
  }
}

bool MetaGameScreens::TakeCalendarRequest() {
  // Reading the request also clears it: after one true, further calls return false until show is
  // set again.
  if (!DailyRewardSreen::show) return false;
  DailyRewardSreen::show = false;
  return true;
}

void MetaGameScreens::ShowTasks(engine::GameObject* screen) {
  if (TaskScreen* tasks = screen ? screen->GetComponent<TaskScreen>() : nullptr) {
    tasks->SetListTask();
    tasks->GetProgressBar();
  }
}

void MetaGameScreens::RefreshTasks(engine::GameObject* screen) {
  // Sets the list as ShowTasks does, but leaves the progress bar call out.
  if (TaskScreen* tasks = screen ? screen->GetComponent<TaskScreen>() : nullptr) tasks->SetListTask();
}

void MetaGameScreens::ShowCalendar(engine::GameObject* screen) {
  if (DailyRewardSreen* calendar = screen ? screen->GetComponent<DailyRewardSreen>() : nullptr) calendar->OnShow();
}

void MetaGameScreens::ShowAchieve(engine::GameObject* screen) {
  if (AchieveScreen* collection = screen ? screen->GetComponent<AchieveScreen>() : nullptr) collection->Setup();
}

void MetaGameScreens::Wire() {
  static bool wired = false;
  if (wired) return;
  // Without this guard a second call would add the listeners again and each event would be handled
  // twice.
  wired = true;
  // Static, because Install is handed its address and Wire returns at once.
  static MetaGameScreens screens;
  MetaGameLink::Install(&screens);
  // The badge holder belongs to the main scene: none between scenes, so each call looks it up.
  DataAPIController::onGoldSaved.AddListener([](int balance) {
    if (BadgeNoti* badges = BadgeNoti::Instance()) badges->BadgeStore(balance);
  });
  DataAPIController::onTaskGoalReached.AddListener([] {
    if (BadgeNoti* badges = BadgeNoti::Instance()) badges->BadgeTask(true);
  });
  DataAPIController::onTutorialDone.AddListener([] { DailyRewardSreen::OnShowNewDay(); });
}
