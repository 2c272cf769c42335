#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {
class Button;
class Engine;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine
class AnimatedButton;

// The scene builders' UI pieces on the 1080 x 1920 canvas. Each new piece is an object created under
// its parent (so it wakes when its parent does) with a rect whose pivot is its centre. Pictures and
// labels take no pointer unless they say so, so touches pass through to the board.
class UiKit {
 public:
  // Anchor points in the parent's rect.
  static constexpr engine::Vec2 kCentre{0.5f, 0.5f};
  static constexpr engine::Vec2 kTop{0.5f, 1};
  static constexpr engine::Vec2 kBottom{0.5f, 0};
  static constexpr engine::Vec2 kLeft{0, 0.5f};
  static constexpr engine::Vec2 kTopLeft{0, 1};
  static constexpr engine::Vec2 kTopRight{1, 1};
  static constexpr engine::Vec2 kBottomRight{1, 0};

  explicit UiKit(engine::Engine& engine) : engine_(engine) {}
  engine::Engine& engine() const { return engine_; }

  // --- on an existing object
  // Gives o a rect of `size` whose centre sits at `position` from one anchor point of its parent.
  static engine::RectTransform* Rect(engine::GameObject* o, engine::Vec2 anchor, engine::Vec2 position,
                                     engine::Vec2 size);
  // Gives o a rect that covers its parent's whole rect.
  static engine::RectTransform* Stretch(engine::GameObject* o);
  // o's rect, or null.
  static engine::RectTransform* RectOf(engine::GameObject* o);
  // Gives o an image of `sprite` (a plain block when empty) tinted by color.
  static engine::Image* Picture(engine::GameObject* o, const std::string& sprite,
                                engine::Color color = engine::Color::White(), bool takesPointer = false);
  // Makes root a dialog: opening it is activating root, and its popup fades shade (when given) in;
  // closing hides root at once.
  static void MakePopup(engine::GameObject* root, engine::Image* shade);

  // --- new objects
  engine::GameObject* Node(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor,
                           engine::Vec2 position, engine::Vec2 size) const;
  // With the rect given in full, as RectTransform::Set takes it.
  engine::GameObject* Node(engine::GameObject* parent, const std::string& name, engine::Vec2 anchorMin,
                           engine::Vec2 anchorMax, engine::Vec2 pivot, engine::Vec2 position,
                           engine::Vec2 size) const;
  // Covers its parent's whole rect.
  engine::GameObject* Stretched(engine::GameObject* parent, const std::string& name) const;
  engine::Text* Label(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor,
                      engine::Vec2 position, engine::Vec2 size, int fontSize, const std::string& text = "",
                      bool bold = false, engine::Color color = engine::Color::White()) const;
  // The game's button: its art takes the pointer and a bold caption, when given, fills it.
  AnimatedButton* Button(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor,
                         engine::Vec2 position, engine::Vec2 size, const std::string& sprite,
                         const std::string& caption = "", int fontSize = 52) const;
  // The same with the engine's plain button, which has no press animation and no sound.
  engine::Button* PlainButton(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor,
                              engine::Vec2 position, engine::Vec2 size, const std::string& sprite,
                              const std::string& caption, int fontSize) const;
  // A round button with its glyph and, when given, a caption under it.
  AnimatedButton* IconButton(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor,
                             engine::Vec2 position, const std::string& glyph,
                             const std::string& caption) const;
  // The video badge in a button's top right corner: an ad pays for what the button gives.
  engine::Image* AdBadge(engine::GameObject* button, float inset = 18, float size = 60) const;
  // A full-screen shade that takes every touch, so nothing beneath reacts.
  engine::Image* Shade(engine::GameObject* parent, const std::string& name = "Shade") const;
  // A dialog's card ("Card") centred at position; it takes the touches that land on it.
  engine::GameObject* Panel(engine::GameObject* parent, engine::Vec2 position, engine::Vec2 size) const;
  // A bar showing a slider's value: a track and a fill growing from its left edge. Not interactable.
  engine::Slider* Bar(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor,
                      engine::Vec2 position, engine::Vec2 size) const;
  // A big coin icon with its left-aligned amount "x0" beside it, on a row centred at height y.
  engine::Text* CoinAmount(engine::GameObject* parent, const std::string& iconName, const std::string& name,
                           float y) const;

 private:
  engine::GameObject* ButtonArt(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor,
                                engine::Vec2 position, engine::Vec2 size, const std::string& sprite,
                                const std::string& caption, int fontSize) const;

  engine::Engine& engine_;
};
