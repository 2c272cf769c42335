/*
 * Works out the canvas scale and the order in which UI is drawn. CanvasesInDrawOrder picks the
 * root canvases and GraphicsInDrawOrder walks one canvas's tree. The lists are built anew on each
 * call and hold raw pointers, so they should not be kept.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Canvas::scaleFactor() const {
  Vec2 screen = ScreenSize();
  // The smaller ratio makes the reference area fit both ways: 1080 x 1920 gives min(1, 1) = 1.
  return std::min(screen.x / kReferenceWidth, screen.y / kReferenceHeight);
}

Rect Canvas::rect() const {
  Vec2 screen = ScreenSize();
  float s = scaleFactor();
  return {0, 0, screen.x / s, screen.y / s};
}

namespace {
// Whether the canvas above is enabled is not checked, so disabling a root does not turn nested
// canvases into roots.
bool HasCanvasAbove(const GameObject* object) {
  for (const GameObject* o = object->parent(); o; o = o->parent())
    if (o->GetComponent<Canvas>()) return true;
  return false;
}

void CollectGraphics(const GameObject* object, std::vector<Graphic*>& out) {
  if (!object->activeInHierarchy()) return;
  // A missing RectTransform or a disabled graphic leaves out only this object's graphics; the
  // children are still visited.
  if (object->GetComponent<RectTransform>())
    for (Graphic* g : object->GetComponents<Graphic>())
      if (g->isActiveAndEnabled()) out.push_back(g);
  for (GameObject* child : object->children()) CollectGraphics(child, out);
}
}  // namespace

std::vector<Canvas*> Canvas::CanvasesInDrawOrder(const Engine& engine) {
  std::vector<Canvas*> out;
  for (const auto& o : engine.objects()) {
    if (!o->activeInHierarchy() || o->destroyPending()) continue;
    Canvas* c = o->GetComponent<Canvas>();
    if (c && c->isActiveAndEnabled() && !HasCanvasAbove(o.get())) out.push_back(c);
  }
  // objects() is in creation order, so a stable sort keeps ties in creation order.
  std::stable_sort(out.begin(), out.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  return out;
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
  std::vector<Graphic*> out;
  if (gameObject()) CollectGraphics(gameObject(), out);
  return out;
}

Canvas* Canvas::RootCanvasOf(const GameObject* object) {
  Canvas* root = nullptr;
  // There is no early exit: the last canvas found on the way up is the outermost.
  for (const GameObject* o = object; o; o = o->parent())
    if (Canvas* c = o->GetComponent<Canvas>()) root = c;
  return root;
}

}  // namespace engine
