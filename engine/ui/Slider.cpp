/*
 * Keeps a clamped value and mirrors it onto two optional rects. Both value setters and both bound
 * setters go through Store, which clamps, moves the rects and only then notifies, so a listener
 * finds them already in place.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::SetValue(float v) { Store(v, true); }
void Slider::SetValueWithoutNotify(float v) { Store(v, false); }

// Raising min past max takes max along, which keeps the range valid for std::clamp in Store. From
// 0..1, SetMinValue(5) gives 5..5 and moves a value of 0.5 to 5.
void Slider::SetMinValue(float v) {
  minValue_ = v;
  if (maxValue_ < minValue_) maxValue_ = minValue_;
  Store(value_, true);
}

void Slider::SetMaxValue(float v) {
  maxValue_ = std::max(v, minValue_);
  Store(value_, true);
}

float Slider::normalizedValue() const {
  if (maxValue_ <= minValue_) return 0;
  return (value_ - minValue_) / (maxValue_ - minValue_);
}

void Slider::SetFillRect(RectTransform* rect) {
  fillRect_ = RefOf(rect);
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  handleRect_ = RefOf(rect);
  UpdateVisuals();
}

void Slider::Store(float v, bool notify) {
  if (std::isnan(v)) return;  // a NaN would stick: every later comparison with it fails
  float clamped = std::clamp(v, minValue_, maxValue_);
  bool changed = clamped != value_;
  value_ = clamped;
  UpdateVisuals();
  if (changed && notify) onValueChanged_.Invoke(value_);
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  if (RectTransform* fill = fillRect_.get()) fill->SetAnchorMax({t, fill->anchorMax().y});
  if (RectTransform* handle = handleRect_.get()) {
    handle->SetAnchorMin({t, handle->anchorMin().y});
    handle->SetAnchorMax({t, handle->anchorMax().y});
  }
}

}  // namespace engine
