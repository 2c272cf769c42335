/*
 * Fills one store slot from an item record and carries out its two actions, buying and equipping.
 * Setup keeps the record and derives a single look from the stored skin, the ownership check and
 * the record's method, then switches the slot's parts to match. A completed purchase runs from Buy
 * into Equip, and both finish by rebuilding the list, which sets slots up again from the changed
 * player data. Until Setup has run there is no record, and both actions return without effect.
 */
#include "metagame/store/ItemStore.h"

#include <type_traits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/analytics/GameEventTracker.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/widgets/AnimatedButton.h"
#include "foundation/widgets/ToastUIScript.h"
#include "gamedata/player/DataAPIController.h"
#include "gamedata/rules/PurchaseRules.h"
#include "gameplay/entities/Enemy.h"
#include "gameplay/entities/Player.h"
#include "gameplay/skins/Hole.h"
#include "gameplay/skins/Obstacle.h"
#include "gameplay/skins/SpriteLibControl.h"
#include "gameplay/skins/Theme.h"
#include "metagame/store/ListController.h"
#include "metagame/store/StoreScreen.h"

using engine::GameObject;

void ItemStore::Awake() {
  // The listeners hold a Ref and resolve it at click time, so a click that arrives after the slot
  // is gone does nothing.
  engine::Ref<ItemStore> self = ref<ItemStore>();
  if (AnimatedButton* buy = button.get())
    buy->onClick().AddListener([self] {
      if (ItemStore* slot = self.get()) slot->ButtonInteract();
    });
  if (engine::Button* equip = equipBtn.get())
    equip->onClick().AddListener([self] {
      if (ItemStore* slot = self.get()) slot->Equip();
    });
  // The fixed scene path is tried first, then the slot's parents. If neither yields a StoreScreen,
  // store is left as it was, and the later steps that need the screen are skipped when it resolves
  // to null.
  GameObject* screen = engine().Find(kStorePath);
  StoreScreen* found = screen ? screen->GetComponent<StoreScreen>() : nullptr;
  // A store built elsewhere (a test's, a preview's) still holds its own slots.
  if (!found) found = gameObject()->GetComponentInParent<StoreScreen>();
  if (found) store = found->ref<StoreScreen>();
}

// False before the first Setup: the missing record is tested before the ownership rule reads it.
bool ItemStore::Owned() const { return item && PurchaseRules::Owns(*item); }

void ItemStore::SetSize(GameObject* o, float size) {
  if (auto* rt = o->GetComponent<engine::RectTransform>()) rt->SetSizeDelta({size, size});
}

void ItemStore::Setup(const ItemConfigRecord& record) {
  item = record;
  if (engine::Image* picture = icon.get()) {
    SpriteLibControl* library = SpriteLibControl::Instance();
    const engine::Sprite* sprite = library ? library->GetSpriteByName(record.Name()) : nullptr;
    picture->SetSprite(sprite ? sprite->name : "");
  }
  for (const engine::Ref<GameObject>& o : method)
    if (GameObject* shown = o.get()) shown->SetActive(false);

  DataAPIController* data = DataAPIController::Instance();
  const std::optional<std::string> equipped =
      data ? data->GetSkin(PurchaseRules::CategoryOf(record)) : std::nullopt;
  // Equipped is tested before owned, because an equipped item that is also owned would otherwise
  // lose its mark. For an item that is neither, the method decides: "Coin" gives ForSale, while
  // "Spin" gives Locked.
  if (equipped && *equipped == record.Name())
    look_ = Look::Equipped;
  else if (Owned())
    look_ = Look::Owned;
  else
    look_ = record.Method() == "Coin" ? Look::ForSale : Look::Locked;

  const bool owned = look_ == Look::Equipped || look_ == Look::Owned;
  // Accepts Refs to objects and to components alike. The branch is chosen at compile time, and a
  // component is switched through the object that carries it; an unset part is skipped.
  auto show = [](const auto& ref, bool on) {
    if (auto* part = ref.get()) {
      if constexpr (std::is_same_v<std::decay_t<decltype(*part)>, GameObject>)
        part->SetActive(on);
      else
        part->gameObject()->SetActive(on);
    }
  };
  if (look_ != Look::ForSale) SetSize(gameObject(), kSlotSize);
  // A slot reused from an owned item must not offer equipping what the player lacks.
  show(equipBtn, owned);
  show(equipedImage, look_ == Look::Equipped);
  show(locked, look_ == Look::Locked);
  show(button, look_ == Look::ForSale);
  if (AnimatedButton* buy = button.get())
    buy->interactable = look_ != Look::Equipped && look_ != Look::Locked;
  show(price, !owned);
  if (engine::Text* label = price.get())
    if (!owned) label->SetText(look_ == Look::ForSale ? std::to_string(record.Price()) : "Locked");
}

