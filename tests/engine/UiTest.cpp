#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// Writes every pointer event it takes as "name:kind:button:pointer".
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler {
  ENGINE_COMPONENT(PointerRecorder)

 public:
  PointerRecorder(Journal* journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  void OnPointerDown(const PointerEventData& e) override { Log("down", e); }
  void OnPointerUp(const PointerEventData& e) override { Log("up", e); }
  void OnPointerClick(const PointerEventData& e) override { Log("click", e); }

 private:
  void Log(const char* kind, const PointerEventData& e) {
    journal_->push_back(name_ + ":" + kind + ":" + std::to_string(e.button) + ":" +
                        std::to_string(e.pointerId));
  }
  Journal* journal_;
  std::string name_;
};

class UiTest : public ::testing::Test {
 protected:
  Journal journal;
  Input input;
  Engine engine;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;

  void SetUp() override {
    engine.AddModule(&input);
    canvasObject = engine.CreateObject("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<RectTransform>();
  }

  GameObject* Rect(GameObject* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                   Vec2 pos, Vec2 size) {
    GameObject* o = engine.CreateObject(name, parent);
    o->AddComponent<RectTransform>()->Set(anchorMin, anchorMax, pivot, pos, size);
    return o;
  }
  // A centred image of this size at this offset from the centre of its parent.
  GameObject* Box(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size) {
    GameObject* o = Rect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    o->AddComponent<Image>();
    return o;
  }
  Button* ButtonBox(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size) {
    GameObject* o = Box(parent, name, pos, size);
    auto* b = o->AddComponent<Button>();
    b->onClick().AddListener([this, name] { journal.push_back(name + ":onClick"); });
    return b;
  }
  void Frame() { engine.Step(10000); }
  void Tap(Vec2 at, int finger = 0) {
    input.QueuePointer(finger, PointerAction::Down, at);
    input.QueuePointer(finger, PointerAction::Up, at);
    Frame();
    Frame();
  }
  GameObject* HitAt(Vec2 p) {
    Graphic* g = input.eventSystem().Raycast(engine, p);
    return g ? g->gameObject() : nullptr;
  }
  Journal Take() {
    Journal out;
    out.swap(journal);
    return out;
  }
};

void ExpectRect(const engine::Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3);
  EXPECT_NEAR(r.y, y, 1e-3);
  EXPECT_NEAR(r.width, w, 1e-3);
  EXPECT_NEAR(r.height, h, 1e-3);
}

TEST_F(UiTest, LayoutFollowsAnchorsPivotAndParents) {
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, pos, size;
    engine::Rect expected;
  };
  const std::vector<Case> cases = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {500, 955, 100, 50}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 1060, 1880}},
      {"stretched, shifted", {0, 0}, {1, 1}, {0.5f, 0.5f}, {5, -5}, {0, 0}, {5, -5, 1080, 1920}},
      {"top left corner, pivot top left", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {200, 100}, {5, 1815, 200, 100}},
      {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 150}, {0, 30, 1080, 150}},
      {"pivot right, anchored right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {300, 80},
       {770, 920, 300, 80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* o = Rect(canvasObject, c.name, c.anchorMin, c.anchorMax, c.pivot, c.pos, c.size);
    ExpectRect(o->GetComponent<RectTransform>()->WorldRect(), c.expected.x, c.expected.y, c.expected.width,
               c.expected.height);
  }

  // Nested: the lower-left quarter, then a box in its upper-right corner; an object without a
  // RectTransform in between passes its parent's rect through.
  GameObject* quarter = Rect(canvasObject, "quarter", {0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  GameObject* plain = engine.CreateObject("plain", quarter);
  GameObject* corner = Rect(plain, "corner", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});
  ExpectRect(quarter->GetComponent<RectTransform>()->WorldRect(), 0, 0, 540, 960);
  ExpectRect(corner->GetComponent<RectTransform>()->WorldRect(), 440, 860, 100, 100);
  EXPECT_EQ(corner->GetComponent<RectTransform>()->canvas(), canvas);

  // The canvas object always covers the screen.
  ExpectRect(canvasObject->GetComponent<RectTransform>()->WorldRect(), 0, 0, 1080, 1920);
}

TEST_F(UiTest, RotationAndScaleTurnTheHitArea) {
  // A bar 200 wide and 20 high at the centre of the screen.
  GameObject* bar = Box(canvasObject, "bar", {0, 0}, {200, 20});
  auto* rt = bar->GetComponent<RectTransform>();
  EXPECT_TRUE(rt->ContainsScreenPoint({620, 960}));
  EXPECT_FALSE(rt->ContainsScreenPoint({540, 1040}));

  bar->transform().SetLocalRotation(90);  // now upright
  EXPECT_FALSE(rt->ContainsScreenPoint({620, 960}));
  EXPECT_TRUE(rt->ContainsScreenPoint({540, 1040}));
  EXPECT_TRUE(rt->ContainsScreenPoint({545, 880}));
  ExpectRect(rt->WorldRect(), 530, 860, 20, 200);
  EXPECT_FLOAT_EQ(rt->CanvasRotation(), 90);

  // 45 degrees: the corner of the unturned rect lies outside, a point along the diagonal inside.
  bar->transform().SetLocalRotation(45);
  EXPECT_FALSE(rt->ContainsScreenPoint({635, 965}));
  EXPECT_TRUE(rt->ContainsScreenPoint({600, 1020}));

  // The turn carries to children: a child 100 to the right of the pivot ends up 100 above it.
  bar->transform().SetLocalRotation(90);
  GameObject* child = Box(bar, "child", {100, 0}, {10, 10});
  Vec2 c = child->GetComponent<RectTransform>()->CanvasPivot();
  EXPECT_NEAR(c.x, 540, 1e-3);
  EXPECT_NEAR(c.y, 1060, 1e-3);

  // Scale grows the area about the pivot.
  bar->transform().SetLocalRotation(0);
  EXPECT_FALSE(rt->ContainsScreenPoint({680, 960}));
  bar->transform().SetLocalScale({2, 1, 1});
  EXPECT_TRUE(rt->ContainsScreenPoint({680, 960}));
}

TEST_F(UiTest, TopmostRaycastTargetWins) {
  GameObject* back = Box(canvasObject, "back", {0, 0}, {400, 400});
  GameObject* front = Box(canvasObject, "front", {0, 0}, {200, 200});
  GameObject* frontChild = Box(front, "frontChild", {50, 0}, {50, 50});
  EXPECT_EQ(HitAt({540, 960}), front);       // later sibling on top
  EXPECT_EQ(HitAt({590, 960}), frontChild);  // a child over its parent
  EXPECT_EQ(HitAt({700, 960}), back);
  EXPECT_EQ(HitAt({900, 960}), nullptr);

  frontChild->GetComponent<Image>()->SetRaycastTarget(false);
  EXPECT_EQ(HitAt({590, 960}), front);
  front->SetActive(false);
  EXPECT_EQ(HitAt({590, 960}), back);
  front->SetActive(true);

  // A canvas made later but sorted lower lies beneath; a higher sortingOrder wins whenever made.
  GameObject* overlayObject = engine.CreateObject("Overlay");
  auto* overlay = overlayObject->AddComponent<Canvas>();
  GameObject* cover = Box(overlayObject, "cover", {0, 0}, {1080, 1920});
  EXPECT_EQ(HitAt({540, 960}), cover);  // same order, created later
  overlay->SetSortingOrder(-1);
  EXPECT_EQ(HitAt({540, 960}), front);
  overlay->SetSortingOrder(1);
  EXPECT_EQ(HitAt({540, 960}), cover);
  overlay->SetRaycastEnabled(false);  // drawn, but not hit
  EXPECT_EQ(HitAt({540, 960}), front);
}

TEST_F(UiTest, ClickIsDownAndUpOnTheSameElement) {
  GameObject* a = Box(canvasObject, "a", {-200, 0}, {100, 100});
  a->AddComponent<PointerRecorder>(&journal, "a");
  GameObject* b = Box(canvasObject, "b", {200, 0}, {100, 100});
  b->AddComponent<PointerRecorder>(&journal, "b");

  Tap({340, 960}, 2);
  EXPECT_EQ(Take(), (Journal{"a:down:0:2", "a:up:0:2", "a:click:0:2"}));

  // Released over another element: the pressed one gets its up event, nobody a click.
  input.QueuePointer(0, PointerAction::Down, {340, 960});
  input.QueuePointer(0, PointerAction::Move, {740, 960});
  input.QueuePointer(0, PointerAction::Up, {740, 960});
  Frame();
  Frame();
  Frame();
  EXPECT_EQ(Take(), (Journal{"a:down:0:0", "a:up:0:0"}));

  // Pressed outside, released on it: no click either.
  input.QueuePointer(0, PointerAction::Down, {540, 100});
  input.QueuePointer(0, PointerAction::Move, {740, 960});
  input.QueuePointer(0, PointerAction::Up, {740, 960});
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(Take(), Journal{});

  // A cancelled touch is released without a click.
  input.QueuePointer(1, PointerAction::Down, {740, 960});
  input.QueuePointer(1, PointerAction::Cancel, {740, 960});
  Frame();
  Frame();
  EXPECT_EQ(Take(), (Journal{"b:down:0:1", "b:up:0:1"}));

  // The right button is carried in the event data with its own pointer id.
  input.QueueMouseButton(1, true, {740, 960});
  input.QueueMouseButton(1, false, {740, 960});
  Frame();
  Frame();
  const std::string right = std::to_string(Input::kRightMousePointerId);
  EXPECT_EQ(Take(), (Journal{"b:down:1:" + right, "b:up:1:" + right, "b:click:1:" + right}));
}

TEST_F(UiTest, EventsGoToTheNearestAncestorWithAHandler) {
  Button* button = ButtonBox(canvasObject, "button", {0, 0}, {300, 100});
  GameObject* label = Rect(button->gameObject(), "label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  label->AddComponent<Text>()->SetText("Play");
  EXPECT_EQ(HitAt({540, 960}), label);
  Tap({540, 960});
  EXPECT_EQ(Take(), Journal{"button:onClick"});
}

TEST_F(UiTest, ButtonClicksOnlyWithTheLeftButtonWhileInteractable) {
  Button* button = ButtonBox(canvasObject, "button", {0, 0}, {300, 100});
  Tap({540, 960});
  EXPECT_EQ(Take(), Journal{"button:onClick"});

  input.QueueMouseButton(1, true, {540, 960});
  input.QueueMouseButton(1, false, {540, 960});
  Frame();
  Frame();
  EXPECT_EQ(Take(), Journal{});

  button->SetInteractable(false);
  Tap({540, 960});
  EXPECT_EQ(Take(), Journal{});

  button->SetInteractable(true);
  button->onClick().RemoveAllListeners();
  Tap({540, 960});
  EXPECT_EQ(Take(), Journal{});
}

TEST_F(UiTest, ButtonTintsItsImageWithoutLosingItsColour) {
  Button* button = ButtonBox(canvasObject, "button", {0, 0}, {300, 100});
  auto* image = button->gameObject()->GetComponent<Image>();
  image->SetColor({1, 0, 0, 1});
  EXPECT_EQ(button->targetGraphic(), image);
  EXPECT_EQ(image->tint(), button->normalColor);

  input.QueuePointer(0, PointerAction::Down, {540, 960});
  Frame();
  EXPECT_EQ(image->tint(), button->pressedColor);
  EXPECT_EQ(image->drawColor(), Color(0.78f, 0, 0, 1));
  // Released far away: the press ends all the same.
  input.QueuePointer(0, PointerAction::Move, {10, 10});
  input.QueuePointer(0, PointerAction::Up, {10, 10});
  Frame();
  Frame();
  EXPECT_EQ(image->tint(), button->normalColor);

  button->SetInteractable(false);
  EXPECT_EQ(image->tint(), button->disabledColor);
  EXPECT_EQ(image->color(), Color(1, 0, 0, 1));
}

TEST_F(UiTest, CanvasGroupsLetPointersPassOrLockTheirButtons) {
  Button* below = ButtonBox(canvasObject, "below", {0, 0}, {400, 400});
  GameObject* panel = Rect(canvasObject, "panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* group = panel->AddComponent<CanvasGroup>();
  GameObject* inner = Rect(panel, "inner", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Button* above = ButtonBox(inner, "above", {0, 0}, {200, 200});
  (void)below;

  Tap({540, 960});
  EXPECT_EQ(Take(), Journal{"above:onClick"});

  group->SetBlocksRaycasts(false);
  EXPECT_FALSE(CanvasGroup::EffectiveBlocksRaycasts(above->gameObject()));
  Tap({540, 960});
  EXPECT_EQ(Take(), Journal{"below:onClick"});

  // Not interactable: the pointer still stops at the locked button, which ignores it.
  group->SetBlocksRaycasts(true);
  group->SetInteractable(false);
  EXPECT_FALSE(above->IsInteractable());
  Tap({540, 960});
  EXPECT_EQ(Take(), Journal{});
  Frame();
  EXPECT_EQ(above->targetGraphic()->tint(), above->disabledColor);

  // A disabled group counts for nothing.
  group->SetEnabled(false);
  EXPECT_TRUE(above->IsInteractable());
  Tap({540, 960});
  EXPECT_EQ(Take(), Journal{"above:onClick"});
}

TEST_F(UiTest, CanvasGroupAlphaMultipliesUpTheHierarchy) {
  GameObject* outer = Rect(canvasObject, "outer", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  GameObject* inner = Box(outer, "inner", {0, 0}, {10, 10});
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner), 1);
  outer->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  inner->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner), 0.25f);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(outer), 0.5f);
  inner->GetComponent<CanvasGroup>()->SetAlpha(7);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner), 0.5f);
}

