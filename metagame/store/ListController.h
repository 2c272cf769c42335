#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ScrollListDataSource.h"
#include "gamedata/tables/ItemConfigRecord.h"
#include "metagame/store/DataStore.h"

namespace engine {
class GameObject;
class ScrollList;
}  // namespace engine
class StoreScreen;

// The data source of the store's item list: up to four sections ("Inventory", "Buy with coin",
// "Open with chest", "Get by Spin"), each a header and rows of three items; an empty section is left
// out. Each Setup rebuilds the entries from the player document and drops every cell. Main thread only.
class ListController : public engine::Component, public engine::ScrollListDataSource {
  ENGINE_COMPONENT(ListController)

 public:
  static constexpr float kHeaderSize = 90;
  static constexpr float kRowSize = 400;

  // --- set in the scene
  engine::Ref<engine::ScrollList> myScroller;
  engine::Ref<engine::GameObject> itemStoreTemplate;       // a CellItemStore
  engine::Ref<engine::GameObject> headerCellViewTemplate;  // a CellCategrory
  engine::Ref<StoreScreen> store;
  // --- kept
  engine::PlayState<std::vector<std::shared_ptr<DataStore>>> _data;

  // The item-table rows of one item type, in table order.
  static std::vector<ItemConfigRecord> RowsOfType(int type);

  // Replaces the entries with the four sections of items (kept in their order within a section),
  // drops every cell and shows the list from the top.
  void Setup(const std::vector<ItemConfigRecord>& items);
  // Appends one section: the rows of items that pass filter ("Inventory": owned; "Coin": unowned and
  // sold for coins; "Reward": unowned, neither "Coin" nor "Spin"; any other: unowned "Spin" items) as a
  // header and rows of three. Nothing when no row passes.
  void SetupItemList(const std::vector<ItemConfigRecord>& items, const std::string& filter);
  // Drops every cell, shown and recycled.
  void ClearShop();

  // --- the list's data source
  int Count() override;
  // kHeaderSize for a header, kRowSize for a row.
  float CellSize(int index) override;
  // A header or row cell ("[Header] HeaderData", "[Row] RowData") set up with the entry.
  engine::GameObject* CellForIndex(engine::ScrollList& list, int index) override;

 protected:
  // Becomes myScroller's data source.
  void Awake() override;
  // Shows the list empty.
  void Start() override;
};
