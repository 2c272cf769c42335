#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

// The stage progress bar: one marker (a StageNode) per stage of the level over a slider that fills
// toward the current stage, 100 canvas units per stage. The markers are laid out along the bar,
// centred on this object's rect, by SetUpStageNode. A level with more stages than markers shows its
// first stages only: the bar is as long as the markers it uses, and a stage past the last marker keeps
// the last marker current (the bar full). Each frame the slider moves a tenth of the way toward
// proValue. Main thread only.
class StageUI : public engine::Component {
  ENGINE_COMPONENT(StageUI)

 public:
  static constexpr float kStageSpacing = 100;  // canvas units between two markers
  static constexpr float kBarHeight = 30;

  // --- set in the scene
  std::vector<engine::Ref<engine::RectTransform>> stageNode;  // markers carrying StageNode, stage order
  engine::Ref<engine::RectTransform> progress;                // the bar, carrying a Slider

  // --- recorded by the operations
  engine::Ref<engine::RectTransform> currentNode;
  int currentIndex = 0;
  float proValue = 0;  // the slider value the bar eases toward
  int nodeCount = 0;
  bool isSetUp = false;

  // Builds the bar for a level of nodeCount stages: the first markers shown, all ahead, the others
  // hidden; the bar (markers used - 1) x 100 wide and empty.
  void SetUpStageNode(int nodeCount);
  // Marks the stages before nodeIndex passed and nodeIndex current (the last marker past the markers);
  // the bar eases toward that marker's index x 100.
  void SetCurrentNode(int nodeIndex);

 protected:
  void Update() override;

 private:
  // How many markers a level of `stages` stages uses.
  int ShownMarkers(int stages) const;
};
