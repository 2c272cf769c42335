/*
 * Turns a frame's input into pointer events on UI objects. Process feeds touches and the extra
 * mouse buttons to Down, Move and Up, which share one PointerState per pointer id in pointers_.
 * Down raycasts and stores the press, click and drag targets; Move turns enough travel into a
 * drag; Up removes the entry and delivers the release, the click and the end of a drag. Targets
 * are held as Refs, because a handler may destroy objects between or during these calls.
 */
#include "engine/ui/EventSystem.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"

namespace engine {

namespace {

template <class T>
bool HasHandler(const GameObject* o) {
  for (const auto& c : o->components())
    if (dynamic_cast<T*>(c.get()) && c->isActiveAndEnabled()) return true;
  return false;
}

// The hit object or its nearest ancestor with an active and enabled T.
template <class T>
GameObject* FindHandler(GameObject* hit) {
  for (GameObject* o = hit; o; o = o->parent())
    if (HasHandler<T>(o)) return o;
  return nullptr;
}

// Calls f on every active and enabled T of the object; the list is taken first, so a handler may
// add or remove components.
template <class T, class F>
void Send(const Ref<GameObject>& target, F&& f) {
  GameObject* o = target.get();
  // A target destroyed or deactivated since the press receives nothing, not even its OnPointerUp.
  if (!o || !o->activeInHierarchy()) return;
  std::vector<Ref<Component>> list;
  for (const auto& c : o->components())
    if (dynamic_cast<T*>(c.get())) list.push_back(Ref<Component>(c));
  for (const Ref<Component>& r : list) {
    Component* c = r.get();
    // Checked again for each component, since an earlier handler may have destroyed or disabled it
    // or taken it off the object.
    if (c && c->isActiveAndEnabled() && c->gameObject() == o) f(*dynamic_cast<T*>(c));
  }
}

Ref<GameObject> RefOrNone(GameObject* o) { return o ? o->ref() : Ref<GameObject>(); }

}  // namespace

EventSystem* EventSystem::Current() {
  Input* input = Input::Current();
  return input ? &input->eventSystem() : nullptr;
}

void EventSystem::Process(Engine& engine) {
  // The touch list is copied: a handler may queue input, which only changes the next snapshot.
  std::vector<Touch> touches = input_.touches();
  for (const Touch& t : touches) {
    switch (t.phase) {
      case TouchPhase::Began: Down(engine, t.fingerId, 0, t.position); break;
      case TouchPhase::Moved: Move(engine, t.fingerId, t.position, t.deltaPosition); break;
      case TouchPhase::Stationary: break;
      case TouchPhase::Ended: Up(engine, t.fingerId, t.position, false); break;
      case TouchPhase::Canceled: Up(engine, t.fingerId, t.position, true); break;
    }
  }
  // Entry 0 only lines the array up with the button numbers; the loop starts at 1.
  const int ids[3] = {0, Input::kRightMousePointerId, Input::kMiddleMousePointerId};
  for (int b = 1; b <= 2; ++b) {
    // Down goes before Up, so a press and release within one frame still make a full click.
    if (input_.GetMouseButtonDown(b)) Down(engine, ids[b], b, input_.mousePosition());
    if (input_.GetMouseButtonUp(b)) Up(engine, ids[b], input_.mousePosition(), false);
  }
}

Graphic* EventSystem::Raycast(const Engine& engine, Vec2 screenPoint) const {
  std::vector<Canvas*> canvases = Canvas::CanvasesInDrawOrder(engine);
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    if (!(*c)->raycastEnabled()) continue;
    // ContainsScreenPoint takes the screen point, while the clip test takes the point in canvas
    // units.
    Vec2 point = screenPoint / (*c)->scaleFactor();
    std::vector<Graphic*> graphics = (*c)->GraphicsInDrawOrder();
    for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
      Graphic* graphic = *g;
      if (!graphic->raycastTarget()) continue;
      GameObject* o = graphic->gameObject();
      if (!CanvasGroup::EffectiveBlocksRaycasts(o)) continue;
      RectTransform* rt = graphic->rectTransform();
      if (!rt || !rt->ContainsScreenPoint(screenPoint)) continue;
      if (auto clip = ScrollList::ClipRectOf(o); clip && !clip->Contains(point)) continue;
      // The first match from the top wins and blocks what lies beneath, even if neither it nor an
      // ancestor has a handler.
      return graphic;
    }
  }
  return nullptr;
}

