/*
 * Supplies the shared setup for tests of the daily screens, so that a test only picks a time,
 * builds a screen and moves frames on. Constructing DailyWorld fixes the clock, creates the time
 * service and the player data, and puts up a toast whose text can be read back. BuildCalendar
 * returns a screen already shown, while BuildTasks returns one still hidden that the test must
 * activate. Both wire widgets owned by the engine inside `world`, so the pointers they return are
 * valid no longer than the DailyWorld. The clock stands still while frames run; SetLocalNow moves
 * it.
 */
#pragma once
// The daily screens' world: the player data over a temp store (tables with chest items), the web
// clock at a fixed local time, a toast, and the reward calendar and daily tasks screen built in code
// with every widget their operations touch.
#include <chrono>
#include <string>

#include "engine/anim/TrackAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/clock/CycleDate.h"
#include "foundation/clock/WorldTimeApi.h"
#include "foundation/widgets/AnimatedButton.h"
#include "foundation/widgets/ToastUIScript.h"
#include "gamedata/support/PlayerWorld.h"
#include "metagame/calendar/DailyRewardSreen.h"
#include "metagame/calendar/DayReward.h"
#include "metagame/tasks/BoxDaily.h"
#include "metagame/tasks/TaskItem.h"
#include "metagame/tasks/TaskScreen.h"

namespace daily_test {

using engine::GameObject;
using namespace std::chrono_literals;

constexpr int64_t kFrame = 10000;  // 0.01 s

// The item table: the four free items, coin items, and chest items of both kinds.
inline player_test::TableTexts ChestTables() {
  player_test::TableTexts texts;
  // The method column separates items sold for coins from those tied to a chest: id 12 is under
  // "Box 2", ids 5, 13 and 20 under "Box 3". Item 2 is the one row with a price.
  texts.item =
      "id\tname\tprice\ttype\tmethod\n"
      "1\tBall 0\t0\t1\tCoin\n"
      "2\tBall 1\t300\t1\tCoin\n"
      "5\tBall 5\t0\t1\tBox 3\n"
      "10\tObstacle 0\t0\t4\tCoin\n"
      "12\tObstacle 5\t0\t4\tBox 2\n"
      "13\tObstacle 6\t0\t4\tBox 3\n"
      "17\tHole 0\t0\t5\tCoin\n"
      "20\tHole 4\t0\t5\tBox 3\n"
      "24\tMap 0\t0\t3\tCoin\n";
  return texts;
}

// Sets the wall clock so that the device's local time reads `local`.
inline void SetLocalNow(LocalDateTime local) {
  using namespace std::chrono;
  // Measures the device's offset from UTC by setting the clock to a known UTC midnight and reading
  // the local time back. At UTC+7 the reading is 07:00, so the offset is 7 h, and a wanted local
  // 10:20 becomes 03:20 UTC. This gives tests the same local time in whatever zone they run.
  const sys_days probe = sys_days{2022y / October / 18};
  engine::WallClock::Set([probe] { return engine::WallClock::TimePoint{probe}; });
  const auto offset = CycleDate::LocalNow().time_since_epoch() - probe.time_since_epoch();
  const auto wall = duration_cast<system_clock::duration>(local.time_since_epoch() - offset);
  // Captured by value because the clock keeps the function after this call returns. It gives the
  // same instant on each read, so time passes for the screens only when SetLocalNow is called
  // again.
  engine::WallClock::Set([wall] { return engine::WallClock::TimePoint{wall}; });
}

// Create it before touching a daily screen, since the time service and the toast come from its
// constructor. The clock it sets is process-wide, so a second instance would change the time for
// the first.
class DailyWorld {
 public:
  // Local time 10:20:00 on 18 October 2022 unless given.
  explicit DailyWorld(LocalDateTime now = std::chrono::local_days{std::chrono::October / 18 / 2022} + 10h + 20min) {
    // Comes first, so that the time service and the new player data start from the chosen time and
    // not the real one.
    SetLocalNow(now);
    world.eng.CreateObject("WorldTimeApi")->AddComponent<WorldTimeApi>();
    world.api->InitData();
    // Owns the four free coin items, one of each type in the table. The chest items stay unowned
    // and can still be won.
    world.api->UpdateInventory({1, 10, 17, 24});
    GameObject* toastObject = eng().CreateObject("Toast");
    // Inactive until the holder and the text are assigned, so the toast first becomes active with
    // its references set.
    toastObject->SetActive(false);
    toast = toastObject->AddComponent<ToastUIScript>();
    toast->goHolder = eng().CreateObject("Holder", toastObject)->ref();
    toast->txtContent = Label("ToastText", toastObject)->ref<engine::Text>();
    toastObject->SetActive(true);
  }
  // Not copyable: the boxes keep the address of `world.random`, and a copy would not rewire them.
  DailyWorld(const DailyWorld&) = delete;
  DailyWorld& operator=(const DailyWorld&) = delete;

