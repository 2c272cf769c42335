#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace engine {

class Engine;
class GameObject;
class Graphic;

// The root of a UI tree, drawn over the world. Its rect is the whole device screen; canvas units are
// reference pixels (1080 x 1920) scaled by scaleFactor() to device pixels. The device screen is
// always 1080 x 1920 device pixels (the window shows it scaled), so the factor is 1 and canvas units
// equal device pixels. Canvases draw in ascending sortingOrder, ties in creation order. A Canvas
// below another canvas's object is part of that tree and no root of its own.
class Canvas : public Component {
  ENGINE_COMPONENT(Canvas)

 public:
  static constexpr float kReferenceWidth = 1080;
  static constexpr float kReferenceHeight = 1920;
  // The device screen in device pixels (origin bottom left, y up).
  static constexpr Vec2 ScreenSize() { return {1080, 1920}; }

  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // Whether pointer hit tests look at this canvas (false: drawn, never hit, never "over UI").
  bool raycastEnabled() const { return raycastEnabled_; }
  void SetRaycastEnabled(bool on) { raycastEnabled_ = on; }

  Vec2 referenceResolution() const { return {kReferenceWidth, kReferenceHeight}; }
  // Device pixels per canvas unit: the uniform fit of the reference resolution into the screen.
  float scaleFactor() const;
  // The canvas's own rect in canvas units: (0, 0) to the screen size over the scale factor.
  Rect rect() const;

  // Root canvases that are active and enabled, in draw order (first drawn first).
  static std::vector<Canvas*> CanvasesInDrawOrder(const Engine& engine);
  // The graphics of this canvas's tree that are drawn, in draw order: depth first, parent before its
  // children, earlier siblings before later ones; only active and enabled ones, and only those
  // with a RectTransform. Hit tests walk the same list from the end.
  std::vector<Graphic*> GraphicsInDrawOrder() const;
  // The root canvas whose tree holds this object, or nullptr.
  static Canvas* RootCanvasOf(const GameObject* object);

 private:
  int sortingOrder_ = 0;
  bool raycastEnabled_ = true;
};

}  // namespace engine
