#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/PlayState.h"
#include "engine/core/Ref.h"
#include "gamedata/tables/PuzzleConfigRecord.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class AchieveScreen;
class AnimatedButton;

// The puzzle collection's detail panel: one puzzle's picture large with its found pieces, its reward,
// and the claim button of a complete, unclaimed puzzle, which pays the reward once. Main thread only.
class PuzzleDetail : public engine::Component {
  ENGINE_COMPONENT(PuzzleDetail)

 public:
  static constexpr const char* kDoneTitle = "Congratulation! \r\n You were completed the Puzzle";
  static constexpr const char* kCollectTitle = "Collect more puzzles to earn";

  // --- set in the scene
  engine::Ref<AnimatedButton> closeBtn;
  std::vector<engine::Ref<engine::Image>> images;  // the picture's tiles
  engine::Ref<engine::GameObject> size2x2;
  engine::Ref<engine::GameObject> size3x3;
  std::vector<engine::Ref<engine::GameObject>> listSize2x2;
  std::vector<engine::Ref<engine::GameObject>> listSize3x3;
  engine::Ref<AnimatedButton> claimBtn;
  engine::Ref<AnimatedButton> claimedBtn;  // the claimed look
  engine::Ref<engine::Text> reward;
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> puzzleName;

  // --- set by Setup
  engine::Ref<AchieveScreen> parent;
  engine::PlayState<PuzzleConfigRecord> data;

  // Shows the record: name, claim state, picture, frame and found pieces.
  void Setup(const PuzzleConfigRecord& record, AchieveScreen* achieveScreen);
  // Reward text, title and the two buttons from the stored record's state.
  void SetClaim(const PuzzleConfigRecord& record);
  // 4 pieces: the 2x2 frame; any other count the 3x3 one.
  void PickSize(int size);
  void ShowPuzzle(const PuzzleConfigRecord& record);
  // The claim button: reports "puzzle_claim", advances the puzzles-claimed tasks, marks the record
  // claimed, pays the reward (one commit), toasts "+" with it, hides the button and sets the badge. A
  // puzzle that is not complete, or already claimed, pays nothing.
  void Claim();
  // The close action (also bound in the scene): hides the panel and refreshes the collection.
  void CloseTab();

 protected:
  void Awake() override;
};
