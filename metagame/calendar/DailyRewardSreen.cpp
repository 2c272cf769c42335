/*
 * Drives the reward calendar from opening to payout. OnShow settles the cycle's day, fills the day
 * views and selects today's; OnSelect moves the selection and picks which claim button is visible.
 * The claim handlers don't receive a day: they work on currentSelect, so a selection has to exist
 * before they do anything. Claim stores the flag and the prize first and then updates the buttons,
 * the view and the gift dot. Ad handlers only ask for the ad, and their "Watched" partners pay.
 */
#include "metagame/calendar/DailyRewardSreen.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/analytics/GameEventTracker.h"
#include "foundation/clock/CycleDate.h"
#include "foundation/clock/MidnightCountdown.h"
#include "foundation/debug/DebugFlags.h"
#include "foundation/widgets/AnimatedButton.h"
#include "foundation/widgets/ChestReveal.h"
#include "foundation/widgets/ToastUIScript.h"
#include "gamedata/player/DataAPIController.h"
#include "gamedata/player/ProgressCommit.h"
#include "gamedata/rules/CalendarRules.h"
#include "gamedata/rules/ChestPrizeRules.h"
#include "gamedata/rules/PrizeGrantRules.h"
#include "gamedata/tables/ConfigManager.h"
#include "gamedata/tables/ItemConfig.h"
#include "gamedata/tables/ItemConfigRecord.h"
#include "gameplay/input/SwipeDetector.h"
#include "metagame/badges/BadgeNoti.h"
#include "metagame/calendar/DayReward.h"
#include "metagame/screens/LibrarySprite.h"
#include "metagame/screens/RewardedOffer.h"

namespace {

const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

void SetShown(const engine::Ref<AnimatedButton>& button, bool shown) {
  if (AnimatedButton* b = button.get()) b->gameObject()->SetActive(shown);
}

// Null both for a missing button and for a button whose object carries no DayReward; callers skip
// such days.
DayReward* ViewOf(const engine::Ref<AnimatedButton>& button) {
  AnimatedButton* b = button.get();
  return b ? b->gameObject()->GetComponent<DayReward>() : nullptr;
}

// The chest dialog has no count: the icon says what the chest paid.
ChestReveal::Parts ChestParts(const DailyRewardSreen& screen) {
  return {screen.chestDialog, screen.chestSkeleton, screen.rewardIcon, {}, screen.claimItemBtn};
}

std::string Earned(int amount) { return "Earned " + std::to_string(amount) + " more coins"; }

}  // namespace

void DailyRewardSreen::OnShowNewDay() { show = true; }

void DailyRewardSreen::Shown() { OnShow(); }

// Reading the request consumes it, so one OnShowNewDay opens the calendar once.
bool DailyRewardSreen::TakeOpenRequest() {
  if (!show) return false;
  show = false;
  return true;
}

void DailyRewardSreen::Awake() {
  engine::Ref<DailyRewardSreen> self = ref<DailyRewardSreen>();
  // Binds a member function to a button through a Ref, so a click after the screen is gone is
  // ignored; buttons not set in the scene are passed over.
  auto bind = [&self](const engine::Ref<AnimatedButton>& button, void (DailyRewardSreen::*handler)()) {
    if (AnimatedButton* b = button.get())
      b->onClick().AddListener([self, handler] {
        if (DailyRewardSreen* screen = self.get()) (screen->*handler)();
      });
  };
  bind(closeBtn, &DailyRewardSreen::Close);
  for (const engine::Ref<AnimatedButton>& button : dayBtn)
    if (AnimatedButton* b = button.get()) {
      // The day buttons share one handler, so each listener carries a Ref to its own button to
      // tell OnSelect which day was pressed.
      engine::Ref<AnimatedButton> pressed = button;
      b->onClick().AddListener([self, pressed] {
        if (DailyRewardSreen* screen = self.get()) screen->OnSelect(pressed.get());
      });
    }
  bind(nextDayBtn, &DailyRewardSreen::NextDay);
  bind(claimBtn, &DailyRewardSreen::FreeClaim);
  bind(claimAdBtn, &DailyRewardSreen::ClaimAd);
  bind(watchAd, &DailyRewardSreen::WatchAd);
  if (AnimatedButton* panel = rewardClaimed.get()) {
    // This panel is its own close button: it starts hidden and a click on it hides it again.
    engine::Ref<engine::GameObject> shown = panel->gameObject()->ref();
    panel->onClick().AddListener([shown] {
      if (engine::GameObject* o = shown.get()) o->SetActive(false);
    });
    panel->gameObject()->SetActive(false);
  }
  if (AnimatedButton* debug = nextDayBtn.get()) {
    debug->interactable = DebugFlags::dev;
    debug->gameObject()->SetActive(DebugFlags::dev);
  }
}

void DailyRewardSreen::OnDisable() { ChestReveal::Stop(revealing, ChestParts(*this)); }

