#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// The face a prize carrier shows while it drops: the machine's own art over the carrier, with the
// prize's icon and label (which the reward window dresses after the drop, and which still hold the last
// play's prize) hidden. Showing the carrier covers it; Uncover shows the prize parts. Main thread only.
class CarrierCover : public engine::Component {
  ENGINE_COMPONENT(CarrierCover)

 public:
  // --- set in the scene
  engine::Ref<engine::GameObject> cover;               // the drop's art
  std::vector<engine::Ref<engine::GameObject>> prize;  // the icon and label of the prize

  // Hides the cover and shows the prize parts.
  void Uncover();
  bool covered() const;

 protected:
  // The carrier is shown at the start of a drop: the cover goes over it.
  void OnEnable() override;

 private:
  void Show(bool covering);
};
