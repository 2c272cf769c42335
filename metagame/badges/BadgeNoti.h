#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "foundation/helpers/Singleton.h"

namespace engine {
class GameObject;
}

// The main scene's holder of the red badge dots: four on the HUD's menu buttons and five on the
// store's tabs. It owns no data: each dot is recomputed from the player document and the item table
// when a caller asks after changing what the dot depends on, and the gift dot also every 60 s of game
// time, which also applies the reward cycle's ten-day restart when due. A dot is shown by activating
// its object; a missing dot is skipped. Belongs to the main scene: Instance() is the live holder, none
// when no main scene is loaded; a later holder removes itself (the component only). The live holder
// follows the player data's events while it lives: a saved balance (BadgeStore), a task at its goal
// (BadgeTask(true)), a saved badge flag 3 (BadgeArchive). Main thread only.
class BadgeNoti : public Singleton<BadgeNoti, SingletonPersistence::None, SingletonLaterCopy::Component> {
  ENGINE_COMPONENT(BadgeNoti)

 public:
  static constexpr float kGiftRefreshSeconds = 60;
  // Indexes of badgeNoti.
  static constexpr int kStore = 0, kTask = 1, kArchive = 2, kGift = 3;

  // --- set in the scene
  std::vector<engine::Ref<engine::GameObject>> badgeNoti;  // store, daily tasks, puzzles, daily gift
  engine::Ref<engine::GameObject> badgeSpin;               // the store's prize-machine tab
  engine::Ref<engine::GameObject> badgeBall;               // item type 1
  engine::Ref<engine::GameObject> badgeObs;                // item type 4
  engine::Ref<engine::GameObject> badgeTrap;               // item type 5
  engine::Ref<engine::GameObject> badgeTheme;              // item type 3
  // --- kept
  engine::PlayState<int> day;          // the cycle day last counted
  engine::PlayState<float> countTime;  // seconds to the next timed gift refresh

  // The store dots for the amount coin (the stored balance is not read again): the store dot when coin
  // covers the spin price of the stored level or the cheapest unowned "Coin" item; the prize-machine
  // dot by the spin price; each type's dot by its cheapest unowned "Coin" item.
  virtual void BadgeStore(int coin);
  // The task dot: on while a reached chest is unclaimed (progress 20, 60, 100) or a finished task waits.
  virtual void BadgeTask();
  // Shows (true) or hides (false) the task dot.
  virtual void BadgeTask(bool input);
  // Counts the day, restarts the cycle when due, counts again; on days 0 to 6 the gift dot shows
  // whether today's reward ("Day" + day + 1) is unclaimed; on days 7 to 9 it keeps its state.
  virtual void BadgeGift();
  // The puzzle-collection dot from the stored badge flag 3.
  virtual void BadgeArchive();
  // day = the reward cycle's day now (the rule DataAPIController::CountCycleDay shares).
  void CountDay();
  // The ten-day restart when day is 10 or more (DataAPIController::ResetDailyReward).
  void ResetDailyReward();

 protected:
  // Listens to the player data's events (the first holder only).
  void Initial() override;
  void OnDestroy() override;
  // The scene's start: CountDay, BadgeStore with the stored balance, BadgeTask, BadgeGift, BadgeArchive.
  void Start() override;
  // Every frame: below 0, countTime gains 60 s and the gift dot refreshes; else it loses the frame's
  // game time. Starting at 0, the first timed refresh comes on the second frame.
  void Update() override;

 private:
  engine::PlayState<int> goldListener_;
  engine::PlayState<int> taskListener_;
  engine::PlayState<int> badgeListener_;

  static void Show(const engine::Ref<engine::GameObject>& dot, bool on);
  void ShowHud(int index, bool on) const;
};
