#pragma once
#include <vector>

#include "engine/core/Component.h"

// Keeps the toast off the buttons of whatever screen or dialog is open: on the toast's holder, each
// time the holder is shown it takes the first of its places (anchored heights) under which no button
// takes a touch, or else the place over the fewest. Buttons as large as half the screen (a backdrop a
// tap on which closes a dialog) do not count. Main thread only.
class ToastPlacement : public engine::Component {
  ENGINE_COMPONENT(ToastPlacement)

 public:
  // --- set in the scene
  std::vector<float> places;  // anchored heights, the preferred first

  // How many sample points of the holder's rect, at its current place, lie over a button.
  int ButtonsUnder() const;

 protected:
  void OnEnable() override;
};
