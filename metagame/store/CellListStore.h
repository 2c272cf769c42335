#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "metagame/store/DataStore.h"

// The base of the store list's cells: remembers the entry it was last set up for. The cell shares the
// entry with the list, so an entry outlives a reload while a cell still shows it. Main thread only.
class CellListStore : public engine::Component {
  ENGINE_COMPONENT(CellListStore)

 public:
  engine::PlayState<std::shared_ptr<DataStore>> _data;

  // Stores data in _data; a derived cell also shows it.
  virtual void SetData(std::shared_ptr<DataStore> data);
};
