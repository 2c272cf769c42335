/*
 * Resolves anchors, pivot, offset, rotation and scale into a rect and an affine frame in canvas
 * units. Layout does this by recursing through the RectTransform ancestors, and the rect, the
 * point mappings and the corners are read from its result. Nothing is cached: a setter only stores
 * its value, the next read sees it, and each read walks the parent chain again.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::SetAnchorMin(Vec2 v) { anchorMin_ = v; }
void RectTransform::SetAnchorMax(Vec2 v) { anchorMax_ = v; }
void RectTransform::SetPivot(Vec2 v) { pivot_ = v; }
void RectTransform::SetAnchoredPosition(Vec2 v) { anchoredPosition_ = v; }
void RectTransform::SetSizeDelta(Vec2 v) { sizeDelta_ = v; }

void RectTransform::Set(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta) {
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  pivot_ = pivot;
  anchoredPosition_ = anchoredPosition;
  sizeDelta_ = sizeDelta;
}

namespace {
// A canvas below another canvas does not count, so its object is laid out by its anchors like any
// other element.
bool IsRootCanvasObject(const GameObject* object) {
  if (!object->GetComponent<Canvas>()) return false;
  for (const GameObject* o = object->parent(); o; o = o->parent())
    if (o->GetComponent<Canvas>()) return false;
  return true;
}

Rect ScreenRect() { return {0, 0, Canvas::ScreenSize().x, Canvas::ScreenSize().y}; }

Rect CanvasRectOf(const GameObject* object) {
  const Canvas* c = object->GetComponent<Canvas>();
  return c ? c->rect() : ScreenRect();
}
}  // namespace

void RectTransform::Layout(Frame& frame, Rect& own) const {
  const GameObject* self = gameObject();
  if (!self || IsRootCanvasObject(self)) {
    frame = Frame{};
    own = self ? CanvasRectOf(self) : ScreenRect();
    return;
  }
  Frame parentFrame;
  Rect parentRect = ScreenRect();
  // Plain objects in between are stepped over, so their own rotation and scale do not reach the
  // element.
  const GameObject* o = self->parent();
  while (o && !o->GetComponent<RectTransform>() && !IsRootCanvasObject(o)) o = o->parent();
  if (o) {
    if (const RectTransform* pr = o->GetComponent<RectTransform>())
      pr->Layout(parentFrame, parentRect);
    else
      parentRect = CanvasRectOf(o);
  }

  // Example on one axis: a parent spanning 0 to 200, anchors 0.25 and 0.75, pivot 0.5, sizeDelta
  // 20 and no offset give lo 50, hi 150, size 120 and the pivot at 100, so the own rect runs from
  // -60 to 60.
  Vec2 pmin = parentRect.min(), psize = parentRect.size();
  Vec2 lo{pmin.x + anchorMin_.x * psize.x, pmin.y + anchorMin_.y * psize.y};
  Vec2 hi{pmin.x + anchorMax_.x * psize.x, pmin.y + anchorMax_.y * psize.y};
  Vec2 span = hi - lo;
  Vec2 size = span + sizeDelta_;
  Vec2 pivotPos{lo.x + span.x * pivot_.x + anchoredPosition_.x,
                lo.y + span.y * pivot_.y + anchoredPosition_.y};
  own = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};

  const Transform& t = self->transform();
  float radians = t.localRotation() * std::numbers::pi_v<float> / 180.0f;
  float c = t.localRotation() == 0 ? 1.0f : std::cos(radians);
  float s = t.localRotation() == 0 ? 0.0f : std::sin(radians);
  Vec3 scale = t.localScale();
  Vec2 ax{c * scale.x, s * scale.x};
  Vec2 ay{-s * scale.y, c * scale.y};
  // pivotPos is a point in the parent's own space and takes the full map; the axes are directions,
  // so the parent's origin must stay out of them.
  frame.origin = parentFrame.Apply(pivotPos);
  frame.axisX = parentFrame.axisX * ax.x + parentFrame.axisY * ax.y;
  frame.axisY = parentFrame.axisX * ay.x + parentFrame.axisY * ay.y;
}

Rect RectTransform::rect() const {
  Frame f;
  Rect own;
  Layout(f, own);
  return own;
}

Vec2 RectTransform::LocalToCanvas(Vec2 local) const {
  Frame f;
  Rect own;
  Layout(f, own);
  return f.Apply(local);
}

Vec2 RectTransform::CanvasToLocal(Vec2 p) const {
  Frame f;
  Rect own;
  Layout(f, own);
  Vec2 d = p - f.origin;
  float det = f.axisX.x * f.axisY.y - f.axisY.x * f.axisX.y;
  // A zero determinant means some scale on the chain flattened the element, so no inverse exists;
  // NaN reports that to the caller.
  if (det == 0) return {NAN, NAN};
  return {(d.x * f.axisY.y - d.y * f.axisY.x) / det, (f.axisX.x * d.y - f.axisX.y * d.x) / det};
}

std::array<Vec2, 4> RectTransform::WorldCorners() const {
  Frame f;
  Rect r;
  Layout(f, r);
  return {f.Apply({r.xMin(), r.yMin()}), f.Apply({r.xMin(), r.yMax()}), f.Apply({r.xMax(), r.yMax()}),
          f.Apply({r.xMax(), r.yMin()})};
}

Rect RectTransform::WorldRect() const {
  auto c = WorldCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Sums over the same objects Layout uses, skipping those without a RectTransform and stopping at
// the root canvas.
float RectTransform::CanvasRotation() const {
  float degrees = 0;
  for (const GameObject* o = gameObject(); o && !IsRootCanvasObject(o); o = o->parent())
    if (o->GetComponent<RectTransform>()) degrees += o->transform().localRotation();
  return degrees;
}

Vec2 RectTransform::CanvasScale() const {
  Vec2 scale{1, 1};
  for (const GameObject* o = gameObject(); o && !IsRootCanvasObject(o); o = o->parent())
    if (o->GetComponent<RectTransform>()) {
      Vec3 s = o->transform().localScale();
      scale = {scale.x * s.x, scale.y * s.y};
    }
  return scale;
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
  const Canvas* c = canvas();
  float factor = c ? c->scaleFactor() : 1.0f;
  // Screen pixels become canvas units first: with a scale factor of 2, the point (200, 100) is
  // tested as (100, 50).
  Vec2 local = CanvasToLocal(screenPoint / factor);
  if (std::isnan(local.x)) return false;
  return rect().Contains(local);
}

RectTransform* RectTransform::parentRect() const {
  if (!gameObject()) return nullptr;
  for (const GameObject* o = gameObject()->parent(); o; o = o->parent())
    if (RectTransform* r = o->GetComponent<RectTransform>()) return r;
  return nullptr;
}

Canvas* RectTransform::canvas() const { return gameObject() ? Canvas::RootCanvasOf(gameObject()) : nullptr; }

}  // namespace engine
