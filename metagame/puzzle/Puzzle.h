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
struct PuzzleArchive;

// One card of the puzzle collection: the picture, its name, the 2x2 or 3x3 frame with the found pieces
// shown over a dimmed picture, and the claimed mark. Main thread only.
class Puzzle : public engine::Component {
  ENGINE_COMPONENT(Puzzle)

 public:
  // --- set in the scene
  engine::Ref<engine::Image> icon;  // the whole picture, dimmed under the pieces
  engine::Ref<engine::Text> nameLb;
  engine::Ref<engine::GameObject> size2x2;
  engine::Ref<engine::GameObject> size3x3;
  std::vector<engine::Ref<engine::GameObject>> listSize2x2;  // one per piece of the 2x2 frame
  std::vector<engine::Ref<engine::Image>> iconPuzzle;        // the picture's tiles
  std::vector<engine::Ref<engine::GameObject>> listSize3x3;  // one per piece of the 3x3 frame
  engine::Ref<engine::GameObject> claimed;

  // --- set by Setup
  engine::Ref<AchieveScreen> parent;
  engine::PlayState<PuzzleConfigRecord> detail;

  // Shows the record's picture and name, the claimed mark of its stored record and its found pieces
  // (the 2x2 frame for 4 pieces, else the 3x3 one).
  void Setup(const PuzzleConfigRecord& record, AchieveScreen* achieveScreen);
  // The stored record of the puzzle; a row without one gets a fresh record (no piece found), stored.
  static PuzzleArchive* ArchiveOf(const PuzzleConfigRecord& record);
  // Shows frame's piece objects for the found pieces and hides the others; pieces beyond the frame's
  // slots are left out.
  static void ShowPieces(const std::vector<engine::Ref<engine::GameObject>>& frame, const PuzzleArchive* archive);

 protected:
  void Update() override;
};
