#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/PlayState.h"
#include "engine/ui/UiEvent.h"
#include "sdk/store/StoreProduct.h"
#include "sdk/store/StoreSettings.h"

namespace sdk {

// Our simulated store kit. Its catalogue is the asset kCatalogueAsset (or a text given to
// SetCatalogue): {"products": [{"name": ..., "id": ..., "type": "consumable" | "non_consumable" |
// "subscription"}, ...]}. Owned non-consumables and subscriptions are kept in kOwnedFile of the data
// folder, written before a purchase's success is reported. How purchases and restores end comes from
// StoreSettings (the services file's "store" section unless SetSettings was called). Every event is
// queued and delivered by this component's Update on the main thread, never inside the call that
// caused it; answers wait answerSeconds of real time. Each transaction is answered once: a success is
// never delivered twice. Main thread only.
class StoreKit : public engine::Component {
  ENGINE_COMPONENT(StoreKit)

 public:
  static constexpr const char* kCatalogueAsset = "store/products.json";
  static constexpr const char* kOwnedFile = "store_owned.json";
  // Failure texts of requests the store refuses by itself.
  static constexpr const char* kNotInitialized = "PurchasingUnavailable";
  static constexpr const char* kUnknownProduct = "ProductUnavailable";
  static constexpr const char* kPending = "ExistingPurchasePending";
  static constexpr const char* kAlreadyOwned = "DuplicateTransaction";

  // Settings, taken at the next InitializePurchasing.
  void SetSettings(StoreSettings settings) { settings_ = settings; }
  void SetCatalogue(std::string catalogueText) { catalogueText_ = std::move(catalogueText); }

  // The kit's runtime; starting it again does nothing.
  void StartRuntime();
  bool runtimeRunning() const { return running_; }

  // Reads the catalogue and the owned file; initializeSucceeded follows in a later frame. A catalogue
  // that is missing or does not parse is one error line and leaves the kit uninitialised (a later call
  // tries again). Nothing happens while a start is under way or once initialised.
  void InitializePurchasing();
  bool IsInitialized() const { return initialized_; }

  // The catalogue, in its order (empty until initialised).
  const std::vector<StoreProduct>& GetAllProducts() const { return products_; }
  // Whether a non-consumable or subscription of that name is owned (a consumable never is).
  bool IsProductOwned(const std::string& name) const;

  // Starts a transaction: purchaseCompleted or purchaseFailed follows, or nothing with NoAnswer. A
  // request while uninitialised, for a name not in the catalogue, for a product with a transaction
  // still open or for an owned non-consumable fails at once (in the next frame) with its own text.
  void Purchase(const std::string& name);
  // restoreCompleted (owned products are then readable through IsProductOwned) or restoreFailed,
  // or nothing with NoAnswer.
  void RestorePurchases();

  // --- events (listeners may call back into the kit)
  engine::PlayState<engine::UiEvent<>> initializeSucceeded;
  engine::PlayState<engine::UiEvent<const StoreProduct&>> purchaseCompleted;
  engine::PlayState<engine::UiEvent<const StoreProduct&, const std::string&>> purchaseFailed;
  engine::PlayState<engine::UiEvent<>> restoreCompleted;
  engine::PlayState<engine::UiEvent<>> restoreFailed;

  // Reads a catalogue text; none (with error) when it is not one.
  static std::optional<std::vector<StoreProduct>> ParseCatalogue(const std::string& text, std::string& error);
  // The owned file's path in the data folder.
  static std::string OwnedPath();

 protected:
  void Update() override;

 private:
  struct Queued {
    int64_t dueUs;
    std::function<void()> event;
  };
  void Queue(int64_t delayUs, std::function<void()> event);
  void Answer(uint64_t transaction);
  void SaveOwned();
  const StoreProduct* Find(const std::string& name) const;

  std::optional<StoreSettings> settings_;     // set in code; else read from the services file
  std::optional<std::string> catalogueText_;  // set in code; else the asset

  engine::PlayState<bool> running_;
  engine::PlayState<bool> starting_;
  engine::PlayState<bool> initialized_;
  engine::PlayState<StoreSettings> active_;
  engine::PlayState<std::vector<StoreProduct>> products_;
  engine::PlayState<std::set<std::string>> owned_;
  engine::PlayState<std::vector<Queued>> queue_;
  engine::PlayState<uint64_t> lastTransaction_;
  engine::PlayState<std::vector<std::pair<uint64_t, std::string>>> open_;  // transaction, product name
};

}  // namespace sdk
