/*
 * Builds a text line on a canvas of its own and sizes it to the screen. Create makes the objects
 * once, while Fit is separate so that a caller can repeat it as the screen size changes.
 */
#include "foundation/debug/DebugLabel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

engine::Text* DebugLabel::Create(engine::GameObject* owner, const std::string& name,
                                 engine::Text::Alignment alignment) {
  if (!owner) return nullptr;
  engine::Engine& e = owner->engine();
  engine::GameObject* canvasObject = e.CreateObject(name, owner);
  canvasObject->AddComponent<engine::RectTransform>();
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->SetSortingOrder(kSortingOrder);
  canvas->SetRaycastEnabled(false);
  engine::GameObject* textObject = e.CreateObject(name + " Text", canvasObject);
  textObject->AddComponent<engine::RectTransform>();
  auto* text = textObject->AddComponent<engine::Text>();
  text->SetAlignment(alignment);
  text->SetRaycastTarget(false);
  return text;
}

void DebugLabel::Fit(engine::Text* text, int height, engine::Color color) {
  if (!text) return;
  // With anchors and pivot all at the top-left (0, 1) and a zero position, the size is the plain
  // width and height: on a 1920 x 1080 screen a height of 21 gives a 1920 x 21 strip.
  if (auto* rt = text->gameObject()->GetComponent<engine::RectTransform>())
    rt->Set({0, 1}, {0, 1}, {0, 1}, {0, 0}, {engine::Canvas::ScreenSize().x, static_cast<float>(height)});
  text->SetFontSize(height);
  text->SetColor(color);
}

int DebugLabel::ScreenHeight() { return static_cast<int>(engine::Canvas::ScreenSize().y); }