  engine::Engine& eng() { return world.eng; }
  DataAPIController& api() { return *world.api; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng().Step(kFrame);
  }
  // Needs the WorldTimeApi object that the constructor creates.
  LocalDateTime Now() const { return WorldTimeApi::Instance()->GetCurrentDateTime(); }
  // Writes the cycle's first day directly, which lets a test begin in the middle of a cycle. Call
  // it before the screen under test reads that date.
  void StartCycleAt(LocalDateTime start) { CycleDate::Write(CycleDate::kFirstDayKey, start); }
  // Gives an empty string while the holder is hidden, so a test can check that no toast is up
  // without looking at the widget. Old text left in a hidden toast is not reported.
  std::string Toast() const { return toast->goHolder->activeSelf() ? toast->txtContent->text() : ""; }

  // --- widgets
  AnimatedButton* Button(const std::string& name, GameObject* parent) {
    GameObject* o = eng().CreateObject(name, parent);
    o->AddComponent<engine::Image>();
    return o->AddComponent<AnimatedButton>();
  }
  engine::Text* Label(const std::string& name, GameObject* parent) {
    return eng().CreateObject(name, parent)->AddComponent<engine::Text>();
  }
  engine::Image* Picture(const std::string& name, GameObject* parent) {
    return eng().CreateObject(name, parent)->AddComponent<engine::Image>();
  }
  engine::Ref<GameObject> Hidden(const std::string& name, GameObject* parent) {
    GameObject* o = eng().CreateObject(name, parent);
    o->SetActive(false);
    return o->ref();
  }
  engine::TrackAnimator* Chest(GameObject* parent) {
    GameObject* o = eng().CreateObject("Chest", parent);
    o->AddComponent<engine::Image>();
    auto* chest = o->AddComponent<engine::TrackAnimator>();
    // "open" goes from the closed picture to the open one, and "opened" has just the open picture.
    // The names are how a clip is asked for, so they must match what the screens play.
    chest->clips = {{"open", {{"Chest Closed", 1.0f}, {"Chest Open", 0.5f}}}, {"opened", {{"Chest Open", 1.0f}}}};
    return chest;
  }

  // The calendar, built hidden and then shown, as the HUD opens it (its creation step runs then).
  DailyRewardSreen* BuildCalendar() {
    GameObject* root = eng().CreateObject("DailyReward");
    root->SetActive(false);
    auto* screen = root->AddComponent<DailyRewardSreen>();
    screen->closeBtn = Button("Close", root)->ref<AnimatedButton>();
    for (int i = 1; i <= DailyRewardSreen::kDays; ++i) {
      AnimatedButton* day = Button("Day" + std::to_string(i), root);
      auto* view = day->gameObject()->AddComponent<DayReward>();
      // Days count from 1 while the button list counts from 0, so day 1 is dayBtn[0] and the last
      // day is dayBtn[kDays - 1].
      view->index = i;
      view->claimed = Hidden("Claimed", day->gameObject());
      view->select = Hidden("Select", day->gameObject());
      view->rewardAmount = Label("Amount", day->gameObject())->ref<engine::Text>();
      view->icon = Picture("Icon", day->gameObject())->ref<engine::Image>();
      screen->dayBtn.push_back(day->ref<AnimatedButton>());
    }
    screen->claimBtn = Button("Claim", root)->ref<AnimatedButton>();
    screen->claimAdBtn = Button("ClaimAd", root)->ref<AnimatedButton>();
    screen->unClaimBtn = Button("UnClaim", root)->ref<AnimatedButton>();
    screen->nextDayBtn = Button("NextDay", root)->ref<AnimatedButton>();
    screen->rewardClaimed = Button("RewardClaimed", root)->ref<AnimatedButton>();
    screen->rewardAmount = Label("RewardAmount", root)->ref<engine::Text>();
    screen->clockTimer = Label("Clock", root)->ref<engine::Text>();
    screen->watchAd = Button("WatchAd", root)->ref<AnimatedButton>();
    GameObject* dialog = eng().CreateObject("ChestDialog", root);
    // Hidden from the start, so a visible dialog means the screen opened it.
    dialog->SetActive(false);
    screen->chestDialog = dialog->ref();
    screen->chestSkeleton = Chest(dialog)->ref<engine::TrackAnimator>();
    screen->claimItemBtn = Button("ClaimItem", dialog)->ref<AnimatedButton>();
    screen->rewardIcon = Picture("RewardIcon", dialog)->ref<engine::Image>();
    // Last on purpose: activation runs the screen's creation step, which needs the references
    // assigned above.
    root->SetActive(true);
    return screen;
  }