TEST_F(UiTest, ToggleFiresOnlyWhenTheValueChanges) {
  GameObject* o = Box(canvasObject, "toggle", {0, 0}, {100, 100});
  GameObject* mark = Box(o, "mark", {0, 0}, {50, 50});
  auto* toggle = o->AddComponent<Toggle>();
  toggle->SetCheckmark(mark);
  EXPECT_FALSE(mark->activeSelf());
  std::vector<bool> fired;
  toggle->onValueChanged().AddListener([&](bool on) { fired.push_back(on); });

  toggle->SetIsOn(false);
  EXPECT_TRUE(fired.empty());
  toggle->SetIsOn(true);
  toggle->SetIsOn(true);
  EXPECT_EQ(fired, std::vector<bool>{true});
  EXPECT_TRUE(mark->activeSelf());

  toggle->SetIsOnWithoutNotify(false);
  EXPECT_EQ(fired, std::vector<bool>{true});
  EXPECT_FALSE(mark->activeSelf());

  Tap({540, 960});
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(fired, (std::vector<bool>{true, true}));
}

TEST_F(UiTest, SliderKeepsItsValueInRange) {
  GameObject* o = Rect(canvasObject, "slider", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40});
  GameObject* fill = Rect(o, "fill", {0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0});
  auto* slider = o->AddComponent<Slider>();
  slider->SetFillRect(fill->GetComponent<RectTransform>());
  std::vector<float> fired;
  slider->onValueChanged().AddListener([&](float v) { fired.push_back(v); });

  slider->SetMaxValue(10);
  slider->SetValue(25);
  EXPECT_FLOAT_EQ(slider->value(), 10);
  slider->SetValue(10);  // no change, no event
  slider->SetValue(-3);
  EXPECT_FLOAT_EQ(slider->value(), 0);
  slider->SetValue(2.5f);
  EXPECT_EQ(fired, (std::vector<float>{10, 0, 2.5f}));
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.25f);
  ExpectRect(fill->GetComponent<RectTransform>()->WorldRect(), 340, 940, 100, 40);

  slider->SetMaxValue(2);  // lowering the maximum pulls the value down with it
  EXPECT_FLOAT_EQ(slider->value(), 2);
  EXPECT_EQ(fired.back(), 2);
  slider->SetValueWithoutNotify(1);
  EXPECT_EQ(fired.size(), 4u);
  EXPECT_FLOAT_EQ(slider->value(), 1);
}

