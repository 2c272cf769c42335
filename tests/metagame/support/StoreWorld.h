/*
 * Builds a complete store scene in code so that tests can work the real screen, list and toast
 * components frame by frame. The constructor loads the player data, makes the objects parents
 * first, connects the references by hand while the screen is inactive, and then activates it and
 * runs one frame. After that a test moves time with Steps, sets the balance with SetGold and reads
 * the outcome through Shown and Slot. Both readers go through the cells the scroll list has in
 * view, so an item that is scrolled out does not exist for them.
 */
#pragma once
// The item store built in code on a small item table: the screen with its tab buttons, the list in a
// 1080 x 1000 viewport with row and header templates of three full slots, a toast to read, the sprite
// library of the skins, and the player document in a temp folder.
#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/AnimatedButton.h"
#include "foundation/widgets/ToastUIScript.h"
#include "gamedata/player/DataAPIController.h"
#include "gamedata/support/PlayerWorld.h"
#include "gameplay/skins/SpriteLibControl.h"
#include "metagame/store/CellCategrory.h"
#include "metagame/store/CellItemStore.h"
#include "metagame/store/GroupSelectButton.h"
#include "metagame/store/ItemStore.h"
#include "metagame/store/ListController.h"
#include "metagame/store/RowData.h"
#include "metagame/store/StoreScreen.h"

