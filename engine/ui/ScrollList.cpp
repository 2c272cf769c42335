/*
 * Shows a long vertical list with only the cells that overlap the viewport, reusing hidden ones
 * from pools kept per template. ReloadData measures the source's entries into the tops_ and
 * heights_ tables; Refresh then compares these with offset_ to recycle, request and place cells.
 * Scrolling, by call, drag or glide, goes through SetScrollOffset, which clamps and refreshes.
 * While refreshing_ is set, calls back into the list that would reload, clear or scroll it are
 * ignored. Drag handlers build up velocity_, and Update spends it after release.
 */
#include "engine/ui/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollListDataSource.h"

namespace engine {
namespace {

// Every list active and enabled, of any engine (tests run several, one after another).
std::vector<const ScrollList*>& Enabled() {
  static std::vector<const ScrollList*> lists;
  return lists;
}

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

// A source that is itself a component is also tracked by a weak reference, so dataSource() turns
// null once it is destroyed. Any other source is held as a bare pointer and must outlive its use
// here.
void ScrollList::SetDataSource(ScrollListDataSource* source) {
  source_ = source;
  sourceComponent_.reset();
  sourceIsComponent_ = false;
  if (auto* c = dynamic_cast<Component*>(source)) {
    std::weak_ptr<Component> weak = c->weak_from_this();
    if (!weak.expired()) {
      sourceComponent_ = Ref<Component>(weak);
      sourceIsComponent_ = true;
    }
  }
}

ScrollListDataSource* ScrollList::dataSource() const {
  if (sourceIsComponent_ && !sourceComponent_) return nullptr;
  return source_;
}

float ScrollList::ViewportHeight() const {
  const RectTransform* rt = gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
  return rt ? std::max(0.0f, rt->rect().height) : 0.0f;
}

// Spacing lies between entries only. Two entries of height 40 with spacing 10 get tops 0 and 50,
// so the content is 90 plus padding; in a viewport of 60 with no padding, the offset can reach 30.
float ScrollList::contentHeight() const {
  return tops_.empty() ? 0.0f : tops_.back() + heights_.back() + padding_;
}

float ScrollList::maxScrollOffset() const { return std::max(0.0f, contentHeight() - ViewportHeight()); }

float ScrollList::scrollPosition() const {
  float max = maxScrollOffset();
  return max > 0 ? offset_ / max : 0.0f;
}

void ScrollList::SetScrollPosition(float position) {
  SetScrollOffset(std::clamp(position, 0.0f, 1.0f) * maxScrollOffset());
}

void ScrollList::SetScrollOffset(float offset) {
  if (refreshing_) return;
  offset_ = std::clamp(offset, 0.0f, maxScrollOffset());
  Refresh();
}

void ScrollList::ReloadData(float scrollPosition) {
  if (refreshing_) return;
  velocity_ = 0;
  // Guarded as in Refresh: a cell's OnDisable may call back into the list while we walk shown_.
  refreshing_ = true;
  for (Shown& s : shown_) Recycle(s);
  refreshing_ = false;
  shown_.clear();
  tops_.clear();
  heights_.clear();
  padding_ = std::max(0.0f, bottomPadding_);
  if (ScrollListDataSource* source = dataSource()) {
    // Count and CellSize are outside code; the guard keeps them from starting another reload while
    // the tables are being filled.
    refreshing_ = true;
    int n = std::max(0, source->Count());
    float top = 0;
    for (int i = 0; i < n; ++i) {
      float h = std::max(0.0f, source->CellSize(i));
      tops_.push_back(top);
      heights_.push_back(h);
      top += h + spacing_;
    }
    refreshing_ = false;
  }
  // Must follow the measuring, because maxScrollOffset is derived from the new tables.
  offset_ = std::clamp(scrollPosition, 0.0f, 1.0f) * maxScrollOffset();
  Refresh();
}

void ScrollList::ClearAll() {
  if (refreshing_) return;
  velocity_ = 0;
  std::map<uint64_t, Made> cells;
  // The map is emptied before anything is destroyed, so a callback that reaches the list during
  // the loop cannot change what is being iterated.
  cells.swap(cells_);
  shown_.clear();
  pool_.clear();
  tops_.clear();
  heights_.clear();
  offset_ = 0;
  for (auto& [id, made] : cells)
    if (GameObject* cell = made.cell.get()) cell->engine().Destroy(cell);
}

GameObject* ScrollList::DequeueCell(const GameObject* cellTemplate) {
  if (!cellTemplate || !gameObject()) return nullptr;
  uint64_t key = cellTemplate->id();
  std::vector<Ref<GameObject>>& pooled = pool_[key];
  while (!pooled.empty()) {
    Ref<GameObject> ref = pooled.back();
    pooled.pop_back();
    GameObject* cell = ref.get();
    // A pooled cell may have been destroyed or moved to another parent since it was stored; such
    // entries are dropped and the search goes on.
    if (!cell || cell->destroyPending() || cell->parent() != gameObject()) continue;
    cell->SetActive(true);
    return cell;
  }
  GameObject* cell = engine().Instantiate(cellTemplate, gameObject());
  if (!cell->activeSelf()) cell->SetActive(true);
  // Remembers the template, so that Recycle can return the cell to the matching pool.
  cells_[cell->id()] = {cell->ref(), key};
  return cell;
}

GameObject* ScrollList::CellAt(int index) const {
  for (const Shown& s : shown_)
    if (s.index == index) return s.cell.get();
  return nullptr;
}

std::vector<std::pair<int, GameObject*>> ScrollList::visibleCells() const {
  std::vector<std::pair<int, GameObject*>> out;
  for (const Shown& s : shown_)
    if (GameObject* cell = s.cell.get()) out.push_back({s.index, cell});
  return out;
}

int ScrollList::pooledCount() const {
  int n = 0;
  for (const auto& [key, list] : pool_)
    for (const Ref<GameObject>& r : list)
      if (r && !r->destroyPending()) ++n;
  return n;
}

// Starts at the parent, so a list does not clip its own object. No value means no list clips the
// object; a rect of zero size means it is clipped away entirely.
std::optional<Rect> ScrollList::ClipRectOf(const GameObject* object) {
  std::optional<Rect> clip;
  for (const GameObject* o = object ? object->parent() : nullptr; o; o = o->parent()) {
    const ScrollList* list = o->GetComponent<ScrollList>();
    const RectTransform* rt = o->GetComponent<RectTransform>();
    if (!list || !rt || !list->isActiveAndEnabled()) continue;
    const Rect r = rt->WorldRect();
    clip = clip ? Intersect(r, *clip) : r;
  }
  return clip;
}

// Takes the lists ready-made, sparing a ScrollList lookup on each ancestor. It does not test
// whether they are enabled, so pass the result of ActiveLists.
std::optional<Rect> ScrollList::ClipRectOf(const GameObject* object,
                                           const std::vector<const ScrollList*>& lists) {
  std::optional<Rect> clip;
  if (lists.empty()) return clip;
  for (const GameObject* o = object ? object->parent() : nullptr; o; o = o->parent())
    for (const ScrollList* list : lists) {
      if (list->gameObject() != o) continue;
      const RectTransform* rt = o->GetComponent<RectTransform>();
      if (!rt) continue;
      const Rect r = rt->WorldRect();
      clip = clip ? Intersect(r, *clip) : r;
    }
  return clip;
}

std::vector<const ScrollList*> ScrollList::ActiveLists(const Engine& engine) {
  std::vector<const ScrollList*> out;
  for (const ScrollList* list : Enabled())
    if (&list->engine() == &engine && list->isActiveAndEnabled()) out.push_back(list);
  return out;
}

void ScrollList::OnEnable() { Enabled().push_back(this); }

void ScrollList::OnDisable() { std::erase(Enabled(), this); }

bool ScrollList::OnCatch(const PointerEventData&) {
  // Only a gliding list takes the touch; on a resting one the press goes through to the cell.
  if (velocity_ == 0 || dragging_) return false;
  velocity_ = 0;
  releasedThisFrame_ = false;
  return true;
}

void ScrollList::OnBeginDrag(const PointerEventData&) {
  dragging_ = true;
  velocity_ = 0;
  stillSeconds_ = 0;
}

void ScrollList::OnDrag(const PointerEventData& e) {
  // Moving the finger up brings later entries into view.
  SetScrollOffset(offset_ + e.delta.y);
  const float dt = engine().time().unscaledDeltaTime();
  if (dt > 0 && e.delta.y != 0) {
    // Smoothed over about a twentieth of a second, so one jerky frame does not set the fling.
    const float instant = e.delta.y / dt;
    // At a dt of 1/60 the weight is 1/3: from rest, 5 units of travel give an instant speed of 300
    // and a velocity of 100. From a dt of 0.05 upwards the instant speed replaces the old one.
    velocity_ += (instant - velocity_) * std::min(1.0f, dt * 20);
    movedThisFrame_ = true;
  }
}

void ScrollList::OnEndDrag(const PointerEventData&) {
  dragging_ = false;
  releasedThisFrame_ = true;
  // A finger that rested before lifting leaves the list where it is instead of flinging it.
  if (stillSeconds_ >= kHoldStillSeconds) velocity_ = 0;
}

void ScrollList::Update() {
  const float dt = engine().time().unscaledDeltaTime();
  if (dragging_) {
    // Counts the time since the drag last moved; OnEndDrag compares it with the hold limit.
    stillSeconds_ = movedThisFrame_ ? 0.0f : stillSeconds_ + dt;
    movedThisFrame_ = false;
    return;
  }
  movedThisFrame_ = false;
  // The first Update after a release does not glide, so the motion starts one frame later.
  if (releasedThisFrame_) {
    releasedThisFrame_ = false;
    return;
  }
  if (velocity_ == 0 || dt <= 0) return;
  // Raising the rate to dt makes the slowdown independent of frame rate: two half steps multiply
  // to the same factor as one whole step.
  velocity_ *= std::pow(kDecelerationRate, dt);
  if (std::fabs(velocity_) < kStopSpeed) {
    velocity_ = 0;
    return;
  }
  const float target = offset_ + velocity_ * dt;
  SetScrollOffset(target);
  if (offset_ != target) velocity_ = 0;  // reached an end
}

void ScrollList::OnDestroy() {
  std::erase(Enabled(), this);
  shown_.clear();
  pool_.clear();
  cells_.clear();
}

void ScrollList::Recycle(Shown& shown) {
  GameObject* cell = shown.cell.get();
  if (!cell || cell->destroyPending()) return;
  cell->SetActive(false);
  auto made = cells_.find(cell->id());
  // Template id 0 marks a cell the source supplied without DequeueCell. It is hidden but not
  // pooled, as no template could ask for it.
  uint64_t key = made != cells_.end() ? made->second.templateId : 0;
  if (key != 0) pool_[key].push_back(shown.cell);
}

void ScrollList::Place(GameObject* cell, int index) {
  RectTransform* rt = cell->GetComponent<RectTransform>();
  if (!rt) rt = cell->AddComponent<RectTransform>();
  // The list owns the vertical placement; the cell keeps its horizontal anchors, pivot and width.
  rt->SetAnchorMin({rt->anchorMin().x, 1});
  rt->SetAnchorMax({rt->anchorMax().x, 1});
  rt->SetPivot({rt->pivot().x, 1});
  // Anchor and pivot both sit at the top edge and y points up: with offset 30, an entry whose top
  // is 50 lands at -20, that is 20 below the viewport's top.
  rt->SetAnchoredPosition({rt->anchoredPosition().x, offset_ - tops_[index]});
  rt->SetSizeDelta({rt->sizeDelta().x, heights_[index]});
}

void ScrollList::Refresh() {
  if (!gameObject()) return;
  refreshing_ = true;
  float view = ViewportHeight();
  auto visible = [&](int i) {
    float top = tops_[i] - offset_;
    // Both comparisons are strict, so a cell that merely touches an edge is left out. With offset
    // 30, an entry from 0 to 40 still shows its last 10 units.
    return view > 0 && top < view && top + heights_[i] > 0;
  };
  // Recycle first, so the cells leaving the view serve the ones entering it.
  std::vector<Shown> kept;
  for (Shown& s : shown_) {
    if (!s.cell || s.cell->destroyPending()) continue;
    // The count test must come first, since visible() indexes the tables.
    if (s.index < count() && visible(s.index))
      kept.push_back(s);
    else
      Recycle(s);
  }
  shown_ = std::move(kept);

  ScrollListDataSource* source = dataSource();
  // Without a source no cells are requested, but those already shown are still placed below.
  for (int i = 0; i < count() && source; ++i) {
    if (!visible(i) || CellAt(i)) continue;
    GameObject* cell = source->CellForIndex(*this, i);
    source = dataSource();  // the callback may have destroyed its own component
    if (!cell) continue;
    if (cell->parent() != gameObject()) cell->SetParent(gameObject(), false);
    if (!cell->activeSelf()) cell->SetActive(true);
    // Registers a cell the source made itself, so that ClearAll destroys it too.
    if (!cells_.count(cell->id())) cells_[cell->id()] = {cell->ref(), 0};
    shown_.push_back({i, cell->ref()});
  }
  // New cells were appended after the kept ones; sorting restores index order, which visibleCells
  // hands on.
  std::sort(shown_.begin(), shown_.end(), [](const Shown& a, const Shown& b) { return a.index < b.index; });
  // Kept cells are placed again as well, because their position depends on the offset.
  for (const Shown& s : shown_)
    if (GameObject* cell = s.cell.get()) Place(cell, s.index);
  refreshing_ = false;
}

}  // namespace engine
