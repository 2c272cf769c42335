#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
class TrackAnimator;
}  // namespace engine
class AnimatedButton;
class PrizeGrantRules;
class RuleRandom;

// One of the daily tasks screen's three milestone chests, on the object of the AnimatedButton that is
// its tap target. Its looks are set by the screen (locked, ready, claimed). A tap on a ready chest
// reports "task_box_reward" with the chest number, shows it claimed and rolls, grants and stores its
// prize in one commit with its claimed flag; the opening dialog reveals the prize 1.51 s later, so
// closing the screen or a kill during the wait loses nothing. Main thread only.
class BoxDaily : public engine::Component {
  ENGINE_COMPONENT(BoxDaily)

 public:
  // --- set in the scene
  engine::Ref<engine::Image> boxImg;
  engine::Ref<engine::Image> claimImg;
  engine::Ref<engine::GameObject> rewardScreen;  // not touched by code
  engine::Ref<engine::Image> rewardIcon;
  engine::Ref<engine::Text> rewardName;
  engine::Ref<engine::TrackAnimator> chestSkeleton;  // clips "open" and "opened"
  engine::Ref<engine::GameObject> chestDialog;
  engine::Ref<AnimatedButton> claimBtn;
  std::string coinImage = "Coin";  // the sprite shown for a coin prize
  engine::Ref<engine::GameObject> glow;
  // The prize draws; the caller keeps it alive while set. Null draws from engine::Random::Shared().
  RuleRandom* random = nullptr;

  // The chest number, 1 to 3; set by Setup.
  int index = 0;
  engine::PlayState<bool> revealing;  // the prize is waiting to be shown

  // Stores the chest number and binds the tap to the chest's own AnimatedButton. Once per chest.
  void Setup(int chestIndex);
  // The tap: reports the chest, Claim, Reward.
  void OnTap();
  // Looks: locked (closed, no glow, dead), ready (glowing, tappable), claimed (open, dead).
  void Uncondition();
  void Active();
  void Claim();
  // Makes the tap target dead and leaves the look alone.
  void Deactive();
  // The click sound, then the prize and the claimed flag in one commit, then the opening dialog.
  void Reward();
  // The dialog: "open" now, the icon scaled to nothing and the count hidden; 1.51 s later "opened"
  // loops, the icon grows back in 0.2 s, the count and claimBtn show.
  void PlayAnimBox();
  // Rolls and grants the prize of chest `index` (coins, a puzzle piece or a "Box 2"/"Box 3" item,
  // coins when nothing of the drawn kind is left); any other chest number grants nothing.
  void ClaimReward();

 protected:
  // Closed during the wait, the reveal stops with the screen: the dialog goes too (the prize is
  // already stored), so a reopened screen is not left under a dialog with no button.
  void OnDisable() override;

 private:
  AnimatedButton* Button() const;
  void SetLook(bool glowing, bool closed, bool tappable);
  void GrantCoins(PrizeGrantRules& grant, float factor);
  RuleRandom& Draws();
};