  // The daily tasks screen with five rows and three chests sharing one chest dialog, built hidden.
  TaskScreen* BuildTasks() {
    GameObject* root = eng().CreateObject("DailyTask");
    root->SetActive(false);
    auto* screen = root->AddComponent<TaskScreen>();
    screen->screenName = "DAILY TASKS";
    screen->screenNameText = Label("Title", root)->ref<engine::Text>();
    screen->backBtn = Button("Back", root)->ref<AnimatedButton>();
    screen->clockTimer = Label("Clock", root)->ref<engine::Text>();
    screen->daypass = Button("DayPass", root)->ref<AnimatedButton>();
    screen->slider = eng().CreateObject("Bar", root)->AddComponent<engine::Slider>()->ref<engine::Slider>();
    AnimatedButton* panel = Button("RewardScreen", root);
    screen->rewardScreen = panel->ref<AnimatedButton>();
    GameObject* dialog = eng().CreateObject("ChestDialog", root);
    dialog->SetActive(false);
    // The animator, claim button, icon and name exist once and are handed to all three boxes, and
    // the claim button to the screen as well. What one box leaves on them is there when the next
    // one opens.
    engine::TrackAnimator* chest = Chest(dialog);
    AnimatedButton* claim = Button("ClaimItem", dialog);
    engine::Image* icon = Picture("RewardIcon", dialog);
    engine::Text* name = Label("RewardName", dialog);
    screen->chest = dialog->ref();
    screen->claimBtn = claim->ref<AnimatedButton>();
    for (int i = 1; i <= 3; ++i) {
      AnimatedButton* tap = Button("Chest" + std::to_string(i), root);
      auto* box = tap->gameObject()->AddComponent<BoxDaily>();
      box->boxImg = Picture("Box", tap->gameObject())->ref<engine::Image>();
      box->claimImg = Picture("Open", tap->gameObject())->ref<engine::Image>();
      box->glow = Hidden("Glow", tap->gameObject());
      box->chestDialog = dialog->ref();
      box->chestSkeleton = chest->ref<engine::TrackAnimator>();
      box->claimBtn = claim->ref<AnimatedButton>();
      box->rewardIcon = icon->ref<engine::Image>();
      box->rewardName = name->ref<engine::Text>();
      // The boxes draw from the world's own source, held by address, so `world` must outlive them.
      box->random = &world.random;
      screen->boxDaily.push_back(box->ref<BoxDaily>());
    }
    for (int i = 1; i <= 5; ++i) {
      GameObject* row = eng().CreateObject("Task" + std::to_string(i), root);
      // Rows begin hidden, so a row seen in a test was shown by the screen.
      row->SetActive(false);
      auto* item = row->AddComponent<TaskItem>();
      item->name = Label("Name", row)->ref<engine::Text>();
      item->progress = eng().CreateObject("Progress", row)->AddComponent<engine::Slider>()->ref<engine::Slider>();
      item->progressLb = Label("ProgressLb", row)->ref<engine::Text>();
      item->rewardLb = Label("RewardLb", row)->ref<engine::Text>();
      item->buttonClaim = Button("Claim", row)->ref<AnimatedButton>();
      item->buttonClaimAd = Button("ClaimAd", row)->ref<AnimatedButton>();
      // Added in creation order: lists[0] is "Task1" and lists[4] is "Task5".
      screen->lists.push_back(item->ref<TaskItem>());
    }
    return screen;
  }

  // Stays ahead of `world`, which takes its path when it is constructed.
  player_test::TempDir dir;
  player_test::PlayerWorld world{dir.path(), ChestTables()};
  ToastUIScript* toast = nullptr;
};

// Reads the button's own flag, not its parents': a button inside a closed dialog can still count
// as shown. The reference must be set, since it is not checked.
inline bool Shown(const engine::Ref<AnimatedButton>& button) { return button->gameObject()->activeSelf(); }

}  // namespace daily_test
