#pragma once
#include <string>

namespace sdk {

// The three kinds of product the store kit sells.
enum class ProductType { Consumable, NonConsumable, Subscription };

// A product of the store kit's catalogue, addressed by its name.
struct StoreProduct {
  std::string name;     // how the game asks for it
  std::string storeId;  // the identifier the store knows it by
  ProductType type = ProductType::Consumable;
  bool inCatalogue = true;  // false for a name asked for that the catalogue does not hold

  // "Consumable", "NonConsumable" or "Subscription".
  static const char* TypeName(ProductType type);
};

}  // namespace sdk