bool EventSystem::IsPointerOverUI() const {
  const Engine* engine = Engine::Current();
  return engine && Raycast(*engine, input_.mousePosition());
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
  const Engine* engine = Engine::Current();
  if (!engine) return false;
  if (pointerId == Input::kRightMousePointerId || pointerId == Input::kMiddleMousePointerId) {
    int button = pointerId == Input::kRightMousePointerId ? 1 : 2;
    // The release is included so that the query still answers in the frame in which the button
    // goes up.
    return (input_.GetMouseButton(button) || input_.GetMouseButtonUp(button)) &&
           Raycast(*engine, input_.mousePosition());
  }
  const Touch* t = input_.FindTouch(pointerId);
  return t && Raycast(*engine, t->position);
}

void EventSystem::Down(Engine& engine, int pointerId, int button, Vec2 position) {
  Graphic* hit = Raycast(engine, position);
  GameObject* hitObject = hit ? hit->gameObject() : nullptr;
  GameObject* downTarget = FindHandler<IPointerDownHandler>(hitObject);
  GameObject* clickTarget = FindHandler<IPointerClickHandler>(hitObject);
  PointerEventData e{position, pointerId, button, {}, position};
  Ref<GameObject> dragTarget = RefOrNone(FindHandler<IDragHandler>(hitObject));
  bool caught = false;
  // OnCatch stands before the || so that each drag handler is asked, even after one has caught the
  // pointer.
  Send<IDragHandler>(dragTarget, [&](IDragHandler& h) { caught = h.OnCatch(e) || caught; });
  // A caught press belongs to the drag target alone, so its release clicks nothing.
  if (caught) downTarget = clickTarget = nullptr;
  PointerState s;
  s.pressed = RefOrNone(downTarget ? downTarget : clickTarget);
  s.clickTarget = RefOrNone(clickTarget);
  s.dragTarget = dragTarget;
  s.pressPosition = s.lastPosition = position;
  s.button = button;
  // Stored before OnPointerDown is sent, so that a handler that resets the event system clears
  // this entry too.
  pointers_[pointerId] = s;

  Send<IPointerDownHandler>(RefOrNone(downTarget), [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void EventSystem::Move(Engine&, int pointerId, Vec2 position, Vec2 delta) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  PointerState& s = it->second;
  PointerEventData e{position, pointerId, s.button, delta, s.pressPosition};
  // Distance is measured from the press position, so many small steps add up to a drag.
  if (!s.dragging && s.dragTarget && Vec2::Distance(position, s.pressPosition) >= kDragThreshold) {
    s.dragging = true;
    // Copied because a handler may erase the map entry behind s; s must not be used after the
    // first Send below.
    Ref<GameObject> dragTarget = s.dragTarget;
    // An object that is both pressed and dragged keeps its press and gets OnPointerUp at the
    // release; Up then withholds the click because dragging is set.
    if (s.pressed.get() != dragTarget.get()) {
      // The drag takes the pointer: the pressed element is released and gets no click.
      Ref<GameObject> pressed = s.pressed;
      s.pressed.reset();
      s.clickTarget.reset();
      Send<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    }
    Send<IDragHandler>(dragTarget, [&](IDragHandler& h) { h.OnBeginDrag(e); });
    // The first drag step carries the whole travel, so the dragged content follows the finger.
    e.delta = position - e.pressPosition;
  }
  it = pointers_.find(pointerId);  // a handler may have reset the event system
  if (it == pointers_.end()) return;
  it->second.lastPosition = position;
  // Also true in the step that began the drag: a press at x = 100 that passes the threshold at x =
  // 130 gets OnBeginDrag and then OnDrag with an x delta of 30 in one call.
  if (it->second.dragging) {
    Ref<GameObject> dragTarget = it->second.dragTarget;
    Send<IDragHandler>(dragTarget, [&](IDragHandler& h) { h.OnDrag(e); });
  }
}

void EventSystem::Up(Engine& engine, int pointerId, Vec2 position, bool canceled) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  // The state is copied and its entry erased before handlers run, so a reset from one of them
  // cannot invalidate it.
  PointerState s = it->second;
  pointers_.erase(it);
  PointerEventData e{position, pointerId, s.button, position - s.lastPosition, s.pressPosition};
  Send<IPointerUpHandler>(s.pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  if (!canceled && s.clickTarget && !s.dragging) {
    // Hit-tested anew, after OnPointerUp has run. Releasing over another graphic still clicks if
    // its nearest click handler is the object that was pressed.
    Graphic* hit = Raycast(engine, position);
    GameObject* releasedOn = FindHandler<IPointerClickHandler>(hit ? hit->gameObject() : nullptr);
    if (releasedOn && releasedOn == s.clickTarget.get())
      Send<IPointerClickHandler>(s.clickTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  }
  // A canceled pointer loses its click but still ends its drag, so the drag target is not left in
  // mid-drag.
  if (s.dragging) Send<IDragHandler>(s.dragTarget, [&](IDragHandler& h) { h.OnEndDrag(e); });
}

}  // namespace engine
