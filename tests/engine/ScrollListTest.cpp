#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/ScrollListDataSource.h"

using namespace engine;

namespace {

// Entries of the given heights; an entry of height 90 is a header, any other a row.
class Source : public Component, public ScrollListDataSource {
  ENGINE_COMPONENT(Source)

 public:
  std::vector<float> heights;
  GameObject* headerTemplate = nullptr;
  GameObject* rowTemplate = nullptr;
  std::set<GameObject*> made;     // every distinct cell object handed out
  std::vector<int> asked;         // indices asked for, in order

  int Count() override { return static_cast<int>(heights.size()); }
  float CellSize(int index) override { return heights[index]; }
  GameObject* CellForIndex(ScrollList& list, int index) override {
    bool header = heights[index] == 90;
    GameObject* cell = list.DequeueCell(header ? headerTemplate : rowTemplate);
    cell->SetName((header ? "header " : "row ") + std::to_string(index));
    made.insert(cell);
    asked.push_back(index);
    return cell;
  }
};

// A cell part that reloads its list when the cell is put away.
struct ReloadsOnDisable : Component {
  ENGINE_COMPONENT(ReloadsOnDisable)

 public:
  ScrollList* list = nullptr;

 protected:
  void OnDisable() override {
    if (list) list->ReloadData(0);
  }
};

class ScrollListTest : public ::testing::Test {
 protected:
  Input input;
  Engine engine;
  ScrollList* list = nullptr;
  Source* source = nullptr;
  std::vector<std::string> clicks;

  // A viewport 800 x 1000 in the middle of the screen: canvas y from 460 to 1460.
  void SetUp() override {
    engine.AddModule(&input);
    GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* view = engine.CreateObject("List", canvas);
    view->AddComponent<RectTransform>()->SetSizeDelta({800, 1000});
    view->AddComponent<Image>();
    list = view->AddComponent<ScrollList>();

    GameObject* controller = engine.CreateObject("Controller");
    source = controller->AddComponent<Source>();
    source->rowTemplate = MakeTemplate("Row");
    source->headerTemplate = MakeTemplate("Header");
    list->SetDataSource(source);
  }

  GameObject* MakeTemplate(const std::string& name) {
    GameObject* t = engine.CreateTemplate(name);
    t->AddComponent<RectTransform>()->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 50});
    t->AddComponent<Image>();
    t->AddComponent<Button>();
    return t;
  }

  void Rows(int n, float height = 400) { source->heights.assign(n, height); }

  std::vector<int> VisibleIndices() const {
    std::vector<int> out;
    for (auto& [index, cell] : list->visibleCells()) out.push_back(index);
    return out;
  }
  int ActiveChildren() const {
    int n = 0;
    for (GameObject* c : list->gameObject()->children())
      if (c->activeSelf() && !c->destroyPending()) ++n;
    return n;
  }
  // Every shown cell carries the entry it was set up for, and its place matches it.
  void ExpectCellsMatchEntries() {
    for (auto& [index, cell] : list->visibleCells()) {
      bool header = source->heights[index] == 90;
      EXPECT_EQ(cell->name(), (header ? "header " : "row ") + std::to_string(index));
      engine::Rect r = cell->GetComponent<RectTransform>()->WorldRect();
      float top = 0;
      for (int i = 0; i < index; ++i) top += source->heights[i];
      EXPECT_FLOAT_EQ(r.yMax(), 1460 - top + list->scrollOffset()) << cell->name();
      EXPECT_FLOAT_EQ(r.height, source->heights[index]) << cell->name();
      EXPECT_FLOAT_EQ(r.width, 800) << cell->name();
    }
  }
};

TEST_F(ScrollListTest, OnlyTheCellsInViewExist) {
  Rows(20);
  list->ReloadData(0);
  EXPECT_EQ(VisibleIndices(), (std::vector<int>{0, 1, 2}));  // 0-400, 400-800, 800-1200 of 1000
  EXPECT_EQ(ActiveChildren(), 3);
  EXPECT_EQ(source->asked, (std::vector<int>{0, 1, 2}));
  EXPECT_FLOAT_EQ(list->contentHeight(), 8000);
  EXPECT_FLOAT_EQ(list->maxScrollOffset(), 7000);
  ExpectCellsMatchEntries();

  // An offset that puts a cell edge exactly on the viewport's edge shows no sliver of its neighbour.
  list->SetScrollOffset(400);
  EXPECT_EQ(VisibleIndices(), (std::vector<int>{1, 2, 3}));
  list->SetScrollOffset(200);  // 200..1200: entry 3 starts right at the bottom edge
  EXPECT_EQ(VisibleIndices(), (std::vector<int>{0, 1, 2}));
  list->SetScrollOffset(250);
  EXPECT_EQ(VisibleIndices(), (std::vector<int>{0, 1, 2, 3}));
  ExpectCellsMatchEntries();
}

