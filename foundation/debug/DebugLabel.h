#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
}

// The on-screen text line of a debug aid: a child canvas of its owner, drawn over every screen and
// never hit by the pointer, holding one text along the top of the screen. Carry the owner outside any
// canvas so that the child canvas is a root one.
class DebugLabel {
 public:
  static constexpr int kSortingOrder = 30000;

  // Makes the canvas and the text under owner; the text is owned by the scene like any object.
  static engine::Text* Create(engine::GameObject* owner, const std::string& name,
                              engine::Text::Alignment alignment);
  // A rect at the screen's top-left corner, as wide as the screen and `height` high; the font is
  // `height` high as well.
  static void Fit(engine::Text* text, int height, engine::Color color);
  // The device screen's height in pixels.
  static int ScreenHeight();
};
