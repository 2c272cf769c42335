#pragma once
#include <string>

#include "gamedata/player/ProgressCommit.h"
#include "gamedata/tables/ItemConfigRecord.h"

class DataAPIController;

// Buying a store item for coins over the player data, one call per step of the purchase, made by the
// store's slot in the purchase's order: the owned list is saved before the balance is lowered, the
// task step and the equip follow. The object is the purchase's one commit: the item, the coins, the
// tasks and the skin are stored together when it goes, or not at all. On the live controller; with
// none every step does nothing and the checks answer false. Main thread only.
class PurchaseRules {
 public:
  explicit PurchaseRules(const ItemConfigRecord& item);

  // Whether the player owns the item.
  static bool Owns(const ItemConfigRecord& item);
  // Whether the balance pays the item's price (a balance equal to it does).
  static bool Affordable(const ItemConfigRecord& item);
  // The skin category of the item's type ("Ball", "Map", ...); empty for a type the table lacks.
  static std::string CategoryOf(const ItemConfigRecord& item);
  // Stores the item as the equipped skin of its category (saves).
  static void Equip(const ItemConfigRecord& item);

  // Adds the item to the owned list, in memory; true when it was not there yet (a purchase to report).
  bool AddToOwned();
  // Stores the owned list (saves).
  void SaveOwned();
  // Lowers the balance by the price (never below 0).
  void Pay();
  // Advances the items-obtained tasks by one in the plain form: cut back to the goal, no task dot.
  void AdvanceTasks();

 private:
  ProgressCommit commit_;
  DataAPIController* data_;
  ItemConfigRecord item_;
};
