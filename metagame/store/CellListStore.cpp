/*
 * Moves the shared pointer into the cell, replacing the previous entry.
 */
#include "metagame/store/CellListStore.h"

#include <utility>

void CellListStore::SetData(std::shared_ptr<DataStore> data) { _data = std::move(data); }