namespace store_test {

// Owned at the first run (ids 1, 10, 17, 24): Ball 0, Obstacle 0, Hole 0, Map 0.
inline player_test::TableTexts StoreTables() {
  player_test::TableTexts texts;
  // Tab-separated, one item per line, with the type column pointing at the ids of the itemType
  // table below. The counts give both full and partly filled rows at three places a row: six balls
  // fill two rows exactly, while the eight obstacles (ids 10 to 16 and 40) need 3 + 3 + 2. Adding
  // or removing an item shifts the rows that tests compare as text.
  texts.item =
      "id\tname\tprice\ttype\tmethod\n"
      "1\tBall 0\t0\t1\tCoin\n"
      "2\tBall 1\t300\t1\tCoin\n"
      "3\tBall 2\t500\t1\tCoin\n"
      "4\tBall 3\t800\t1\tCoin\n"
      "5\tBall 4\t0\t1\tSpin\n"
      "6\tBall 5\t0\t1\tBox 3\n"
      "10\tObstacle 0\t0\t4\tCoin\n"
      "11\tObstacle 1\t0\t4\tSpin\n"
      "12\tObstacle 2\t0\t4\tSpin\n"
      "13\tObstacle 3\t0\t4\tSpin\n"
      "14\tObstacle 4\t0\t4\tSpin\n"
      "15\tObstacle 5\t0\t4\tSpin\n"
      "16\tObstacle 6\t0\t4\tSpin\n"
      "17\tHole 0\t0\t5\tCoin\n"
      "18\tHole 1\t0\t5\tBox 2\n"
      "19\tHole 2\t0\t5\tPuzzle\n"
      "20\tHole 3\t250\t5\tCoin\n"
      "24\tMap 0\t0\t3\tCoin\n"
      "25\tMap 1\t400\t3\tCoin\n"
      "40\tObstacle 7\t0\t4\tSpin\n";
  // Trail is a type without a single item in the table above, which covers a category with nothing
  // to list.
  texts.itemType = "id\ttype\n1\tBall\n2\tTrail\n3\tMap\n4\tObstacle\n5\tHole\n";
  return texts;
}

class StoreWorld {
 public:
  explicit StoreWorld(const std::string& folder) : world(folder, StoreTables()) {
    // The player data is loaded before any store object is made, so the components find it in
    // place when they start.
    world.api->InitData();
    engine::Engine& e = world.eng;
    library = e.CreateObject("Sprites")->AddComponent<SpriteLibControl>();
    library->AddSpritesFromFile("sprites/skins.json");

    engine::GameObject* toastObject = e.CreateObject("Toast");
    // Kept inactive until its holder and text are connected, so the toast does not become active
    // with empty references.
    toastObject->SetActive(false);
    auto* toast = toastObject->AddComponent<ToastUIScript>();
    engine::GameObject* holder = e.CreateObject("Holder", toastObject);
    toast->goHolder = holder->ref();
    toastText = e.CreateObject("Text", holder)->AddComponent<engine::Text>();
    toast->txtContent = toastText->ref<engine::Text>();
    toastObject->SetActive(true);

    engine::GameObject* canvas = e.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    root = e.CreateObject("Store", canvas);
    root->SetActive(false);
    // Anchors from corner to corner with no size of its own stretch the screen over the whole
    // canvas.
    root->AddComponent<engine::RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    store = root->AddComponent<StoreScreen>();
    store->gold = Label(root, "Gold", "0");
    store->spinPrice = Label(root, "SpinPrice", "");
    for (int i = 0; i < 6; ++i)
      store->menuBtn[i] =
          Node(root, "Tab" + std::to_string(i))->AddComponent<AnimatedButton>()->ref<AnimatedButton>();
    // Tests address the panels by this order: 0 is the wheel, 1 the slot machine, 2 the prize
    // machine, which the screen knows as slotMachine2. They are left active here, unlike the
    // reward offer below.
    for (const char* name : {"Wheel", "SlotMachine", "PrizeMachine"}) panels.push_back(Node(root, name));
    store->wheelPanel = panels[0]->ref();
    store->slotMachine = panels[1]->ref();
    store->slotMachine2 = panels[2]->ref();
    engine::GameObject* offer = Node(root, "Reward");
    offer->AddComponent<AnimatedButton>();
    offer->SetActive(false);
    store->reward = offer->ref();
    store->rewardName = Label(offer, "Amount", "");
    store->addCoinBtn = Node(root, "AddCoin")->AddComponent<AnimatedButton>()->ref<AnimatedButton>();
    auto* group = e.CreateObject("Group", root)->AddComponent<GroupSelectButton>();
    group->normal = "Normal";
    group->Select = "Selected";
    // The group's order is not the tab order: its index 0 is Tab1, index 1 is Tab3 and index 4 is
    // Tab0. Tab2 is not in the group and therefore gets no Image in the loop below.
    group->buttons = {store->menuBtn[1], store->menuBtn[3], store->menuBtn[4], store->menuBtn[5],
                      store->menuBtn[0]};
    for (auto& b : group->buttons) b->gameObject()->AddComponent<engine::Image>();
    store->groupSelect = group->ref<GroupSelectButton>();

    engine::GameObject* view = e.CreateObject("List", root);
    // With a header of 90 and rows of 400, one header and two rows take 890 of the 1000 before any
    // spacing, so only part of a third row can show. Changing any of these heights changes which
    // cells Shown reports.
    view->AddComponent<engine::RectTransform>()->SetSizeDelta({1080, 1000});
    view->AddComponent<engine::Image>();
    scroller = view->AddComponent<engine::ScrollList>();
    list = e.CreateObject("ListController", root)->AddComponent<ListController>();
    list->myScroller = scroller->ref<engine::ScrollList>();
    list->itemStoreTemplate = RowTemplate()->ref();
    list->headerCellViewTemplate = HeaderTemplate()->ref();
    list->store = store->ref<StoreScreen>();
    store->listController = list->ref<ListController>();
    // Must stay after the last reference is set: from here on the screen, the group and the list
    // are active and may use one another.
    root->SetActive(true);
    Steps(1);
  }

  void Steps(int frames) {
    // A step is 10000 microseconds, so 100 steps make one second.
    for (int i = 0; i < frames; ++i) world.eng.Step(10000);
  }
  DataAPIController& api() { return *world.api; }
  // Works by the difference, so it may add a negative amount: with 300 in hand, SetGold(50) adds
  // -250.
  void SetGold(int gold) { api().AddGold(gold - api().GetGold()); }

