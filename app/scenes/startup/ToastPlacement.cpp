/*
 * Places the toast by trial: OnEnable moves the holder to a candidate height, ButtonsUnder probes
 * a grid of points in its rect there, and the place with the lowest count is kept. ButtonAt turns
 * a point into the button that would take the touch.
 */
#include "app/scenes/startup/ToastPlacement.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr int kColumns = 9, kRows = 3;
constexpr float kBackdropArea = 1080.0f * 1920.0f / 2;

// The button a touch at this point would press, or null.
const engine::GameObject* ButtonAt(const engine::Engine& engine, const engine::EventSystem& events,
                                   engine::Vec2 point) {
  const engine::Graphic* hit = events.Raycast(engine, point);
  // The graphic hit may be a label inside a button, so the search climbs through the parents.
  for (const engine::GameObject* o = hit ? hit->gameObject() : nullptr; o; o = o->parent())
    for (const auto& c : o->components())
      if (dynamic_cast<const engine::IPointerClickHandler*>(c.get()) && c->isActiveAndEnabled()) return o;
  return nullptr;
}

}  // namespace

int ToastPlacement::ButtonsUnder() const {
  const engine::EventSystem* events = engine::EventSystem::Current();
  const auto* rt = gameObject()->GetComponent<engine::RectTransform>();
  if (!events || !rt) return 0;
  const engine::Rect r = rt->WorldRect();
  int under = 0;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      // The middle of each grid cell: in a 760 by 150 rect the first point is about 42 and 25 in
      // from the corner, and its neighbours are about 84 and 50 away.
      const engine::Vec2 point{r.x + r.width * (column + 0.5f) / kColumns, r.y + r.height * (row + 0.5f) / kRows};
      const engine::GameObject* button = ButtonAt(engine(), *events, point);
      const auto* area = button ? button->GetComponent<engine::RectTransform>() : nullptr;
      if (!area) continue;
      const engine::Rect b = area->WorldRect();
      if (b.width * b.height < kBackdropArea) ++under;
    }
  return under;
}

void ToastPlacement::OnEnable() {
  auto* rt = gameObject()->GetComponent<engine::RectTransform>();
  if (!rt || places.empty()) return;
  const float x = rt->anchoredPosition().x;
  float best = places.front();
  int fewest = -1;
  for (float y : places) {
    // The holder has to be moved first, because ButtonsUnder measures it where it stands. With
    // counts 4, 2, 3 the loop ends at the third place, and the last line brings the holder back to
    // the second. A tie keeps the earlier place.
    rt->SetAnchoredPosition({x, y});
    const int under = ButtonsUnder();
    if (fewest < 0 || under < fewest) {
      fewest = under;
      best = y;
    }
    if (under == 0) break;
  }
  rt->SetAnchoredPosition({x, best});
}
