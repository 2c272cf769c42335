/*
 * Builds a small scene wholly in code: a camera, a row of four sprites, and a canvas with a title
 * and a button. Panel gives the title, the button and its label the same centred layout. The
 * button's listener holds the click count itself and writes it to the label.
 */
#include "app/scenes/ShowcaseScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// Both anchors sit at the parent's middle, so position is an offset from there and size is the
// panel's full size. The label of the button uses offset 0 and the button's own size, and so
// covers it.
engine::GameObject* Panel(engine::Engine& e, engine::GameObject* parent, const std::string& name,
                          engine::Vec2 position, engine::Vec2 size) {
  engine::GameObject* o = e.CreateObject(name, parent);
  auto* rect = o->AddComponent<engine::RectTransform>();
  rect->SetAnchorMin({0.5f, 0.5f});
  rect->SetAnchorMax({0.5f, 0.5f});
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return o;
}

}  // namespace

void BuildShowcaseScene(engine::Engine& e) {
  engine::GameObject* cameraObject = e.CreateObject("Main Camera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(8);
  camera->SetBackgroundColor(engine::Color::FromRgba8(24, 32, 56));

  const char* sprites[] = {"Test Circle", "Test Star", "Test Diamond", "Test Hexagon"};
  for (int i = 0; i < 4; ++i) {
    engine::GameObject* o = e.CreateObject(sprites[i]);
    // The four x positions are -3, -1, 1 and 3, a row centred on 0.
    o->transform().SetPosition({-3.0f + 2.0f * i, 2, 0});
    o->AddComponent<engine::SpriteRenderer>()->SetSprite(std::string(sprites[i]));
  }

  engine::GameObject* canvasObject = e.CreateObject("Canvas");
  canvasObject->AddComponent<engine::Canvas>();
  engine::GameObject* title = Panel(e, canvasObject, "Title", {0, 700}, {900, 140});
  auto* titleText = title->AddComponent<engine::Text>();
  titleText->SetText("Knock Roll");
  titleText->SetFontSize(96);
  titleText->SetBold(true);

  engine::GameObject* button = Panel(e, canvasObject, "Button Play", {0, -500}, {520, 160});
  button->AddComponent<engine::Image>()->SetColor(engine::Color::FromRgba8(60, 170, 90));
  auto* click = button->AddComponent<engine::Button>();
  engine::GameObject* label = Panel(e, button, "Label", {0, 0}, {520, 160});
  auto* labelText = label->AddComponent<engine::Text>();
  labelText->SetText("Clicks: 0");
  labelText->SetFontSize(64);
  // The count must outlive this function, and copies of the listener must share it, so it is held
  // by a shared pointer.
  auto clicks = std::make_shared<int>(0);
  engine::Ref<engine::Text> labelRef = labelText->ref<engine::Text>();
  // The label is looked up at each click, so a click after it is gone does nothing. The count goes
  // up before it is shown: the first click gives "Clicks: 1".
  click->onClick().AddListener([clicks, labelRef] {
    if (engine::Text* t = labelRef.get()) t->SetText("Clicks: " + std::to_string(++*clicks));
  });
}
