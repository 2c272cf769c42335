#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace engine {

class Canvas;

// The rectangle of a UI element relative to its parent's rectangle: anchors (fractions of the
// parent's size), a pivot (fraction of its own size), the pivot's offset from the anchors, and the
// size beyond the anchors' span.
//
// Layout, computed on every read through the parent chain: the parent rect is the nearest ancestor
// RectTransform's rect (objects without one in between pass it through), or the canvas's rect when
// the chain reaches the canvas object (or the device screen with no canvas). The anchor corners are
// parentMin + anchor * parentSize; the size is (anchorMax - anchorMin) * parentSize + sizeDelta; the
// pivot sits at the anchor corners interpolated by the pivot, plus anchoredPosition. The element then
// turns about its pivot by its object's Transform localRotation (degrees, counter-clockwise, about the
// screen axis) and scales about it by the Transform's localScale (x, y); both carry to its children.
// The Transform's position is not used for UI elements. The object holding the Canvas always covers
// the canvas rect, whatever its own fields say.
class RectTransform : public Component {
  ENGINE_COMPONENT(RectTransform)

 public:
  Vec2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vec2 v);
  Vec2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vec2 v);
  Vec2 pivot() const { return pivot_; }
  void SetPivot(Vec2 v);
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vec2 v);
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vec2 v);
  // Sets anchors, pivot, position and size at once.
  void Set(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta);

  // The rect in its own unrotated space, the pivot at the origin: (-pivot * size, size).
  Rect rect() const;
  Vec2 size() const { return rect().size(); }

  // Maps a point of the own space (pivot at the origin, see rect()) to canvas units and back.
  Vec2 LocalToCanvas(Vec2 local) const;
  Vec2 CanvasToLocal(Vec2 canvasPoint) const;
  // The four corners in canvas units: bottom left, top left, top right, bottom right (of the rect
  // before rotation, so with rotation they turn with it).
  std::array<Vec2, 4> WorldCorners() const;
  // The axis-aligned bounds of the corners in canvas units (the rect itself when nothing turns).
  Rect WorldRect() const;
  // The pivot in canvas units.
  Vec2 CanvasPivot() const { return LocalToCanvas({0, 0}); }
  // The total rotation (degrees, counter-clockwise) and scale from the canvas down to this element.
  float CanvasRotation() const;
  Vec2 CanvasScale() const;

  // Whether a device-screen point lies inside the rect, rotation and scale honoured, edges included.
  bool ContainsScreenPoint(Vec2 screenPoint) const;

  // The nearest ancestor's RectTransform, or nullptr.
  RectTransform* parentRect() const;
  // The root canvas of this element's tree, or nullptr.
  Canvas* canvas() const;

 private:
  // An affine map from the own space to canvas units: p -> origin + axisX * p.x + axisY * p.y.
  struct Frame {
    Vec2 origin;
    Vec2 axisX{1, 0};
    Vec2 axisY{0, 1};
    Vec2 Apply(Vec2 p) const { return origin + axisX * p.x + axisY * p.y; }
  };
  // The frame and own-space rect of this element.
  void Layout(Frame& frame, Rect& own) const;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{};
  Vec2 sizeDelta_{100, 100};
};

}  // namespace engine
