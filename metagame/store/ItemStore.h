#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "gamedata/tables/ItemConfigRecord.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class AnimatedButton;
class StoreScreen;

// One item slot of a store row: the item's picture in one of four looks (equipped, owned, for sale,
// locked) with the two store actions, buying for coins and equipping an owned item. A slot is reused
// for other items as the list scrolls, so every look sets every part it shows. Main thread only.
class ItemStore : public engine::Component {
  ENGINE_COMPONENT(ItemStore)

 public:
  static constexpr float kSlotSize = 256;  // the slot's size in every look but for-sale
  static constexpr const char* kStorePath = "/UIManager/Canvas/UIGamePlay/Store";

  enum class Look { Equipped, Owned, ForSale, Locked };

  // --- set in the scene
  engine::Ref<engine::Text> price;                      // the price, or "Locked"
  std::vector<engine::Ref<engine::GameObject>> method;  // hidden by every set-up
  engine::Ref<AnimatedButton> button;                   // buy
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::GameObject> locked;
  engine::Ref<engine::GameObject> equipedImage;
  engine::Ref<engine::Button> equipBtn;
  // --- kept
  engine::PlayState<std::optional<ItemConfigRecord>> item;
  engine::Ref<StoreScreen> store;  // found at creation

  // Shows record: its picture, then the look for what the player owns and has equipped.
  void Setup(const ItemConfigRecord& record);
  // The buy button: buys the item when it is not owned.
  void ButtonInteract();
  // Pays the price and grants the item in one commit, reports it, equips it and rebuilds the list.
  // Not enough coins: the toast "Not Enough Coin" and nothing else. An item already owned: nothing.
  void Buy();
  // Stores the item as its category's skin, re-skins the pieces of that category on the board and
  // rebuilds the list. Nothing for an item the player does not own.
  void Equip();
  // The look the slot shows (after Setup).
  Look look() const { return look_; }

  // Re-skins the pieces on the board that show a category's skin, found by their tags.
  static void ReskinBoard(engine::Engine& engine, const std::string& category);

 protected:
  // Binds the two buttons and finds the store.
  void Awake() override;

 private:
  bool Owned() const;
  // Shows the store's list of this item type afresh, so every slot shows its new look.
  void Rebuild(int type) const;
  static void SetSize(engine::GameObject* o, float size);

  engine::PlayState<Look> look_;
};
