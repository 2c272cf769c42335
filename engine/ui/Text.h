#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A text label drawn in DejaVu Sans inside the rect, aligned by one of nine anchors, wrapped at the
// rect's width. Only the properties live here; the renderer lays the glyphs out.
class Text : public Graphic {
  ENGINE_COMPONENT(Text)

 public:
  enum class Alignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
  };

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  // Pixel height of the font in canvas units; at least 1.
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size < 1 ? 1 : size; }
  Alignment alignment() const { return alignment_; }
  void SetAlignment(Alignment a) { alignment_ = a; }
  bool bold() const { return bold_; }
  void SetBold(bool on) { bold_ = on; }

 private:
  std::string text_;
  int fontSize_ = 40;
  Alignment alignment_ = Alignment::MiddleCenter;
  bool bold_ = false;
};

}  // namespace engine
