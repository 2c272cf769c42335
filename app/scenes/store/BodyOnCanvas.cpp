/*
 * Turns a world offset into canvas units: at 70 per unit, a body 2 right of origin and 1 below is
 * drawn at (140, -70).
 */
#include "app/scenes/store/BodyOnCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void BodyOnCanvas::LateUpdate() {
  auto* rect = gameObject()->GetComponent<engine::RectTransform>();
  if (!rect) return;
  const engine::Vec3 p = transform().position();
  rect->SetAnchoredPosition({(p.x - origin.x) * pixelsPerUnit, (p.y - origin.y) * pixelsPerUnit});
}
