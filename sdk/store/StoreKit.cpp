#include "sdk/store/StoreKit.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/json/JsonDepth.h"
#include "engine/log/Log.h"
#include "engine/prefs/DataFolder.h"
#include "sdk/files/DataFile.h"
#include "sdk/services/ServicesSettings.h"

namespace sdk {

namespace {

constexpr size_t kLongestText = 200;

std::optional<ProductType> TypeOf(const std::string& name) {
  if (name == "consumable") return ProductType::Consumable;
  if (name == "non_consumable") return ProductType::NonConsumable;
  if (name == "subscription") return ProductType::Subscription;
  return std::nullopt;
}

bool IsShortText(const nlohmann::json& value) {
  return value.is_string() && !value.get<std::string>().empty() && value.get<std::string>().size() <= kLongestText;
}

}  // namespace

std::optional<std::vector<StoreProduct>> StoreKit::ParseCatalogue(const std::string& text, std::string& error) {
  const nlohmann::json doc = engine::JsonDepth::Parse(text);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("products") || !doc["products"].is_array()) {
    error = "the catalogue is not an object with a \"products\" list";
    return std::nullopt;
  }
  std::vector<StoreProduct> products;
  for (const nlohmann::json& entry : doc["products"]) {
    if (!entry.is_object() || !IsShortText(entry.value("name", nlohmann::json())) ||
        !IsShortText(entry.value("id", nlohmann::json())) || !entry.value("type", nlohmann::json()).is_string()) {
      error = "a product needs a name, an id and a type";
      return std::nullopt;
    }
    std::optional<ProductType> type = TypeOf(entry["type"].get<std::string>());
    if (!type) {
      error = "product \"" + entry["name"].get<std::string>() + "\" has an unknown type";
      return std::nullopt;
    }
    StoreProduct product{entry["name"].get<std::string>(), entry["id"].get<std::string>(), *type};
    for (const StoreProduct& earlier : products)
      if (earlier.name == product.name) {
        error = "product \"" + product.name + "\" is listed twice";
        return std::nullopt;
      }
    products.push_back(std::move(product));
  }
  return products;
}

std::string StoreKit::OwnedPath() { return engine::DataFolder::DefaultFolder() + "/" + kOwnedFile; }

void StoreKit::StartRuntime() {
  if (running_) return;
  running_ = true;
  engine::Log::Info("store: the simulated store kit runs");
}

void StoreKit::InitializePurchasing() {
  if (starting_ || initialized_) return;
  std::optional<std::string> text = catalogueText_ ? catalogueText_ : engine::Assets::LoadText(kCatalogueAsset);
  std::string error = "the catalogue is missing";
  std::optional<std::vector<StoreProduct>> products = text ? ParseCatalogue(*text, error) : std::nullopt;
  if (!products) {
    engine::Log::Error("store: cannot initialise: " + error);
    return;
  }
  if (settings_) {
    active_ = *settings_;
  } else {
    const nlohmann::json* section = ServicesSettings::Current().Section("store");
    active_ = section ? StoreSettings::FromJson(*section) : StoreSettings{};
  }
  std::set<std::string> owned;
  if (std::optional<std::string> saved = DataFile::Read(OwnedPath())) {
    const nlohmann::json doc = engine::JsonDepth::Parse(*saved);
    if (doc.is_object() && doc.contains("owned") && doc["owned"].is_array()) {
      for (const nlohmann::json& name : doc["owned"])
        if (name.is_string()) owned.insert(name.get<std::string>());
    } else {
      engine::Log::Error(std::string("store: ") + kOwnedFile + " does not parse; nothing counts as owned");
    }
  }
  starting_ = true;
  Queue(0, [this, products = std::move(*products), owned = std::move(owned)] {
    products_ = products;
    owned_ = owned;
    starting_ = false;
    initialized_ = true;
    initializeSucceeded.Invoke();
  });
}

const StoreProduct* StoreKit::Find(const std::string& name) const {
  for (const StoreProduct& product : products_)
    if (product.name == name) return &product;
  return nullptr;
}

bool StoreKit::IsProductOwned(const std::string& name) const {
  const StoreProduct* product = Find(name);
  return product && product->type != ProductType::Consumable && owned_.count(name) > 0;
}

void StoreKit::Purchase(const std::string& name) {
  const StoreProduct* product = Find(name);
  StoreProduct asked = product ? *product : StoreProduct{name, "", ProductType::Consumable, false};
  auto refuse = [this, &asked](const char* reason) {
    Queue(0, [this, asked, reason] { purchaseFailed.Invoke(asked, reason); });
  };
  if (!initialized_) return refuse(kNotInitialized);
  if (!product) return refuse(kUnknownProduct);
  for (const auto& [id, openName] : open_)
    if (openName == name) return refuse(kPending);
  if (IsProductOwned(name)) return refuse(kAlreadyOwned);

  const uint64_t transaction = ++lastTransaction_;
  open_.push_back({transaction, name});
  if (active_.outcome == StoreOutcome::NoAnswer) return;  // the transaction stays open for the run
  Queue(engine::Time::ToUs(active_.answerSeconds), [this, transaction] { Answer(transaction); });
}

void StoreKit::Answer(uint64_t transaction) {
  auto it = std::find_if(open_.begin(), open_.end(), [transaction](const auto& t) { return t.first == transaction; });
  if (it == open_.end()) return;  // already answered
  const std::string name = it->second;
  open_.erase(it);
  const StoreProduct* found = Find(name);
  if (!found) return;
  const StoreProduct product = *found;
  if (active_.outcome == StoreOutcome::Fail) {
    purchaseFailed.Invoke(product, active_.failureReason);
    return;
  }
  if (product.type != ProductType::Consumable) {
    owned_.insert(name);
    SaveOwned();
  }
  purchaseCompleted.Invoke(product);
}

void StoreKit::RestorePurchases() {
  if (!initialized_ || active_.outcome == StoreOutcome::Fail) {
    Queue(initialized_ ? engine::Time::ToUs(active_.answerSeconds) : 0, [this] { restoreFailed.Invoke(); });
    return;
  }
  if (active_.outcome == StoreOutcome::NoAnswer) return;
  Queue(engine::Time::ToUs(active_.answerSeconds), [this] { restoreCompleted.Invoke(); });
}

void StoreKit::SaveOwned() {
  nlohmann::json doc = {{"owned", nlohmann::json::array()}};
  for (const std::string& name : owned_) doc["owned"].push_back(name);
  std::string error;
  if (!DataFile::Replace(OwnedPath(), doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), error))
    engine::Log::Error(std::string("store: cannot write ") + kOwnedFile + ": " + error);
}

void StoreKit::Queue(int64_t delayUs, std::function<void()> event) {
  queue_.push_back({engine().time().realtimeUs() + delayUs, std::move(event)});
}

void StoreKit::Update() {
  const int64_t now = engine().time().realtimeUs();
  std::vector<Queued> due;
  std::vector<Queued> later;
  for (Queued& q : queue_) (q.dueUs <= now ? due : later).push_back(std::move(q));
  queue_ = std::move(later);
  for (const Queued& q : due) q.event();
}

}  // namespace sdk
