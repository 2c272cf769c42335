/*
 * Turns a product type into its fixed English name; a value outside the enum reads as
 * "Consumable".
 */
#include "sdk/store/StoreProduct.h"

namespace sdk {

const char* StoreProduct::TypeName(ProductType type) {
  switch (type) {
    case ProductType::NonConsumable:
      return "NonConsumable";
    case ProductType::Subscription:
      return "Subscription";
    case ProductType::Consumable:
      break;
  }
  return "Consumable";
}

}  // namespace sdk