TEST_F(UiTest, PointerOverUiFollowsTheFingerAndRaycastRules) {
  GameObject* hud = Box(canvasObject, "hud", {0, 800}, {1080, 200});
  EventSystem& events = input.eventSystem();
  EXPECT_EQ(EventSystem::Current(), &events);

  input.QueuePointer(0, PointerAction::Down, {540, 1760});  // on the HUD bar
  input.QueuePointer(1, PointerAction::Down, {540, 500});   // on the board
  Frame();
  EXPECT_TRUE(events.IsPointerOverUI(0));
  EXPECT_FALSE(events.IsPointerOverUI(1));
  EXPECT_FALSE(events.IsPointerOverUI(5));  // not touching
  EXPECT_TRUE(events.IsPointerOverUI());    // the mouse is finger 0

  // Still true in the frame the touch ends, so that its end can be skipped too.
  input.QueuePointer(0, PointerAction::Up, {540, 1760});
  Frame();
  EXPECT_TRUE(events.IsPointerOverUI(0));
  Frame();
  EXPECT_FALSE(events.IsPointerOverUI(0));

  hud->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  input.QueuePointer(0, PointerAction::Down, {540, 1760});
  Frame();
  EXPECT_FALSE(events.IsPointerOverUI(0));
  hud->GetComponent<CanvasGroup>()->SetBlocksRaycasts(true);
  EXPECT_TRUE(events.IsPointerOverUI(0));
  canvas->SetRaycastEnabled(false);
  EXPECT_FALSE(events.IsPointerOverUI(0));
}

