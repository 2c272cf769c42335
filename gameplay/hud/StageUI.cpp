/*
 * Lays out the stage markers and drives the slider behind them. SetUpStageNode resets markers and
 * slider for a level, SetCurrentNode marks the progress and records the slider's target in
 * proValue, and Update closes the gap a little each frame. SetCurrentNode leaves the markers after
 * the current one as they are, so going back to an earlier stage needs SetUpStageNode first.
 */
#include "gameplay/hud/StageUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "gameplay/hud/StageNode.h"

namespace {

StageNode* NodeOf(const engine::Ref<engine::RectTransform>& marker) {
  engine::RectTransform* rect = marker.get();
  return rect ? rect->gameObject()->GetComponent<StageNode>() : nullptr;
}

engine::Slider* SliderOf(const engine::Ref<engine::RectTransform>& bar) {
  engine::RectTransform* rect = bar.get();
  return rect ? rect->gameObject()->GetComponent<engine::Slider>() : nullptr;
}

}  // namespace

int StageUI::ShownMarkers(int stages) const {
  return std::clamp(stages, 0, static_cast<int>(stageNode.size()));
}

void StageUI::SetUpStageNode(int count) {
  nodeCount = count;
  isSetUp = true;
  for (const auto& marker : stageNode)
    if (engine::RectTransform* rect = marker.get()) rect->gameObject()->SetActive(false);

  const int shown = ShownMarkers(count);
  // Five markers give 400 and one gives 0; the max keeps a level without markers from giving -100.
  const float w = static_cast<float>(std::max(shown, 1) * 100 - 100);
  if (engine::RectTransform* bar = progress.get()) bar->SetSizeDelta({w, kBarHeight});
  if (engine::Slider* slider = SliderOf(progress)) {
    // Emptied before the new maximum is set, so a value left from a longer level never stands
    // above it.
    slider->SetValueWithoutNotify(0);
    slider->SetMaxValue(w);
    slider->SetValue(0);
  }
  proValue = 0;

  for (int i = 0; i < shown; ++i) {
    engine::RectTransform* rect = stageNode[static_cast<size_t>(i)].get();
    if (!rect) continue;
    rect->gameObject()->SetActive(true);
    // With three markers w is 200 and the x positions are -100, 0 and 100; each marker keeps its
    // own y.
    rect->SetAnchoredPosition({static_cast<float>(i) * kStageSpacing - w / 2, rect->anchoredPosition().y});
    if (StageNode* node = NodeOf(stageNode[static_cast<size_t>(i)])) node->SetupNode();
  }
}

void StageUI::SetCurrentNode(int nodeIndex) {
  currentIndex = nodeIndex;
  const int markers = static_cast<int>(stageNode.size());
  if (markers == 0) return;
  // With five markers, index 7 is treated as 4 and the target becomes 400, while currentIndex
  // keeps the 7.
  const int shownIndex = std::clamp(nodeIndex, 0, markers - 1);
  for (int i = 0; i < shownIndex; ++i)
    if (StageNode* node = NodeOf(stageNode[static_cast<size_t>(i)])) node->Pass();
  currentNode = stageNode[static_cast<size_t>(shownIndex)];
  if (StageNode* node = NodeOf(currentNode)) node->Current();
  proValue = static_cast<float>(shownIndex * 100);
}

void StageUI::Update() {
  if (engine::Slider* slider = SliderOf(progress)) {
    const float value = slider->value();
    // From 0 toward 100 the values set are 10, 19 and 27.1, so the bar slows as it gets near.
    slider->SetValue(value + (proValue - value) * 0.1f);
  }
}
