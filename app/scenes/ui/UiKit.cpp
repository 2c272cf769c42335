/*
 * Turns the scene builders' calls into engine objects. A new piece starts as an object with a
 * rect, made by Node or Stretched, and then gets its picture, text or control; larger pieces such
 * as buttons, bars and coin rows are composed from these smaller ones. The kit's only state is the
 * engine reference used to create objects, so the engine must outlive the kit.
 */
#include "app/scenes/ui/UiKit.h"

#include "app/scenes/ui/Palette.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/AnimatedButton.h"
#include "foundation/widgets/Popup.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Using one anchor for both corners pins the rect to a point, so size is its real size. kCentre
// serves as the pivot here: a piece 40 high placed at kTop with y = -20 touches its parent's top
// edge from inside.
engine::RectTransform* UiKit::Rect(GameObject* o, Vec2 anchor, Vec2 position, Vec2 size) {
  auto* rect = o->AddComponent<engine::RectTransform>();
  rect->Set(anchor, anchor, kCentre, position, size);
  return rect;
}

// With the anchors at opposite corners, size is what is added to the parent's own size; zero makes
// the rect follow the parent exactly.
engine::RectTransform* UiKit::Stretch(GameObject* o) {
  auto* rect = o->AddComponent<engine::RectTransform>();
  rect->Set({0, 0}, {1, 1}, kCentre, {0, 0}, {0, 0});
  return rect;
}

engine::RectTransform* UiKit::RectOf(GameObject* o) { return o->GetComponent<engine::RectTransform>(); }

// An empty sprite name skips SetSprite. With a fully transparent colour and takesPointer set, this
// makes an invisible touch area.
engine::Image* UiKit::Picture(GameObject* o, const std::string& sprite, Color color, bool takesPointer) {
  auto* image = o->AddComponent<engine::Image>();
  if (!sprite.empty()) image->SetSprite(sprite);
  image->SetColor(color);
  image->SetRaycastTarget(takesPointer);
  return image;
}

// The popup is told to disable the very object it sits on. A null shade leaves imgBg unset.
void UiKit::MakePopup(GameObject* root, engine::Image* shade) {
  auto* popup = root->AddComponent<Popup>();
  popup->objectWillDisable = root->ref();
  if (shade) popup->imgBg = shade->ref<engine::Image>();
}

GameObject* UiKit::Node(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position,
                        Vec2 size) const {
  GameObject* o = engine_.CreateObject(name, parent);
  Rect(o, anchor, position, size);
  return o;
}

// Where the two anchors differ, size is added to the span between them, so 0 on an axis means
// exactly that span.
GameObject* UiKit::Node(GameObject* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                        Vec2 pivot, Vec2 position, Vec2 size) const {
  GameObject* o = engine_.CreateObject(name, parent);
  o->AddComponent<engine::RectTransform>()->Set(anchorMin, anchorMax, pivot, position, size);
  return o;
}

GameObject* UiKit::Stretched(GameObject* parent, const std::string& name) const {
  GameObject* o = engine_.CreateObject(name, parent);
  Stretch(o);
  return o;
}

engine::Text* UiKit::Label(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                           int fontSize, const std::string& text, bool bold, Color color) const {
  GameObject* o = Node(parent, name, anchor, position, size);
  auto* label = o->AddComponent<engine::Text>();
  label->SetFontSize(fontSize);
  label->SetText(text);
  label->SetBold(bold);
  label->SetColor(color);
  // Text lets the pointer through, so a caption never takes a press from the button beneath it.
  label->SetRaycastTarget(false);
  return label;
}

// The common part of both button kinds: the picture takes the pointer on the same object to which
// the caller then adds its button component. The caption's rect has the button's full size, so it
// is centred on the art.
GameObject* UiKit::ButtonArt(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position,
                             Vec2 size, const std::string& sprite, const std::string& caption,
                             int fontSize) const {
  GameObject* o = Node(parent, name, anchor, position, size);
  Picture(o, sprite, Color::White(), true);
  if (!caption.empty()) Label(o, "Label", kCentre, {0, 0}, size, fontSize, caption, true);
  return o;
}

AnimatedButton* UiKit::Button(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position,
                              Vec2 size, const std::string& sprite, const std::string& caption,
                              int fontSize) const {
  return ButtonArt(parent, name, anchor, position, size, sprite, caption, fontSize)
      ->AddComponent<AnimatedButton>();
}

engine::Button* UiKit::PlainButton(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position,
                                   Vec2 size, const std::string& sprite, const std::string& caption,
                                   int fontSize) const {
  return ButtonArt(parent, name, anchor, position, size, sprite, caption, fontSize)
      ->AddComponent<engine::Button>();
}

AnimatedButton* UiKit::IconButton(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position,
                                  const std::string& glyph, const std::string& caption) const {
  // The glyph goes in as the button's own caption, while the caption argument becomes a second
  // label. That one is centred 26 below the button's bottom edge and is 46 high, so it leaves a
  // gap of 3.
  AnimatedButton* button = Button(parent, name, anchor, position, {112, 112}, "Hud Round", glyph, 58);
  if (!caption.empty())
    Label(button->gameObject(), "Caption", kBottom, {0, -26}, {170, 46}, 32, caption, true, Palette::kSoft);
  return button;
}

// The inset is measured to the badge's centre, not its edge: with 18 and 60 the badge sticks out
// 30 - 18 = 12 past the button's top and right edges.
engine::Image* UiKit::AdBadge(GameObject* button, float inset, float size) const {
  return Picture(Node(button, "Ad", kTopRight, {-inset, -inset}, {size, size}), "Hud Ad");
}

engine::Image* UiKit::Shade(GameObject* parent, const std::string& name) const {
  return Picture(Stretched(parent, name), "", Palette::kDim, true);
}

GameObject* UiKit::Panel(GameObject* parent, Vec2 position, Vec2 size) const {
  GameObject* card = Node(parent, "Card", kCentre, position, size);
  Picture(card, "Hud Panel", Color::White(), true);
  return card;
}

engine::Slider* UiKit::Bar(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position,
                          Vec2 size) const {
  GameObject* track = Node(parent, name, anchor, position, size);
  Picture(track, "Hud Bar", Palette::kTrack);
  // Anchored along the track's left edge at full height, with its pivot on that edge, so added
  // width extends to the right. It starts with no width.
  GameObject* fill = Node(track, "Fill", {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
  Picture(fill, "Hud Bar", Palette::kPassed);
  auto* slider = track->AddComponent<engine::Slider>();
  slider->SetFillRect(RectOf(fill));
  slider->SetInteractable(false);
  return slider;
}

engine::Text* UiKit::CoinAmount(GameObject* parent, const std::string& iconName, const std::string& name,
                                float y) const {
  // The icon spans -200 to -70 and the amount -60 to 260, a gap of 10. Left alignment keeps the
  // number beside the coin however many digits it has.
  Picture(Node(parent, iconName, kCentre, {-135, y}, {130, 130}), "Hud Coin");
  engine::Text* amount = Label(parent, name, kCentre, {100, y}, {320, 130}, 88, "x0", true);
  amount->SetAlignment(engine::Text::Alignment::MiddleLeft);
  return amount;
}