  // The list as shown: "H:<title>" per header, "R:<name>,<name>,-" per row (a hidden slot as "-"),
  // for the cells in view.
  std::string Shown() const {
    std::string out;
    for (auto& [index, cell] : scroller->visibleCells()) {
      if (!out.empty()) out += " | ";
      // A cell without the header component is taken to be a row without a further check, so a
      // third kind of cell would need its own branch here.
      if (auto* header = cell->GetComponent<CellCategrory>()) {
        out += "H:" + header->categoryText->text();
        continue;
      }
      out += "R:";
      auto* row = cell->GetComponent<CellItemStore>();
      for (int i = 0; i < RowData::kPlaces; ++i) {
        ItemStore* slot = row->itemStore[i].get();
        // The item is read only for an active slot, because a hidden one need not have any. A last
        // row with two obstacles reads "R:Obstacle 6,Obstacle 7,-".
        out += (i ? "," : "") + (slot->gameObject()->activeSelf() ? slot->item->Name() : std::string("-"));
      }
    }
    return out;
  }
  // The shown slot of the named item.
  ItemStore* Slot(const std::string& name) const {
    // Headers drop out because they have no row component, and hidden slots are passed over even
    // if they still refer to an item. The result is null when the item is not in view, so a test
    // has to scroll to it first.
    for (auto& [index, cell] : scroller->visibleCells())
      if (auto* row = cell->GetComponent<CellItemStore>())
        for (auto& ref : row->itemStore)
          if (ref->gameObject()->activeSelf() && ref->item && ref->item->Name() == name) return ref.get();
    return nullptr;
  }

  // Declared before the pointers and so destroyed after them. They own nothing: the objects belong
  // to the engine in here.
  player_test::PlayerWorld world;
  SpriteLibControl* library = nullptr;
  engine::Text* toastText = nullptr;
  engine::GameObject* root = nullptr;
  StoreScreen* store = nullptr;
  std::vector<engine::GameObject*> panels;
  engine::ScrollList* scroller = nullptr;
  ListController* list = nullptr;

 private:
  engine::GameObject* Node(engine::GameObject* parent, const std::string& name,
                           engine::Vec2 size = {100, 100}) {
    engine::GameObject* o = world.eng.CreateObject(name, parent);
    o->AddComponent<engine::RectTransform>()->SetSizeDelta(size);
    return o;
  }
  engine::Ref<engine::Text> Label(engine::GameObject* parent, const std::string& name,
                                  const std::string& text) {
    auto* label = Node(parent, name)->AddComponent<engine::Text>();
    label->SetText(text);
    return label->ref<engine::Text>();
  }
  engine::GameObject* RowTemplate() {
    engine::GameObject* t = world.eng.CreateTemplate("Row");
    // Anchored along the top edge, so the width follows the parent and only the height of 400 is
    // fixed. The header template does the same with 90.
    t->AddComponent<engine::RectTransform>()->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 400});
    auto* cell = t->AddComponent<CellItemStore>();
    for (int i = 0; i < RowData::kPlaces; ++i) {
      engine::GameObject* o = Node(t, "Item" + std::to_string(i), {300, 300});  // the template's own size
      auto* slot = o->AddComponent<ItemStore>();
      slot->icon = Node(o, "Icon")->AddComponent<engine::Image>()->ref<engine::Image>();
      engine::GameObject* method = Node(o, "Method");
      slot->method.push_back(method->ref());
      slot->locked = Node(o, "Locked")->ref();
      slot->equipedImage = Node(o, "Equiped")->ref();
      slot->equipBtn = Node(o, "Equip")->AddComponent<engine::Button>()->ref<engine::Button>();
      slot->button = Node(o, "Buy")->AddComponent<AnimatedButton>()->ref<AnimatedButton>();
      slot->price = Label(o, "Price", "");
      // The index decides the place: slot i is the one Shown prints at position i, and all kPlaces
      // entries must be set because Shown reads each without a null check.
      cell->itemStore[i] = slot->ref<ItemStore>();
    }
    return t;
  }
  engine::GameObject* HeaderTemplate() {
    engine::GameObject* t = world.eng.CreateTemplate("Header");
    t->AddComponent<engine::RectTransform>()->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 90});
    auto* cell = t->AddComponent<CellCategrory>();
    cell->categoryText = Label(t, "Title", "");
    return t;
  }
};

}  // namespace store_test
