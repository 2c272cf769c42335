/*
 * Lets the base keep the entry, then casts it to a header, which gives null for other types.
 */
#include "metagame/store/CellCategrory.h"

#include "engine/ui/Text.h"

void CellCategrory::SetData(std::shared_ptr<DataStore> data) {
  CellListStore::SetData(data);
  _headerData = std::dynamic_pointer_cast<HeaderData>(data);
  if (_headerData && categoryText) categoryText->SetText(_headerData->category);
}
