/*
 * Casts the entry to a row and matches each of its places to the slot with the same index.
 */
#include "metagame/store/CellItemStore.h"

#include "engine/core/GameObject.h"
#include "metagame/store/ItemStore.h"

void CellItemStore::SetData(std::shared_ptr<DataStore> data) {
  CellListStore::SetData(data);
  _rowData = std::dynamic_pointer_cast<RowData>(data);
  for (int i = 0; i < RowData::kPlaces; ++i) {
    ItemStore* slot = itemStore[i].get();
    if (!slot) continue;
    // An entry that is not a row leaves each place empty, so a reused cell hides its old items.
    const bool filled = _rowData && _rowData->items[i].has_value();
    slot->gameObject()->SetActive(filled);
    if (filled) slot->Setup(*_rowData->items[i]);
  }
}
