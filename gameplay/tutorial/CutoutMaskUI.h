#pragma once
#include "engine/ui/Image.h"

// An overlay image with holes: it is drawn everywhere in its rect except where its mask's shapes are.
// The mask is its parent object: every graphic on the parent, and in the parent's other children and
// their subtrees, is a hole (a circle-sprite Image cuts an ellipse, any other graphic its rect). Give
// the shapes alpha 0 to leave bare holes. The holes are gathered each time the image is enabled and by
// RefreshMask. Main thread only.
class CutoutMaskUI : public engine::Image {
  ENGINE_COMPONENT(CutoutMaskUI)

 public:
  // Gathers the mask's shapes again (after shapes were added or removed).
  void RefreshMask();

 protected:
  void OnEnable() override;
};
