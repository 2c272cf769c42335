/*
 * Keeps the fill fraction within 0 to 1 and carries cut-out references through a clone map.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/CloneMap.h"

namespace engine {

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::RemapReferences(const CloneMap& map) {
  Graphic::RemapReferences(map);
  for (Ref<Graphic>& hole : cutouts_) map.Remap(hole);
}

}  // namespace engine
