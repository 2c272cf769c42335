#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Engine;
class GameObject;
class ScrollListDataSource;

// A vertical, virtualised scrolling list on an object with a RectTransform (the viewport). Entries
// are stacked from the top, each as tall as the data source says, spacing apart. Only the cells of
// entries that overlap the viewport exist as active children of the list's object: they are placed
// with anchors stretched across the top, pivot at the top, and their height set. A cell that scrolls
// out is deactivated and kept in a pool for its template; DequeueCell hands it out again before
// instantiating a new one. Cells are clipped to the viewport for hit tests; ClipRectOf tells the
// renderer where to clip.
//
// Scroll position: 0 shows the top, 1 the bottom (the content taller than the viewport); a content
// no taller than the viewport does not scroll. Dragging a pointer scrolls it; released while moving, it
// glides on from the frame after the release, slowing by kDecelerationRate per second of real time,
// and stops at either end, when slow, at a new drag, a reload or a clear. A touch that goes down on a
// gliding list stops it and presses nothing (a cell's button under it is not clicked). A finger held
// still for kHoldStillSeconds before the release leaves it still.
class ScrollList : public Component, public IDragHandler {
  ENGINE_COMPONENT(ScrollList)

 public:
  static constexpr float kDecelerationRate = 0.135f;  // the speed kept after one second of gliding
  static constexpr float kStopSpeed = 20;             // canvas units per second
  static constexpr float kHoldStillSeconds = 0.1f;

  // Not owned; when it is also a component, the list forgets it once that component is destroyed.
  void SetDataSource(ScrollListDataSource* source);
  ScrollListDataSource* dataSource() const;

  // The gap between entries; takes effect at the next ReloadData.
  float spacing() const { return spacing_; }
  void SetSpacing(float spacing) { spacing_ = spacing; }
  // Room left under the last entry, so that it can scroll clear of whatever lies over the viewport's
  // bottom; takes effect at the next ReloadData. An empty list has no content, padding included.
  float bottomPadding() const { return bottomPadding_; }
  void SetBottomPadding(float padding) { bottomPadding_ = padding; }

  // Asks the data source for the count and sizes again, returns every cell to the pools and shows
  // the cells at the scroll position (clamped to [0, 1]). ReloadData, ClearAll and SetScrollOffset do
  // nothing when called from inside the list's own work (a data source callback, a cell's hooks).
  void ReloadData(float scrollPosition = 0);
  // Destroys every cell, shown and pooled, and forgets the entries: the list is empty until the next
  // ReloadData.
  void ClearAll();
  // A pooled instance of this template (activated, under the list), or a new instance of it.
  // Only for the data source's CellForIndex.
  GameObject* DequeueCell(const GameObject* cellTemplate);

  float scrollPosition() const;
  void SetScrollPosition(float position);
  // The scroll offset in canvas units from the top, 0 .. maxScrollOffset().
  float scrollOffset() const { return offset_; }
  void SetScrollOffset(float offset);
  float maxScrollOffset() const;
  float contentHeight() const;
  int count() const { return static_cast<int>(tops_.size()); }

  // The shown cell of this entry, or nullptr.
  GameObject* CellAt(int index) const;
  // The shown cells by entry index, in index order.
  std::vector<std::pair<int, GameObject*>> visibleCells() const;
  int pooledCount() const;

  // The intersection of the viewports of every ScrollList above this object (in canvas units), or
  // none when no list holds it.
  static std::optional<Rect> ClipRectOf(const GameObject* object);
  // The same, among the given lists only (the renderer's active ones), without looking components up.
  static std::optional<Rect> ClipRectOf(const GameObject* object,
                                        const std::vector<const ScrollList*>& lists);
  // The lists of this engine that are active and enabled, in no set order.
  static std::vector<const ScrollList*> ActiveLists(const Engine& engine);

  // Canvas units per second, positive toward later entries; 0 while still.
  float velocity() const { return velocity_; }

  bool OnCatch(const PointerEventData& e) override;
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;

 protected:
  // The glide.
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Shown {
    int index;
    Ref<GameObject> cell;
  };
  float ViewportHeight() const;
  // Recycles the cells that left the viewport and asks for the ones that entered it.
  void Refresh();
  void Recycle(Shown& shown);
  void Place(GameObject* cell, int index);

  struct Made {
    Ref<GameObject> cell;
    uint64_t templateId;  // 0 for a cell the data source made itself
  };

  float spacing_ = 0;
  float bottomPadding_ = 0;
  // A copy has the settings only: no data source, no cells.
  PlayState<ScrollListDataSource*> source_;
  PlayState<Ref<Component>> sourceComponent_;
  PlayState<bool> sourceIsComponent_;
  PlayState<float> offset_;
  PlayState<std::vector<float>> tops_;  // each entry's top, from the content's top
  PlayState<std::vector<float>> heights_;
  PlayState<float> padding_;  // bottomPadding_ as of the last ReloadData
  PlayState<std::vector<Shown>> shown_;
  PlayState<std::map<uint64_t, std::vector<Ref<GameObject>>>> pool_;  // by template id
  PlayState<std::map<uint64_t, Made>> cells_;                          // by cell id: every cell shown or pooled
  PlayState<bool> refreshing_;
  // Drag and glide.
  PlayState<float> velocity_;
  PlayState<bool> dragging_;
  PlayState<bool> movedThisFrame_;
  PlayState<bool> releasedThisFrame_;
  PlayState<float> stillSeconds_;  // while dragging, since the finger last moved
};

}  // namespace engine