void ItemStore::ButtonInteract() {
  if (!Owned()) Buy();
}

void ItemStore::Buy() {
  if (!DataAPIController::Instance() || !item || Owned()) return;
  // A copy, because the rebuild inside Equip can set this slot up with another record before the
  // type is read again at the end.
  const ItemConfigRecord bought = *item;
  if (!PurchaseRules::Affordable(bought)) {
    ToastUIScript::ShowToast("Not Enough Coin");
    return;
  }
  // The item, the coins, the task step and the skin are stored together or not at all.
  PurchaseRules purchase(bought);
  if (purchase.AddToOwned()) GameEventTracker::LogStoreBuyItem(bought.Id());
  purchase.SaveOwned();
  if (engine::Text* label = price.get()) label->gameObject()->SetActive(false);
  if (GameObject* mark = equipedImage.get()) mark->SetActive(true);
  // Has to come before SetGold, which reads the stored balance as the target of its count; the
  // other way round the label would count to the old balance.
  purchase.Pay();
  if (StoreScreen* screen = store.get()) screen->SetGold();
  purchase.AdvanceTasks();
  ToastUIScript::ShowToast("-" + std::to_string(bought.Price()));
  // Works only after AddToOwned, since Equip returns early for an item that is not owned.
  Equip();
  Rebuild(bought.Type());
}

void ItemStore::Equip() {
  if (!DataAPIController::Instance() || !item || !Owned()) return;
  const ItemConfigRecord chosen = *item;
  GameEventTracker::LogStoreSellectItem(chosen.Id());
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneHit(SoundFX::ButtonClick);
  // The choice is stored before the board is refreshed, because SetSkin is handed no skin and the
  // pieces must look it up themselves.
  PurchaseRules::Equip(chosen);
  ReskinBoard(engine(), PurchaseRules::CategoryOf(chosen));
  if (GameObject* mark = equipedImage.get()) mark->SetActive(true);
  if (AnimatedButton* buy = button.get()) buy->interactable = false;
  Rebuild(chosen.Type());
}

void ItemStore::Rebuild(int type) const {
  StoreScreen* screen = store.get();
  if (ListController* list = screen ? screen->listController.get() : nullptr)
    list->Setup(ListController::RowsOfType(type));
}

// "Ball" covers two tags, so player and enemy pieces are both refreshed. A tagged object without
// the expected component is skipped, and a category outside the four changes nothing.
void ItemStore::ReskinBoard(engine::Engine& engine, const std::string& category) {
  using OstrevStudio::Scripts::Entities::Enemy;
  using OstrevStudio::Scripts::Entities::Player;
  if (category == "Ball") {
    for (GameObject* o : engine.FindWithTag("Player"))
      if (auto* player = o->GetComponent<Player>()) player->SetSkin();
    for (GameObject* o : engine.FindWithTag("Enemy"))
      if (auto* enemy = o->GetComponent<Enemy>()) enemy->SetSkin();
  } else if (category == "Map") {
    for (GameObject* o : engine.FindWithTag("Map"))
      if (auto* theme = o->GetComponent<Theme>()) theme->SetSkin();
  } else if (category == "Obstacle") {
    for (GameObject* o : engine.FindWithTag("Obstacle"))
      if (auto* obstacle = o->GetComponent<Obstacle>()) obstacle->SetSkin();
  } else if (category == "Hole") {
    for (GameObject* o : engine.FindWithTag("Hole"))
      if (auto* hole = o->GetComponent<Hole>()) hole->SetSkin();
  }
}
