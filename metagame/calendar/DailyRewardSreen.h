#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "gameplay/hud/HudScreen.h"

namespace engine {
class GameObject;
class Image;
class Text;
class TrackAnimator;
}  // namespace engine
class AnimatedButton;
class DayReward;

// The seven-day reward calendar: today's day is claimed for free, a missed day of the cycle through a
// rewarded ad, a future day not at all; days 7 and 4 (sometimes) pay a chest that grants a "Box 2" or
// "Box 3" item. The cycle's day is the shared count (DataAPIController::CountCycleDay), restarted at
// ten days. A chest's prize is rolled, granted and stored in one commit with the day's claimed flag
// at the claim; the 1.51 s chest routine only reveals it, so closing the panel or a kill during the
// wait loses nothing. Buttons are bound when the component is created. Main thread only.
class DailyRewardSreen : public engine::Component, public HudScreen {
  ENGINE_COMPONENT(DailyRewardSreen)

 public:
  static constexpr int kDays = 7;

  // --- set in the scene
  engine::Ref<AnimatedButton> closeBtn;
  std::vector<engine::Ref<AnimatedButton>> dayBtn;  // button i carries the DayReward of index i + 1
  engine::Ref<AnimatedButton> claimBtn;
  engine::Ref<AnimatedButton> claimAdBtn;
  engine::Ref<AnimatedButton> unClaimBtn;
  engine::Ref<AnimatedButton> nextDayBtn;  // debug aid: shown and answering only in a --dev run
  engine::Ref<AnimatedButton> rewardClaimed;
  engine::Ref<engine::Text> rewardAmount;
  engine::Ref<engine::Text> clockTimer;
  engine::Ref<AnimatedButton> watchAd;
  engine::Ref<engine::TrackAnimator> chestSkeleton;  // clips "open" and "opened"
  engine::Ref<engine::GameObject> chestDialog;
  engine::Ref<AnimatedButton> claimItemBtn;
  engine::Ref<engine::Image> rewardIcon;

  // --- state
  engine::PlayState<engine::Ref<engine::GameObject>> currentSelect;  // the selected day view's object
  engine::PlayState<int> day;  // the cycle's day, 0 on its first day
  engine::PlayState<bool> revealing;  // a chest's prize is waiting to be shown

  // The pending request to open the calendar; the HUD clears it when it opens the calendar.
  static inline bool show = false;
  // Raises the open request.
  static void OnShowNewDay();

  // Recounts the day (restarting the cycle when due) and fills the seven views; today's is selected.
  void OnShow();
  // Selects the view of btn and sets the claim buttons for it: claimed, today, future or missed.
  void OnSelect(AnimatedButton* btn);
  // The free claim: reports "daily_claim", then Claim.
  void FreeClaim();
  // Claims the selected day: a chest day opens the chest dialog, a coin day pays its coins with a
  // toast. Nothing when no day is selected.
  void Claim();
  // Grants the selected day's chest prize: the first unowned "Box 2" or "Box 3" item, else the day's
  // coins. Claim runs it inside its commit.
  void ClaimItemReward();
  // The ad claim: asks for a rewarded ad; ClaimAdWatched runs when it is watched to the end.
  void ClaimAd();
  // Claim, then "daily_pass_claim". Nothing when no day is selected.
  void ClaimAdWatched();
  // The extra-coins ad: asks for a rewarded ad; WatchAdWatched runs when it is watched to the end.
  void WatchAd();
  // Pays the selected day's coins once more, hides rewardClaimed, toasts. Nothing with no day selected.
  void WatchAdWatched();
  void CountDay();
  void ResetDailyReward();
  // Debug aid (--dev only): moves the cycle start one day back, refreshes the gift dot and reopens.
  void NextDay();
  // Hides the panel and lets swipes move the ball again.
  void Close();
  // Hides the chest dialog.
  void CloseReward();

  // The HUD's step once it has shown the calendar: OnShow.
  void Shown() override;
  // Takes the open request: true, and the flag cleared, when show was raised.
  bool TakeOpenRequest() override;

 protected:
  void Awake() override;
  // Closed during a chest's wait, the reveal stops with the panel: its dialog goes too (the prize is
  // already stored), so a reopened panel is not left under a dialog with no button.
  void OnDisable() override;
  // The countdown to midnight, each frame while the panel is active.
  void Update() override;

 private:
  DayReward* Selected() const;
  void SetClaimButtons(bool claim, bool claimAd, bool unClaim);
  void TintClaim(bool enabled);
  // The chest dialog's opening: "open" now, the prize shown 1.51 s later (ChestReveal).
  void PlayChest();
};
