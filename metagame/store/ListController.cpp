/*
 * Turns item records into the flat list of header and row entries that the scroll list displays.
 * Setup clears the old entries and cells, appends the sections in table order and then asks the
 * scroller to reload. The scroller in turn calls back for the count, the size and the cell of an
 * index, all answered from _data, so the entries must be complete before the reload.
 */
#include "metagame/store/ListController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/ScrollList.h"
#include "gamedata/player/DataAPIController.h"
#include "gamedata/tables/ConfigManager.h"
#include "metagame/store/CellListStore.h"
#include "metagame/store/HeaderData.h"
#include "metagame/store/RowData.h"

namespace {

struct Section {
  const char* filter;
  const char* header;
};
// The order here is the order on screen. SetupItemList also takes the entry at index 3 as the
// header for an unknown filter, so the spin section has to keep that place.
constexpr Section kSections[] = {{"Inventory", "Inventory"},
                                 {"Coin", "Buy with coin"},
                                 {"Reward", "Open with chest"},
                                 {"Spin", "Get by Spin"}};

// Ownership is settled first, so an owned item appears under "Inventory" alone. An unowned one
// fits exactly one of the other three sections, chosen by its method.
bool Passes(const ItemConfigRecord& row, const std::string& filter, bool owned) {
  if (filter == "Inventory") return owned;
  if (owned) return false;
  if (filter == "Coin") return row.Method() == "Coin";
  if (filter == "Reward") return row.Method() != "Coin" && row.Method() != "Spin";
  return row.Method() == "Spin";
}

}  // namespace

void ListController::Awake() {
  if (engine::ScrollList* list = myScroller.get()) list->SetDataSource(this);
}

void ListController::Start() {
  _data.clear();
  if (engine::ScrollList* list = myScroller.get()) list->ReloadData(0);
}

std::vector<ItemConfigRecord> ListController::RowsOfType(int type) {
  std::vector<ItemConfigRecord> rows;
  ConfigManager* tables = ConfigManager::Instance();
  // Without a loaded item table the result is empty, and a Setup with it leaves the list without
  // entries.
  if (!tables || !tables->itemConfig) return rows;
  for (const ItemConfigRecord& row : tables->itemConfig->GetAllRecord())
    if (row.Type() == type) rows.push_back(row);
  return rows;
}

void ListController::Setup(const std::vector<ItemConfigRecord>& items) {
  _data.clear();
  ClearShop();
  for (const Section& section : kSections) SetupItemList(items, section.filter);
  if (engine::ScrollList* list = myScroller.get()) list->ReloadData(0);
}

void ListController::SetupItemList(const std::vector<ItemConfigRecord>& items, const std::string& filter) {
  DataAPIController* data = DataAPIController::Instance();
  // With no player data the inventory counts as empty, so items are sorted as unowned.
  std::vector<int> owned = data ? data->GetInventory() : std::vector<int>{};
  // Points into items, which is enough for the length of this call; the rows below store copies
  // and do not depend on the caller's vector afterwards.
  std::vector<const ItemConfigRecord*> kept;
  for (const ItemConfigRecord& row : items)
    if (Passes(row, filter, std::find(owned.begin(), owned.end(), row.Id()) != owned.end()))
      kept.push_back(&row);
  if (kept.empty()) return;

  auto header = std::make_shared<HeaderData>();
  for (const Section& section : kSections)
    if (filter == section.filter) header->category = section.header;
  if (header->category.empty()) header->category = kSections[3].header;
  _data.push_back(header);
  // Seven kept items give k = 0, 3 and 6: two full rows, then one with a single item and two empty
  // places.
  for (size_t k = 0; k < kept.size(); k += RowData::kPlaces) {
    auto row = std::make_shared<RowData>();
    for (size_t i = 0; i < RowData::kPlaces && k + i < kept.size(); ++i) row->items[i] = *kept[k + i];
    _data.push_back(row);
  }
}

// Clears the cells but leaves _data untouched; Setup empties that itself.
void ListController::ClearShop() {
  if (engine::ScrollList* list = myScroller.get()) list->ClearAll();
}

int ListController::Count() { return static_cast<int>(_data.size()); }

// The entry's runtime type picks the height. The index is not checked, so it must lie between 0
// and Count() - 1.
float ListController::CellSize(int index) {
  return dynamic_cast<const HeaderData*>(_data[index].get()) ? kHeaderSize : kRowSize;
}

engine::GameObject* ListController::CellForIndex(engine::ScrollList& list, int index) {
  const std::shared_ptr<DataStore>& entry = _data[index];
  const bool header = dynamic_cast<const HeaderData*>(entry.get()) != nullptr;
  engine::GameObject* cell =
      list.DequeueCell(header ? headerCellViewTemplate.get() : itemStoreTemplate.get());
  if (!cell) return nullptr;
  cell->SetName(std::string(header ? "[Header] " : "[Row] ") + entry->TypeName());
  if (auto* view = cell->GetComponent<CellListStore>()) view->SetData(entry);
  return cell;
}
