/*
 * Checks what Engine::Instantiate does with the members of copied components. Plain settings are
 * copied, PlayState members go back to their initial value, and Refs to something inside the
 * copied tree lead to its copy, while other Refs stay as they were. Gadget holds members of each
 * kind and relies on the compiler's copy constructor; Shuffler copies by hand. The PlayState tests
 * need no Engine: they use FreshCopy to bring about the condition under which a copy starts
 * afresh.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayState.h"

using engine::Engine;
using engine::GameObject;
using engine::PlayState;
using engine::Ref;

namespace {

// A second base, so that a Ref to it points inside its component, not at the component's start.
struct Marker {
  virtual ~Marker() = default;
  int mark = 7;
};

class Dual : public engine::Component, public Marker {
  ENGINE_COMPONENT(Dual)
};

struct Shared {
  int uses = 0;
};
// Given to PlayState as a template argument and called for each initial value, so no two instances
// share one object.
std::shared_ptr<Shared> NewShared() { return std::make_shared<Shared>(); }

// Settings, play state and references of every shape, all copied by the compiler's copy constructor.
class Gadget : public engine::Component {
  ENGINE_COMPONENT(Gadget)

 public:
  struct Slot {
    std::string name;
    Ref<GameObject> object;
  };

  // Settings.
  int speed = 1;
  std::string label;
  std::vector<int> table;
  std::function<GameObject*()> pick;  // a configured callback; its captured Ref is part of the copy

  // References.
  Ref<GameObject> target;
  Ref<engine::Component> component;
  Ref<Marker> marker;
  std::vector<Ref<GameObject>> list;
  std::map<std::string, Ref<GameObject>> byName;
  Slot slot;

  // Play state.
  PlayState<int> hits;
  // The second argument is the initial value, to which a copy returns.
  PlayState<int, -1> lastIndex;
  PlayState<std::vector<int>> spawned;
  PlayState<Ref<GameObject>> current;
  PlayState<std::function<void()>> onDone;
  PlayState<std::shared_ptr<Shared>, &NewShared> shared;
  // A mutex can be neither copied nor moved, so Gadget has a usable compiler-made copy constructor
  // only because PlayState can make a new one.
  PlayState<std::mutex> lock;
};

// A hand-written copy that makes and drops temporary Refs on the way.
class Shuffler : public engine::Component {
  ENGINE_COMPONENT(Shuffler)

 public:
  Shuffler() = default;
  // The base has to be named here: a hand-written copy constructor that leaves it out
  // default-constructs Component and loses what the base should copy.
  Shuffler(const Shuffler& other) : engine::Component(other) {
    std::vector<Ref<GameObject>> build = other.list;
    Ref<GameObject> spare = other.extra;
    for (int i = 0; i < 20; ++i) build.push_back(spare);  // reallocates: moves, then drops the old ones
    // The move hands over the vector's buffer, so the Refs now belong to the member at the
    // addresses they had in the local vector, and they must still be remapped there.
    list = std::move(build);
    extra = other.extra;
  }

  std::vector<Ref<GameObject>> list;
  Ref<GameObject> extra;
};

class CloneTest : public ::testing::Test {
 protected:
  // Must stay above the objects: members are initialised in the order of declaration, and the
  // initialisers below call the engine.
  Engine engine;
  GameObject* templ = engine.CreateTemplate("board");
  GameObject* piece = engine.CreateObject("piece", templ);
  GameObject* leaf = engine.CreateObject("leaf", piece);
  GameObject* outside = engine.CreateObject("outside");
};

TEST_F(CloneTest, ACopyKeepsTheSettingsAndStartsItsPlayStateAfresh) {
  auto* g = templ->AddComponent<Gadget>();
  g->speed = 5;
  g->label = "fast";
  g->table = {1, 2, 3};
  g->SetEnabled(false);
  g->hits = 9;
  g->lastIndex = 4;
  g->spawned.push_back(1);
  // Points into the tree, so as a setting it would be remapped. As play state it must come out
  // empty in the copy.
  g->current = leaf->ref();
  g->onDone = [] {};
  g->shared->uses = 3;

  auto* copy = engine.Instantiate(templ)->GetComponent<Gadget>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->speed, 5);
  EXPECT_EQ(copy->label, "fast");
  EXPECT_EQ(copy->table, (std::vector<int>{1, 2, 3}));
  // The enabled flag belongs to the Component base, so this shows that the base is copied along
  // with Gadget's own members.
  EXPECT_FALSE(copy->enabled());
  EXPECT_EQ(copy->hits, 0);
  EXPECT_EQ(copy->lastIndex, -1) << "the declared initial value, not 0";
  EXPECT_TRUE(copy->spawned.empty());
  EXPECT_FALSE(copy->current);
  EXPECT_FALSE(copy->onDone);
  ASSERT_TRUE(copy->shared);
  EXPECT_NE(copy->shared, g->shared) << "each instance makes its own";
  EXPECT_EQ(copy->shared->uses, 0);
  EXPECT_EQ(g->hits, 9) << "the original keeps its own";
}

TEST_F(CloneTest, ALiveObjectsCopyStartsItsPlayStateAfresh) {
  // An ordinary object rather than a template; its copy is active straight away.
  GameObject* live = engine.CreateObject("live");
  auto* g = live->AddComponent<Gadget>();
  g->speed = 2;
  g->hits = 3;
  g->spawned = {4, 5};
  auto* copy = engine.Instantiate(live)->GetComponent<Gadget>();
  EXPECT_EQ(copy->speed, 2);
  EXPECT_EQ(copy->hits, 0);
  EXPECT_TRUE(copy->spawned.empty());
  EXPECT_TRUE(copy->isActiveAndEnabled());
}

TEST_F(CloneTest, ReferencesIntoTheCopiedTreeFollowTheCopyWhateverTheirShape) {
  auto* inner = leaf->AddComponent<Dual>();  // copied after the gadget: remapping waits for the whole tree
  auto* g = templ->AddComponent<Gadget>();
  g->target = leaf->ref();
  g->component = inner->ref();
  // The cast shifts the pointer to the Marker part but shares ownership with the component.
  // Remapping has to keep that shift, or the copied Ref would point at the wrong base.
  g->marker = Ref<Marker>(std::static_pointer_cast<Marker>(inner->ref<Dual>().weak().lock()));
  // One Ref inside the tree, one outside it and one to the root being copied.
  g->list = {piece->ref(), outside->ref(), templ->ref()};
  g->byName = {{"leaf", leaf->ref()}, {"out", outside->ref()}};
  g->slot = {"piece", piece->ref()};
  Ref<GameObject> captured = leaf->ref();
  // The captured Ref lives in the function's own storage, where no member of Gadget names it. It
  // is still copied with the function and has to be remapped.
  g->pick = [captured] { return captured.get(); };

  GameObject* copy = engine.Instantiate(templ);
  GameObject* copiedLeaf = copy->FindByPath("piece/leaf");
  ASSERT_NE(copiedLeaf, nullptr);
  auto* c = copy->GetComponent<Gadget>();
  auto* copiedInner = copiedLeaf->GetComponent<Dual>();
  EXPECT_EQ(c->target.get(), copiedLeaf);
  EXPECT_EQ(c->component.get(), copiedInner);
  ASSERT_NE(c->marker.get(), nullptr);
  EXPECT_EQ(c->marker.get(), static_cast<Marker*>(copiedInner)) << "a base inside the component";
  EXPECT_EQ(c->marker->mark, 7);
  EXPECT_EQ(c->list[0].get(), copy->FindChild("piece"));
  EXPECT_EQ(c->list[1].get(), outside) << "outside the tree: kept";
  EXPECT_EQ(c->list[2].get(), copy) << "the copied root itself";
  EXPECT_EQ(c->byName.at("leaf").get(), copiedLeaf);
  EXPECT_EQ(c->byName.at("out").get(), outside);
  EXPECT_EQ(c->slot.object.get(), copy->FindChild("piece"));
  EXPECT_EQ(c->pick(), copiedLeaf);

  EXPECT_EQ(g->target.get(), leaf) << "the original is left alone";
  EXPECT_EQ(g->marker.get(), static_cast<Marker*>(inner));
  EXPECT_EQ(g->pick(), leaf);
}

TEST_F(CloneTest, ReferencesToOtherTemplatesAndDestroyedTargetsAreKept) {
  GameObject* other = engine.CreateTemplate("other");
  GameObject* doomed = engine.CreateObject("doomed", templ);
  auto* g = templ->AddComponent<Gadget>();
  g->target = other->ref();
  g->slot.object = doomed->ref();
  engine.Destroy(doomed);
  engine.Step(10000);
  // The Ref must already be empty before the copy is made; otherwise the test would copy a living
  // child and show nothing about destroyed targets.
  ASSERT_FALSE(g->slot.object);

  auto* c = engine.Instantiate(templ)->GetComponent<Gadget>();
  EXPECT_EQ(c->target.get(), other);
  EXPECT_FALSE(c->slot.object);
}

TEST_F(CloneTest, TemporaryRefsOfAHandWrittenCopyLeaveNoTrace) {
  auto* s = templ->AddComponent<Shuffler>();
  s->list = {leaf->ref(), outside->ref()};
  s->extra = piece->ref();

  GameObject* copy = engine.Instantiate(templ);
  auto* c = copy->GetComponent<Shuffler>();
  GameObject* copiedPiece = copy->FindChild("piece");
  // Two entries from the original list plus the twenty pushed in the copy constructor.
  ASSERT_EQ(c->list.size(), 22u);
  EXPECT_EQ(c->list[0].get(), copy->FindByPath("piece/leaf"));
  EXPECT_EQ(c->list[1].get(), outside);
  // All twenty came from the temporary `spare`, which is gone by now, and some were moved again as
  // the vector grew.
  for (size_t i = 2; i < c->list.size(); ++i) EXPECT_EQ(c->list[i].get(), copiedPiece) << i;
  EXPECT_EQ(c->extra.get(), copiedPiece);
}

TEST_F(CloneTest, RefsCopiedOutsideAnInstantiationAreLeftAlone) {
  auto* g = templ->AddComponent<Gadget>();
  g->target = leaf->ref();
  engine.Instantiate(templ);
  // The instantiation is over, so this is a plain copy and must not lead to the copied leaf.
  Ref<GameObject> later = g->target;
  EXPECT_EQ(later.get(), leaf);
}

TEST(PlayStateTest, ReadsAndWritesAsItsType) {
  PlayState<int, 3> n;
  n += 2;
  ++n;
  n *= 2;
  // From the initial 3: plus 2 is 5, plus 1 is 6, doubled is 12.
  EXPECT_EQ(n, 12);
  // The postfix form gives the old value and leaves 11 behind.
  EXPECT_EQ(n--, 12);
  // Converts to a reference to the held value itself, so a write through `raw` shows in n.
  int& raw = n;
  raw = 1;
  EXPECT_EQ(n, 1);
  n = {};
  EXPECT_EQ(n, 3) << "{} is the initial value";

  PlayState<std::vector<int>> v;
  v.push_back(1);
  v = {4, 5};
  EXPECT_EQ(v.size(), 2u);
  const std::vector<int>& asVector = v;
  EXPECT_EQ(asVector[1], 5);
  v = {};
  EXPECT_TRUE(v.empty());

  PlayState<std::shared_ptr<Shared>, &NewShared> fresh;
  // Emptied first, so that the next line has something to restore.
  fresh = nullptr;
  fresh = {};
  ASSERT_TRUE(fresh) << "{} is the initial value";

  Shared s{2};
  PlayState<Shared*> p;
  p = &s;
  EXPECT_EQ(p->uses, 2);
}

TEST(PlayStateTest, OnlyAComponentsCopyStartsAfresh) {
  PlayState<int, 3> a;
  a = 8;
  PlayState<int, 3> local = a;
  EXPECT_EQ(local, 8) << "an ordinary copy copies the value";
  PlayState<std::function<int()>> f;
  // If the empty PlayState were wrapped as a callable, this function would count as set and fail
  // only when called.
  std::function<int()> empty = f;
  EXPECT_FALSE(empty) << "taken out as a std::function, not wrapped";
  f = [] { return 4; };
  std::function<int()> h = f;
  EXPECT_EQ(h(), 4);
  // Were PlayState itself callable, std::function's converting constructor would accept and wrap
  // it instead of taking out the function inside.
  static_assert(!std::is_invocable_v<PlayState<std::function<int()>>&>);
  {
    // The effect lasts for this scope: b, copied from 8, starts at 3, while `after`, copied below
    // once `fresh` is gone, is 8 again.
    engine::FreshCopy fresh;  // as while a component is copied
    PlayState<int, 3> b(a);
    EXPECT_EQ(b, 3);
    b = 5;
    b = a;
    EXPECT_EQ(b, 3) << "copy assignment starts afresh too";
    PlayState<std::vector<int>> v;
    v.assign({1, 2});
    PlayState<std::vector<int>> w(v);
    EXPECT_TRUE(w.empty());
    PlayState<std::vector<int>> moved = std::move(v);
    EXPECT_EQ(moved.size(), 2u) << "a move carries the value";
  }
  PlayState<int, 3> after(a);
  EXPECT_EQ(after, 8);

  // In a container that grows, elements are moved or copied, never reset.
  struct Entry {
    PlayState<int> count;
  };
  std::vector<Entry> entries(1);
  entries[0].count = 4;
  // Growing past the capacity makes the vector reallocate and carry its entries over, including
  // the one that holds 4.
  for (int i = 0; i < 10; ++i) entries.emplace_back();
  EXPECT_EQ(entries[0].count, 4);
}

}  // namespace
