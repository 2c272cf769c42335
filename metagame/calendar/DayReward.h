#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// One day of the reward calendar, on its day button: its coins (or, on day 4, a chest), its claimed
// mark and its selection highlight. Reads the day through the player data API. Main thread only.
class DayReward : public engine::Component {
  ENGINE_COMPONENT(DayReward)

 public:
  // --- set in the scene
  engine::Ref<engine::Text> title;  // not touched by code
  engine::Ref<engine::GameObject> claimed;
  int index = 1;  // 1 to 7
  engine::Ref<engine::Text> rewardAmount;
  engine::Ref<engine::GameObject> select;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::GameObject> Partical;  // not touched by code

  int Index() const { return index; }
  // Fills the view: "x" and the day's coins (day 4 with a chest: the "Box" sprite and no amount;
  // day 7 keeps its scene look), and the claimed mark when check is true.
  void Setup(bool check);
  // Shows or hides the selection highlight.
  void OnSelect(bool isSelect);
};
