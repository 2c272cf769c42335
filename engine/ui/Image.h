#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite (by name in the sprite library) drawn into the rect, tinted by the colour. With no sprite
// name the rect is filled with the colour. A fill method other than None draws only fillAmount of it.
// Cut-outs leave holes in it: an overlay drawn everywhere except where some other graphics are.
class Image : public Graphic {
  ENGINE_COMPONENT(Image)

 public:
  enum class FillMethod { None, Horizontal, Vertical, Radial360 };
  // Where the fill starts. Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top;
  // Radial360: 0 bottom, 1 right, 2 top, 3 left (then clockwise unless fillClockwise is false).
  enum FillOrigin { kOriginLeft = 0, kOriginRight = 1, kOriginBottom = 0, kOriginTop = 1 };

  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string name) { sprite_ = std::move(name); }

  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  // Clamped to [0, 1].
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool cw) { fillClockwise_ = cw; }

  // Fit the sprite inside the rect keeping its proportions (centred) instead of stretching it.
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on) { preserveAspect_ = on; }

  // Graphics whose shapes this image leaves undrawn. A hole is the graphic's rect, or the ellipse
  // inside it when the graphic is an Image of a circle or ring sprite; it is cut whether or not the
  // hole graphic is drawn itself (an invisible one only marks the place), and a destroyed one cuts
  // nothing. Holes are placed in this image's own frame (a turned hole cuts its bounds there).
  // The part of the sprite drawn into the rect, in the sprite's own 0..1 frame (y up): the whole
  // sprite by default; a quarter { 0.5, 0.5, 0.5, 0.5 } draws its top-right tile stretched to the rect,
  // as if the whole sprite lay behind the rect at that scale. Applies to unfilled sprites without
  // cut-outs; an empty part draws nothing.
  const Rect& uvRect() const { return uvRect_; }
  void SetUvRect(Rect part) { uvRect_ = part; }
  const std::vector<Ref<Graphic>>& cutouts() const { return cutouts_; }
  void SetCutouts(std::vector<Ref<Graphic>> holes) { cutouts_ = std::move(holes); }

 private:
  std::string sprite_;
  FillMethod fillMethod_ = FillMethod::None;
  float fillAmount_ = 1;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
  Rect uvRect_{0, 0, 1, 1};
  std::vector<Ref<Graphic>> cutouts_;
};

}  // namespace engine