TEST_F(ScrollListTest, ScrollingRecyclesCellsInsteadOfMakingNewOnes) {
  Rows(30, 90);
  for (int i = 0; i < 30; i += 4) source->heights[i] = 400;  // rows among headers, two templates
  list->ReloadData(0);
  for (float offset = 0; offset <= list->maxScrollOffset(); offset += 37) {
    list->SetScrollOffset(offset);
    ExpectCellsMatchEntries();
    EXPECT_EQ(ActiveChildren(), static_cast<int>(list->visibleCells().size()));
  }
  // Thirty entries went by, yet no more cells of a kind were made than the view overlaps at once
  // (six headers, three rows): leaving cells are pooled before entering ones are asked for.
  int headers = 0;
  for (GameObject* c : source->made) headers += c->name().starts_with("header");
  EXPECT_LE(headers, 6);
  EXPECT_LE(static_cast<int>(source->made.size()) - headers, 3);

  // A cell that leaves the view is the one handed out for the entry that comes in.
  Rows(10);
  list->ReloadData(0);
  GameObject* first = list->CellAt(0);
  list->SetScrollOffset(400);
  EXPECT_EQ(list->CellAt(0), nullptr);
  EXPECT_EQ(list->CellAt(3), first);
  EXPECT_EQ(list->pooledCount(), static_cast<int>(source->made.size()) - 3);
}

TEST_F(ScrollListTest, ReloadShowsTheAskedPositionAndTheNewEntries) {
  Rows(20);
  list->ReloadData(1);
  EXPECT_FLOAT_EQ(list->scrollOffset(), 7000);
  EXPECT_EQ(VisibleIndices(), (std::vector<int>{17, 18, 19}));
  list->ReloadData(0.5f);
  EXPECT_FLOAT_EQ(list->scrollOffset(), 3500);
  EXPECT_EQ(VisibleIndices(), (std::vector<int>{8, 9, 10, 11}));
  ExpectCellsMatchEntries();
  size_t made = source->made.size();

  // Fewer entries than fill the view: nothing scrolls, the spare cells wait in the pool.
  Rows(2, 90);
  source->heights[1] = 400;
  list->ReloadData(1);
  EXPECT_FLOAT_EQ(list->scrollOffset(), 0);
  EXPECT_FLOAT_EQ(list->scrollPosition(), 0);
  EXPECT_EQ(VisibleIndices(), (std::vector<int>{0, 1}));
  ExpectCellsMatchEntries();
  EXPECT_EQ(ActiveChildren(), 2);
  list->SetScrollOffset(300);
  EXPECT_FLOAT_EQ(list->scrollOffset(), 0);

  Rows(20);
  list->ReloadData(0);
  EXPECT_LE(source->made.size(), made + 1);  // one header made since; rows came from the pool
}

// The bottom padding is room under the last entry, not an entry: the sizes and cells stay as the data
// source gives them, and at the end the last entry sits the padding above the viewport's bottom.
TEST_F(ScrollListTest, BottomPaddingLetsTheLastEntryScrollClearOfTheBottom) {
  Rows(5);
  list->SetBottomPadding(120);
  list->ReloadData(1);
  EXPECT_EQ(list->count(), 5);
  EXPECT_FLOAT_EQ(list->contentHeight(), 2120);
  EXPECT_FLOAT_EQ(list->maxScrollOffset(), 1120);
  EXPECT_EQ(VisibleIndices(), (std::vector<int>{2, 3, 4}));
  ExpectCellsMatchEntries();
  EXPECT_FLOAT_EQ(list->CellAt(4)->GetComponent<RectTransform>()->WorldRect().yMin(), 460 + 120);

  // It takes effect at the next reload; an empty list has nothing to scroll.
  list->SetBottomPadding(0);
  EXPECT_FLOAT_EQ(list->maxScrollOffset(), 1120);
  list->ReloadData(1);
  EXPECT_FLOAT_EQ(list->maxScrollOffset(), 1000);
  list->SetBottomPadding(120);
  Rows(0);
  list->ReloadData(0);
  EXPECT_FLOAT_EQ(list->contentHeight(), 0);
}