TEST_F(UiTest, HandlerMayDestroyOrHideTheTargetDuringRouting) {
  Button* button = ButtonBox(canvasObject, "button", {0, 0}, {300, 100});
  button->onClick().AddListener([&] { button->gameObject()->SetActive(false); });
  Button* other = ButtonBox(canvasObject, "other", {0, 300}, {300, 100});
  other->onClick().AddListener([&] { engine.Destroy(other->gameObject()); });
  Tap({540, 960});
  Tap({540, 1260});
  EXPECT_EQ(Take(), (Journal{"button:onClick", "other:onClick"}));
  Tap({540, 1260});
  Tap({540, 960});
  EXPECT_EQ(Take(), Journal{});
}

TEST_F(UiTest, ListenersMayRemoveThemselvesWhileCalled) {
  UiEvent<int> event;
  Journal seen;
  int second = 0;
  event.AddListener([&](int v) {
    seen.push_back("first " + std::to_string(v));
    event.RemoveListener(second);
  });
  second = event.AddListener([&](int v) { seen.push_back("second " + std::to_string(v)); });
  event.AddListener([&](int v) {
    seen.push_back("third " + std::to_string(v));
    event.AddListener([&](int) { seen.push_back("late"); });
  });
  event.Invoke(1);
  EXPECT_EQ(seen, (Journal{"first 1", "third 1"}));
  EXPECT_EQ(event.listenerCount(), 3);
}

}  // namespace
