#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

// A horizontal value bar from left (minValue) to right (maxValue). The value is kept clamped to
// [minValue, maxValue]; onValueChanged fires when SetValue changes it. The optional fill rect's
// anchorMax.x (and the handle's anchors' x) follow the normalised value. It shows a value only:
// pointers do not drag it. Listeners are not copied when a template is instantiated.
class Slider : public Selectable {
  ENGINE_COMPONENT(Slider)

 public:
  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  // Changing a bound re-clamps the value (notifying when it changes); a max below min is raised to it.
  void SetMinValue(float v);
  void SetMaxValue(float v);
  // (value - min) / (max - min), 0 when the range is empty.
  float normalizedValue() const;

  UiEvent<float>& onValueChanged() { return onValueChanged_; }

  RectTransform* fillRect() const { return fillRect_.get(); }
  void SetFillRect(RectTransform* rect);
  RectTransform* handleRect() const { return handleRect_.get(); }
  void SetHandleRect(RectTransform* rect);

 private:
  void Store(float v, bool notify);
  void UpdateVisuals();

  float value_ = 0;
  float minValue_ = 0;
  float maxValue_ = 1;
  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
  PlayState<UiEvent<float>> onValueChanged_;
};

}  // namespace engine