TEST_F(ScrollListTest, ClearDropsEveryCellShownOrPooled) {
  Rows(20);
  list->ReloadData(0);
  list->SetScrollOffset(250);  // four cells in view
  list->SetScrollOffset(400);  // three: one goes to the pool
  std::vector<Ref<GameObject>> cells;
  for (GameObject* c : source->made) cells.push_back(c->ref());
  ASSERT_GT(list->pooledCount(), 0);

  list->ClearAll();
  EXPECT_TRUE(list->visibleCells().empty());
  EXPECT_EQ(list->count(), 0);
  EXPECT_EQ(list->pooledCount(), 0);
  engine.Step(10000);
  for (auto& c : cells) EXPECT_FALSE(c);
  EXPECT_TRUE(list->gameObject()->children().empty());

  // The list works again after the next reload, with new cells.
  source->made.clear();
  Rows(3);
  list->ReloadData(0);
  EXPECT_EQ(VisibleIndices(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(source->made.size(), 3u);
  ExpectCellsMatchEntries();
}

TEST_F(ScrollListTest, DraggingScrollsAndTakesTheClickFromTheCell) {
  Rows(20);
  list->ReloadData(0);
  Button* cell0 = list->CellAt(0)->GetComponent<Button>();
  int clicked = 0;
  cell0->onClick().AddListener([&] { ++clicked; });

  // A tap on the cell clicks it.
  input.QueuePointer(0, PointerAction::Down, {540, 1400});
  input.QueuePointer(0, PointerAction::Up, {540, 1400});
  engine.Step(10000);
  engine.Step(10000);
  EXPECT_EQ(clicked, 1);

  // A drag up by 300 that starts on the cell scrolls the list by 300 and clicks nothing.
  input.QueuePointer(0, PointerAction::Down, {540, 1400});
  engine.Step(10000);
  input.QueuePointer(0, PointerAction::Move, {540, 1500});
  engine.Step(10000);
  input.QueuePointer(0, PointerAction::Move, {540, 1700});
  engine.Step(10000);
  input.QueuePointer(0, PointerAction::Up, {540, 1700});
  engine.Step(10000);
  EXPECT_FLOAT_EQ(list->scrollOffset(), 300);
  EXPECT_EQ(clicked, 1);
  EXPECT_FALSE(cell0->isPressed());
  ExpectCellsMatchEntries();

  // Cells reach past the viewport, but only their part inside it takes pointers: cell 0 now spans
  // canvas y 1360..1760, its top above the viewport's top at 1460.
  Graphic* inside = input.eventSystem().Raycast(engine, {540, 1400});
  Graphic* outside = input.eventSystem().Raycast(engine, {540, 1500});
  ASSERT_NE(inside, nullptr);
  EXPECT_EQ(inside->gameObject(), list->CellAt(0));
  EXPECT_EQ(outside, nullptr);
}

TEST_F(ScrollListTest, ADestroyedDataSourceLeavesAnEmptyList) {
  Rows(5);
  list->ReloadData(0);
  engine.Destroy(source->gameObject());
  engine.Step(10000);
  EXPECT_EQ(list->dataSource(), nullptr);
  list->ReloadData(0);
  EXPECT_EQ(list->count(), 0);
  EXPECT_TRUE(list->visibleCells().empty());
}

TEST_F(ScrollListTest, ACellThatReloadsTheListWhileBeingPutAwayIsIgnored) {
  Rows(20);
  source->rowTemplate->AddComponent<ReloadsOnDisable>()->list = list;
  list->ReloadData(0);
  ASSERT_EQ(VisibleIndices(), (std::vector<int>{0, 1, 2}));
  list->ReloadData(1);  // puts cells 0..2 away; their hooks must not reenter the reload
  EXPECT_EQ(VisibleIndices(), (std::vector<int>{17, 18, 19}));
  EXPECT_EQ(list->pooledCount(), static_cast<int>(source->made.size()) - 3);
  ExpectCellsMatchEntries();
}

}  // namespace

TEST_F(ScrollListTest, AFlungListGlidesSlowsAndStopsWhileAHeldOneStaysPut) {
  Rows(40);  // 16,000 high in a 1,000 viewport
  list->ReloadData(0);
  auto drag = [&](float fromY, std::vector<float> moves, int stillFrames) {
    input.QueuePointer(0, PointerAction::Down, {540, fromY});
    engine.Step(10000);
    for (float y : moves) {
      input.QueuePointer(0, PointerAction::Move, {540, y});
      engine.Step(10000);
    }
    for (int i = 0; i < stillFrames; ++i) engine.Step(10000);
    input.QueuePointer(0, PointerAction::Up, {540, moves.back()});
    engine.Step(10000);
  };

  // A fling of 100 a frame: the release frame keeps the dragged offset, then the list glides on.
  drag(700, {800, 900, 1000, 1100}, 0);
  const float released = list->scrollOffset();
  EXPECT_FLOAT_EQ(released, 400);
  EXPECT_GT(list->velocity(), 0);
  engine.Step(10000);
  const float first = list->scrollOffset() - released;
  EXPECT_GT(first, 0);
  float last = list->scrollOffset(), lastStep = first;
  for (int i = 0; i < 50; ++i) {
    engine.Step(10000);
    const float step = list->scrollOffset() - last;
    EXPECT_LE(step, lastStep + 0.01f) << "frame " << i << ": the glide only slows";
    lastStep = step;
    last = list->scrollOffset();
  }
  for (int i = 0; i < 1000 && list->velocity() != 0; ++i) engine.Step(10000);
  EXPECT_EQ(list->velocity(), 0);
  const float stopped = list->scrollOffset();
  EXPECT_GT(stopped, released + 200);
  EXPECT_LT(stopped, list->maxScrollOffset());
  engine.Step(10000);
  EXPECT_FLOAT_EQ(list->scrollOffset(), stopped);
  ExpectCellsMatchEntries();

  // The same drag held still for a fifth of a second before the release does not glide.
  drag(700, {800, 900, 1000, 1100}, 20);
  const float held = list->scrollOffset();
  for (int i = 0; i < 10; ++i) engine.Step(10000);
  EXPECT_FLOAT_EQ(list->scrollOffset(), held);

  // A glide toward the top stops there; a reload stops a glide at once.
  list->SetScrollOffset(600);
  drag(1100, {1000, 900, 800, 700}, 0);
  EXPECT_FLOAT_EQ(list->scrollOffset(), 200);
  for (int i = 0; i < 1000 && list->velocity() != 0; ++i) engine.Step(10000);
  EXPECT_FLOAT_EQ(list->scrollOffset(), 0);
  drag(700, {800, 900}, 0);
  engine.Step(10000);
  list->ReloadData(0);
  engine.Step(10000);
  EXPECT_FLOAT_EQ(list->scrollOffset(), 0);
}

TEST_F(ScrollListTest, ATapOnAGlidingListStopsItAndClicksNothingUnderIt) {
  Rows(40);
  list->ReloadData(0);
  int clicks = 0;
  auto tap = [&] {
    GameObject* cell = nullptr;
    for (auto& [index, shown] : list->visibleCells())
      if (shown->GetComponent<RectTransform>()->WorldRect().Contains({540, 960})) cell = shown;
    ASSERT_NE(cell, nullptr);
    cell->GetComponent<Button>()->onClick().RemoveAllListeners();
    cell->GetComponent<Button>()->onClick().AddListener([&] { ++clicks; });
    input.QueuePointer(0, PointerAction::Down, {540, 960});
    engine.Step(10000);
    input.QueuePointer(0, PointerAction::Up, {540, 960});
    engine.Step(10000);
  };
  input.QueuePointer(0, PointerAction::Down, {540, 700});
  engine.Step(10000);
  for (float y : {800.0f, 900.0f, 1000.0f, 1100.0f}) {
    input.QueuePointer(0, PointerAction::Move, {540, y});
    engine.Step(10000);
  }
  input.QueuePointer(0, PointerAction::Up, {540, 1100});
  engine.Step(10000);
  engine.Step(10000);
  ASSERT_GT(list->velocity(), 0);

  tap();
  EXPECT_EQ(clicks, 0) << "the touch stopped the glide";
  EXPECT_EQ(list->velocity(), 0);
  const float stopped = list->scrollOffset();
  engine.Step(10000);
  EXPECT_FLOAT_EQ(list->scrollOffset(), stopped);
  tap();
  EXPECT_EQ(clicks, 1) << "on a still list the tap clicks";
}
