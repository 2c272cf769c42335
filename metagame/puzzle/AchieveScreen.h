#pragma once
#include <map>
#include <string>

#include "engine/core/PlayState.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "gameplay/hud/HudScreen.h"
#include "metagame/screens/BaseScreen.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class AnimatedButton;
class PuzzleConfigRecord;
class PuzzleDetail;

// The puzzle collection: one card per row of the puzzle table, a detail panel per tap, an eased coin
// counter and a +100-coins offer for a rewarded ad. The cards are made once, at creation; every
// opening refreshes them. Main thread only.
class AchieveScreen : public BaseScreen, public HudScreen {
  ENGINE_COMPONENT(AchieveScreen)

 public:
  static constexpr int kOfferCoins = 100;

  // --- set in the scene
  engine::Ref<engine::GameObject> rectParent;  // holds the cards
  engine::Ref<engine::GameObject> puzzlePreb;  // the card template: a Puzzle and an AnimatedButton
  engine::Ref<engine::Text> coinLb;
  engine::Ref<AnimatedButton> addCoinBtn;
  engine::Ref<PuzzleDetail> detailScreen;
  engine::Ref<engine::GameObject> reward;  // the offer panel, with an AnimatedButton that hides it
  engine::Ref<engine::Text> rewardName;
  // The cards' grid under rectParent: columns per row and the step between two cards (canvas units),
  // the first card's place at the origin of rectParent.
  int cardsPerRow = 3;
  engine::Vec2 cardStep{330, -390};

  engine::PlayState<float> gold;  // the counter's eased value
  engine::PlayState<std::map<std::string, engine::Ref<engine::GameObject>>> puzzleList;

  // Once, at creation: the title, the base hook, one card per table row (bound to open its detail),
  // the offer's two buttons.
  void SetScreenName() override;
  // Writes the stored balance into coinLb and refreshes every card. Run at each opening and when the
  // detail closes.
  void Setup();
  // A card's tap: shows the detail panel and sets it up for the row.
  void OpenDetail(const PuzzleConfigRecord& row);
  // The offer: shows the panel with "x100"; CloseAddCoin hides it.
  void ShowOffer();
  void CloseAddCoin();
  // Bound in the scene: a rewarded ad watched to the end pays 100 coins, hides the offer and toasts.
  void WatchAdEarnCoin();

  // The HUD's step once it has shown the collection: Setup.
  void Shown() override;

 protected:
  void Update() override;
};