void DailyRewardSreen::Update() {
  if (engine::Text* clock = clockTimer.get()) clock->SetText(MidnightCountdown::Now());
}

// ---------------------------------------------------------------- day count

void DailyRewardSreen::CountDay() {
  if (DataAPIController* data = DataAPIController::Instance()) day = data->CountCycleDay();
}

void DailyRewardSreen::ResetDailyReward() {
  if (DataAPIController* data = DataAPIController::Instance()) data->ResetDailyReward(day);
}

// ---------------------------------------------------------------- views and buttons

DayReward* DailyRewardSreen::Selected() const {
  // The cast reaches the Ref held inside the PlayState, so get() here gives the game object, or
  // null when nothing is selected.
  engine::GameObject* selected = static_cast<const engine::Ref<engine::GameObject>&>(currentSelect).get();
  return selected ? selected->GetComponent<DayReward>() : nullptr;
}

// Callers pass at most one true, so no two of these buttons are offered together; three times
// false means there is nothing to claim.
void DailyRewardSreen::SetClaimButtons(bool claim, bool claimAd, bool unClaim) {
  SetShown(claimBtn, claim);
  SetShown(claimAdBtn, claimAd);
  SetShown(unClaimBtn, unClaim);
}

// Colour and interactable change together here, so a grey claim button is also one that doesn't
// answer. A button without an image still gets its interactable flag.
void DailyRewardSreen::TintClaim(bool enabled) {
  AnimatedButton* claim = claimBtn.get();
  if (!claim) return;
  if (engine::Image* image = claim->image()) image->SetColor(enabled ? engine::Color::White() : kGrey);
  claim->interactable = enabled;
}

void DailyRewardSreen::OnShow() {
  // Count, reset, count: the reset needs the current day to decide, and the views below need the
  // day as it stands after a possible restart.
  CountDay();
  ResetDailyReward();
  CountDay();
  DataAPIController* data = DataAPIController::Instance();
  bool today = false;
  // k follows the position in dayBtn and makes the key, while the match with today uses the view's
  // own Index. The two agree only while button i carries index i + 1. k is raised before the null
  // check, so a button without a view still uses up its day number.
  int k = 1;
  for (const engine::Ref<AnimatedButton>& button : dayBtn) {
    const bool flag = data && data->GetDailyReward(CalendarRules::DayKey(k));
    ++k;
    DayReward* view = ViewOf(button);
    if (!view) continue;
    // Index starts at 1 and day at 0: on day 2 the view with index 3 is today's.
    if (view->Index() != day + 1) {
      view->OnSelect(false);
      view->Setup(flag);
      continue;
    }
    today = true;
    view->OnSelect(true);
    view->Setup(flag);
    SetShown(claimBtn, true);
    // Today already claimed: the highlight set above is taken off again and the claim buttons are
    // hidden.
    if (flag) {
      SetClaimButtons(false, false, false);
      view->OnSelect(false);
      TintClaim(false);
    } else {
      SetClaimButtons(true, false, false);
      TintClaim(true);
    }
    // Set for a claimed day as well, so the extra-coins ad still finds a day whose amount it can
    // pay.
    currentSelect = view->gameObject()->ref();
  }
  // Indexes run from 1 to 7, so on days 7 to 9 of the cycle no view is today's and there is no
  // free claim.
  if (!today) SetShown(claimBtn, false);
}

void DailyRewardSreen::OnSelect(AnimatedButton* btn) {
  DayReward* view = btn ? btn->gameObject()->GetComponent<DayReward>() : nullptr;
  if (!view) return;
  // The old view is switched off before the new one is switched on; in the other order, pressing
  // the selected day again would leave it unhighlighted.
  if (DayReward* previous = Selected()) previous->OnSelect(false);
  currentSelect = view->gameObject()->ref();
  view->OnSelect(true);
  SetShown(claimBtn, true);
  DataAPIController* data = DataAPIController::Instance();
  const int index = view->Index();
  // Tested before the day comparison, since a claimed day offers no button whether it is today or
  // past.
  if (data && data->GetDailyReward(CalendarRules::DayKey(index))) {
    SetClaimButtons(false, false, false);
    TintClaim(false);
    view->OnSelect(false);
    return;
  }
  // With day at 2, index 3 is today and free, index 5 lies ahead and shows unClaimBtn, and index 1
  // was missed and shows claimAdBtn.
  if (index == day + 1) {
    SetClaimButtons(true, false, false);
    TintClaim(true);
  } else if (index > day + 1) {
    SetClaimButtons(false, false, true);
    TintClaim(false);
  } else {
    SetClaimButtons(false, true, false);
    TintClaim(true);
  }
}

// ---------------------------------------------------------------- claims

void DailyRewardSreen::FreeClaim() {
  GameEventTracker::LogDailyClaim();
  Claim();
}

