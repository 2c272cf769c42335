/*
 * Gathers the graphics around an overlay image and hands them to it as cutouts, on enable and on
 * request.
 */
#include "gameplay/tutorial/CutoutMaskUI.h"

#include <vector>

#include "engine/core/GameObject.h"

void CutoutMaskUI::OnEnable() { RefreshMask(); }

void CutoutMaskUI::RefreshMask() {
  std::vector<engine::Ref<engine::Graphic>> holes;
  engine::GameObject* mask = gameObject() ? gameObject()->parent() : nullptr;
  if (mask) {
    for (engine::Graphic* shape : mask->GetComponents<engine::Graphic>())
      holes.push_back(shape->ref<engine::Graphic>());
    for (engine::GameObject* child : mask->children()) {
      // Skips the overlay's own subtree, or its own rect would count as a hole.
      if (child == gameObject()) continue;
      for (engine::Graphic* shape : child->GetComponentsInChildren<engine::Graphic>(true))
        holes.push_back(shape->ref<engine::Graphic>());
    }
  }
  SetCutouts(std::move(holes));
}
