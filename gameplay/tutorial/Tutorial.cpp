#include "gameplay/tutorial/Tutorial.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

void Tutorial::Awake() {
  if (engine::Camera* main = engine::Camera::main()) cam = main->ref<engine::Camera>();
  Singleton::Awake();
}

void Tutorial::Update() {
  engine::RectTransform* from = hand.get();
  engine::RectTransform* to = end.get();
  if (!from || !to) return;
  const engine::Vec2 at = from->anchoredPosition();
  const engine::Vec2 target = to->anchoredPosition();
  from->SetAnchoredPosition({at.x + (target.x - at.x) * kHandGlide, at.y + (target.y - at.y) * kHandGlide});
}

void Tutorial::PlayTut(int lv, int st) {
  level = lv;
  step = st;
  switch (lv) {
    case 1: Level1(st); break;
    case 2: Level2(st); break;
    case 3: Level3(st); break;
    default: break;
  }
}

// The arrows lie on the line the player ball rolls. On our layout a cell is 1920 / 21 canvas units, the
// board's centre is the screen's and the arrows' anchor sits 150 left of it and 100 below: level 1's
// second arrow sits on row 2 of its 4 rows, level 3's arrows on column 1 and row 3 of its 5 x 6 board.
void Tutorial::Level1(int st) {
  if (st == 1)
    Place(90, {200, 100}, {300, 100});
  else
    Place(-180, {200, 146}, {200, 100});
}

void Tutorial::Level2(int st) {
  if (st == 1)
    Place(-90, {100, 200}, {200, 100});
  else
    Place(0, {100, 100}, {300, 100});
}

void Tutorial::Level3(int st) {
  if (st == 1)
    Place(90, {59, 100}, {300, 100});
  else
    Place(0, {100, 146}, {200, 100});
}

void Tutorial::Place(float rotation, engine::Vec2 position, engine::Vec2 size) {
  engine::RectTransform* rect = arrow.get();
  if (!rect) return;
  rect->transform().SetLocalRotation(rotation);
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
}

engine::Vec2 Tutorial::GetRealPos(engine::Vec2 input) const { return input; }