void DailyRewardSreen::Claim() {
  DayReward* view = Selected();
  DataAPIController* data = DataAPIController::Instance();
  if (!view || !data) return;
  const std::string key = CalendarRules::DayKey(view->Index());
  // Read once up front, because it picks the payout inside the commit and the reveal after it.
  const bool isChest = data->GetItemGift(key);
  {
    // The claimed flag and what it pays are stored together, or not at all.
    ProgressCommit commit;
    data->SetDailyReward(key, true);
    if (isChest) {
      ClaimItemReward();
    } else {
      const int amount = data->GetReward(key);
      ToastUIScript::ShowToast(Earned(amount));
      if (engine::Text* label = rewardAmount.get()) label->SetText(std::to_string(amount));
      data->AddGold(amount);
    }
  }
  // Runs after the commit's scope has closed, so the prize is stored before its reveal starts.
  if (isChest) PlayChest();
  SetClaimButtons(false, false, false);
  if (AnimatedButton* claim = claimBtn.get()) claim->interactable = false;
  view->Setup(true);
  // The gift dot depends on the claimed flag just written, so it is recomputed here.
  if (BadgeNoti* badges = BadgeNoti::Instance()) badges->BadgeGift();
}

void DailyRewardSreen::ClaimItemReward() {
  DayReward* view = Selected();
  DataAPIController* data = DataAPIController::Instance();
  if (!view || !data) return;
  ConfigManager* config = ConfigManager::Instance();
  // Takes one row at most, from items whose method is "Box 2" or "Box 3" and which the inventory
  // lacks.
  const ItemConfigRecord* row = ChestPrizeRules::FirstUnowned(
      config ? config->itemConfig.get() : nullptr, data->GetInventory(),
      [](const ItemConfigRecord& r) { return r.Method() == "Box 2" || r.Method() == "Box 3"; });
  PrizeGrantRules grant;
  // With no such item left, the day's coin amount is paid instead, and the dialog's icon shows a
  // coin.
  if (!row) {
    LibrarySprite::Apply(rewardIcon.get(), "Coin");
    grant.GrantCoins(data->GetReward(CalendarRules::DayKey(view->Index())));
    return;
  }
  grant.GrantItem(*row);
  LibrarySprite::Apply(rewardIcon.get(), row->Name());
}

void DailyRewardSreen::PlayChest() { ChestReveal::Play(*this, revealing, ChestParts(*this)); }

void DailyRewardSreen::ClaimAd() {
  engine::Ref<DailyRewardSreen> self = ref<DailyRewardSreen>();
  // The answer arrives through a callback, by which time the screen may be gone; the Ref then
  // turns it into a no-op.
  RewardedOffer::Request([self] {
    if (DailyRewardSreen* screen = self.get()) screen->ClaimAdWatched();
  });
}

void DailyRewardSreen::ClaimAdWatched() {
  // Checked here as well as in Claim, so that the claim event isn't logged when no day is
  // selected.
  if (!Selected()) return;
  Claim();
  GameEventTracker::LogDailyPassClaim();
}

void DailyRewardSreen::WatchAd() {
  engine::Ref<DailyRewardSreen> self = ref<DailyRewardSreen>();
  RewardedOffer::Request([self] {
    if (DailyRewardSreen* screen = self.get()) screen->WatchAdWatched();
  });
}

// Pays on top of the day's reward: it leaves the claimed flag alone, so the day's own claim is
// unaffected.
void DailyRewardSreen::WatchAdWatched() {
  DayReward* view = Selected();
  DataAPIController* data = DataAPIController::Instance();
  if (!view || !data) return;
  const int amount = data->GetReward(CalendarRules::DayKey(view->Index()));
  data->AddGold(amount);
  SetShown(rewardClaimed, false);
  ToastUIScript::ShowToast(Earned(amount));
}

// ---------------------------------------------------------------- closing and debug

void DailyRewardSreen::NextDay() {
  // Awake binds this handler in every run and merely hides the button, so the flag is tested here
  // too.
  if (!DebugFlags::dev) return;
  DataAPIController* data = DataAPIController::Instance();
  // A start the count does not believe is left for the gift check below to restart.
  if (std::optional<LocalDateTime> first = data ? data->CycleStart() : std::nullopt)
    CycleDate::Write(CycleDate::kFirstDayKey, *first - std::chrono::days{1});
  // Both calls recount the day, so the dot and the views follow the moved start.
  if (BadgeNoti* badges = BadgeNoti::Instance()) badges->BadgeGift();
  OnShow();
}

void DailyRewardSreen::Close() {
  // Deactivating the object also brings OnDisable, which ends a chest reveal still under way.
  gameObject()->SetActive(false);
  OstrevStudio::Scripts::SwipeDetector::isSwipe = true;
}

void DailyRewardSreen::CloseReward() {
  if (engine::GameObject* dialog = chestDialog.get()) dialog->SetActive(false);
}
