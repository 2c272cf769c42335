#pragma once
#include <array>
#include <memory>

#include "engine/core/Ref.h"
#include "metagame/store/CellListStore.h"
#include "metagame/store/RowData.h"

class ItemStore;

// A row cell of the store list: three item slots, left to right.
class CellItemStore : public CellListStore {
  ENGINE_COMPONENT(CellItemStore)

 public:
  std::array<engine::Ref<ItemStore>, RowData::kPlaces> itemStore;  // set in the scene
  engine::PlayState<std::shared_ptr<RowData>> _rowData;

  // Shows and sets up the slot of each place that holds an item, hides the others.
  void SetData(std::shared_ptr<DataStore> data) override;
};
