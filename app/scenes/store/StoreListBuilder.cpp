#include "app/scenes/store/StoreListBuilder.h"

#include <string>

#include "app/scenes/ui/Palette.h"
#include "app/scenes/ui/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/AnimatedButton.h"
#include "metagame/store/CellCategrory.h"
#include "metagame/store/CellItemStore.h"
#include "metagame/store/ItemStore.h"
#include "metagame/store/ListController.h"
#include "metagame/store/StoreScreen.h"
#include "sdk/ads/AdNetwork.h"

namespace {

using engine::GameObject;

// One item slot: its card and picture, the marks over them, and the buy button with the price under.
ItemStore* Slot(const UiKit& kit, GameObject* row, int place) {
  GameObject* o = kit.Node(row, "Item" + std::to_string(place), UiKit::kCentre, {(place - 1) * 340.0f, 52},
                           {ItemStore::kSlotSize, ItemStore::kSlotSize});
  UiKit::Picture(o, "Hud Slot");
  auto* slot = o->AddComponent<ItemStore>();
  engine::Image* icon = UiKit::Picture(kit.Node(o, "Icon", UiKit::kCentre, {0, 0}, {200, 200}), "");
  icon->SetPreserveAspect(true);
  slot->icon = icon->ref<engine::Image>();
  GameObject* method = kit.Node(o, "Method", UiKit::kTop, {0, -20}, {200, 40});
  method->SetActive(false);
  slot->method.push_back(method->ref());

  // The lock dims the picture and keeps its "?" small in a corner, where the equipped mark goes.
  GameObject* lock = kit.Node(o, "Locked", UiKit::kCentre, {0, 0}, {256, 256});
  UiKit::Picture(lock, "Hud Slot", Palette::kLockShade);
  GameObject* glyph = kit.Node(lock, "Glyph", UiKit::kTopRight, {-28, -28}, {72, 72});
  UiKit::Picture(glyph, "Hud Round");
  kit.Label(glyph, "Mark", UiKit::kCentre, {0, 0}, {72, 72}, 44, "?", true, Palette::kSoft);
  slot->locked = lock->ref();
  GameObject* mark = kit.Node(o, "Equiped", UiKit::kTopRight, {-28, -28}, {72, 72});
  UiKit::Picture(mark, "Hud Green");
  kit.Label(mark, "Check", UiKit::kCentre, {0, 0}, {72, 72}, 44, "\u2714", true);
  slot->equipedImage = mark->ref();

  // Tapping an owned item equips it: the whole card is its button.
  GameObject* equip = kit.Node(o, "EquipButton", UiKit::kCentre, {0, 0}, {256, 256});
  UiKit::Picture(equip, "", Palette::kInvisible, true);
  slot->equipBtn = equip->AddComponent<engine::Button>()->ref<engine::Button>();

  // Tapping an item for sale buys it: the card and the price pill under it are one button, over the
  // equip button, so that a reused slot never equips what the player lacks.
  GameObject* buyArea = kit.Node(o, "BuyButton", UiKit::kCentre, {0, 0}, {256, 256});
  UiKit::Picture(buyArea, "", Palette::kInvisible, true);
  auto* buy = buyArea->AddComponent<AnimatedButton>();
  GameObject* pill = kit.Node(buyArea, "Pill", UiKit::kBottom, {0, -80}, {260, 84});
  UiKit::Picture(pill, "Hud Yellow", engine::Color::White(), true);
  UiKit::Picture(kit.Node(pill, "Coin", UiKit::kLeft, {34, 0}, {48, 48}), "Hud Coin");
  slot->button = buy->ref<AnimatedButton>();
  // The price is not on the buy button: the locked look shows "Locked" without the button.
  slot->price =
      kit.Label(o, "Price", UiKit::kBottom, {0, -80}, {200, 80}, 42, "", true)->ref<engine::Text>();
  return slot;
}

GameObject* RowTemplate(const UiKit& kit) {
  GameObject* t = kit.engine().CreateTemplate("RowCell");
  t->AddComponent<engine::RectTransform>()->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0},
                                                {0, ListController::kRowSize});
  auto* cell = t->AddComponent<CellItemStore>();
  for (int i = 0; i < RowData::kPlaces; ++i) cell->itemStore[i] = Slot(kit, t, i)->ref<ItemStore>();
  return t;
}

GameObject* HeaderTemplate(const UiKit& kit) {
  GameObject* t = kit.engine().CreateTemplate("HeaderCell");
  t->AddComponent<engine::RectTransform>()->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0},
                                                {0, ListController::kHeaderSize});
  auto* cell = t->AddComponent<CellCategrory>();
  engine::Text* title =
      kit.Label(t, "Category", UiKit::kLeft, {400, -6}, {760, 80}, 50, "", true, Palette::kAccent);
  title->SetAlignment(engine::Text::Alignment::MiddleLeft);
  cell->categoryText = title->ref<engine::Text>();
  return t;
}

}  // namespace

ListController* StoreListBuilder::Build(const UiKit& kit, GameObject* content, GameObject* root, StoreScreen* store) {
  // The item list fills the content; its cells are made from two templates.
  GameObject* view = kit.Stretched(content, "List");
  UiKit::Picture(view, "", Palette::kInvisible, true);
  auto* scroller = view->AddComponent<engine::ScrollList>();
  // The banner lies over the list's bottom: the last row scrolls up clear of it.
  scroller->SetBottomPadding(sdk::AdNetwork::kBannerHeight);
  auto* list = kit.engine().CreateObject("ListController", root)->AddComponent<ListController>();
  list->myScroller = scroller->ref<engine::ScrollList>();
  list->itemStoreTemplate = RowTemplate(kit)->ref();
  list->headerCellViewTemplate = HeaderTemplate(kit)->ref();
  list->store = store->ref<StoreScreen>();
  store->listController = list->ref<ListController>();
  return list;
}
