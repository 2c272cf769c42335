#pragma once

namespace engine {

class GameObject;
class ScrollList;

// What a ScrollList asks to show its entries. Called only from ReloadData, SetScrollPosition /
// SetScrollOffset and drags. CellForIndex returns the cell object for an entry, normally from
// list.DequeueCell(template), with its content set; the list places and sizes it. A callback may not
// call ReloadData, ClearAll or a scroll setter of the same list (those calls are ignored).
class ScrollListDataSource {
 public:
  virtual ~ScrollListDataSource() = default;
  virtual int Count() = 0;
  // The cell's height in canvas units.
  virtual float CellSize(int index) = 0;
  virtual GameObject* CellForIndex(ScrollList& list, int index) = 0;
};

}  // namespace engine
