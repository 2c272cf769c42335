/*
 * Drives an Engine by hand, one Step of a given number of microseconds at a time, and checks which
 * component hooks run, in what order and in which frame. Recorder components append lines such as
 * "a:Awake" to a shared journal, and tests empty it between steps, so an expectation covers just
 * what happened since the last Take(). Later tests use the same engine for deferred destruction,
 * component lookup, deep copies of templates, transforms under parents, and application pause.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "support/Recorder.h"

using engine::Engine;
using engine::GameObject;
using test::Recorder;

namespace {

using Journal = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
 protected:
  Journal journal;  // outlives the engine, whose teardown still runs hooks
  Engine engine;

  // Swaps the contents out rather than moving the journal itself: recorders hold the journal's
  // address, so the same object must stay in place and simply become empty.
  std::vector<std::string> Take() {
    Journal out;
    out.swap(journal);
    return out;
  }
  // Filters the journal in place, so it has to be called before Take(), which empties it.
  void FrameOnly(const std::vector<std::string>& hooks) {
    // Keep only the hooks named, so frame-loop tests are not tied to unrelated ones.
    std::erase_if(journal, [&](const std::string& line) {
      // The colon makes the whole hook name count: "a:LateUpdate" ends with "Update" but not with
      // ":Update", so asking for Update does not let LateUpdate or FixedUpdate through.
      for (auto& h : hooks)
        if (line.ends_with(":" + h)) return false;
      return true;
    });
  }
};

TEST_F(LifecycleTest, AwakeAndEnableRunAtAddWhenActiveStartBeforeFirstUpdate) {
  GameObject* o = engine.CreateObject("a");
  o->AddComponent<Recorder>(&journal, "a");
  EXPECT_EQ(Take(), (Journal{"a:Awake", "a:OnEnable"}));
  engine.Step(10000);
  FrameOnly({"Start", "Update", "LateUpdate"});
  EXPECT_EQ(Take(), (Journal{"a:Start", "a:Update", "a:LateUpdate"}));
  engine.Step(10000);
  // Start stays in the filter so that a second Start in this frame would show up and fail the
  // comparison.
  FrameOnly({"Start", "Update"});
  EXPECT_EQ(Take(), (Journal{"a:Update"}));
}

TEST_F(LifecycleTest, CreationWaitsForFirstActivation) {
  GameObject* o = engine.CreateObject("a");
  // Deactivated before the recorder is added; on an active object, AddComponent would run Awake
  // and OnEnable at once, as the previous test shows.
  o->SetActive(false);
  auto* r = o->AddComponent<Recorder>(&journal, "a");
  engine.Step(10000);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(r->updates, 0);
  o->SetActive(true);
  EXPECT_EQ(Take(), (Journal{"a:Awake", "a:OnEnable"}));
  o->SetActive(false);
  o->SetActive(true);
  // Awake belongs to the first activation alone; each later switch gives just the OnDisable and
  // OnEnable pair.
  EXPECT_EQ(Take(), (Journal{"a:OnDisable", "a:OnEnable"}));
}

TEST_F(LifecycleTest, InstantiatingAnInactiveTemplateChildRunsNothingUntilActivated) {
  GameObject* templ = engine.CreateTemplate("ball");
  GameObject* child = engine.CreateObject("skin", templ);
  // The child's own inactive flag is carried into the copy. That is why Instantiate wakes "ball"
  // but leaves "skin" without even an Awake until it is activated on the copy itself.
  child->SetActive(false);
  child->AddComponent<Recorder>(&journal, "skin");
  templ->AddComponent<Recorder>(&journal, "ball");
  engine.Step(10000);
  EXPECT_TRUE(Take().empty()) << "templates run no hooks";

  GameObject* copy = engine.Instantiate(templ);
  EXPECT_EQ(Take(), (Journal{"ball:Awake", "ball:OnEnable"}));
  copy->FindChild("skin")->SetActive(true);
  EXPECT_EQ(Take(), (Journal{"skin:Awake", "skin:OnEnable"}));
}

TEST_F(LifecycleTest, FramePhasesRunInOrderAndObjectsInCreationOrder) {
  GameObject* a = engine.CreateObject("a");
  GameObject* b = engine.CreateObject("b");
  // The components are added in the reverse order of their objects, so the expected a-before-b
  // order can only come from the creation of the objects.
  b->AddComponent<Recorder>(&journal, "b");
  a->AddComponent<Recorder>(&journal, "a");
  Take();
  engine.Step(20000);  // exactly one fixed step
  EXPECT_EQ(Take(), (Journal{"a:Start", "b:Start", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}))
      << "no FixedUpdate before Start";
  // The same step length as before, but both recorders have started by now, so the fixed step
  // reaches them, and does so ahead of Update.
  engine.Step(20000);
  EXPECT_EQ(Take(), (Journal{"a:FixedUpdate", "b:FixedUpdate", "a:Update", "b:Update", "a:LateUpdate",
                             "b:LateUpdate"}));
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
  GameObject* a = engine.CreateObject("a");
  a->AddComponent<Recorder>(&journal, "a");
  // This first frame lets the recorder start, since no FixedUpdate comes before Start. It also
  // puts the clock at 0.01 s, from which the times below are counted.
  engine.Step(10000);
  Take();
  auto fixedIn = [&](int64_t us) {
    engine.Step(us);
    auto j = Take();
    return std::count(j.begin(), j.end(), std::string("a:FixedUpdate"));
  };
  EXPECT_EQ(fixedIn(10000), 1);  // 0.02 s reached
  EXPECT_EQ(fixedIn(50000), 2);  // 0.07: steps at 0.04, 0.06
  // With scale 0 the 0.1 s step adds no scaled time. The clock stays at 0.07 s, so the next 0.01 s
  // is enough to reach the step at 0.08 s.
  engine.time().SetTimeScale(0);
  EXPECT_EQ(fixedIn(100000), 0);
  engine.time().SetTimeScale(1);
  EXPECT_EQ(fixedIn(10000), 1);  // 0.08
}

TEST_F(LifecycleTest, DestroyIsDeferredAndWeakHandlesReadNoneAfterwards) {
  GameObject* parent = engine.CreateObject("parent");
  GameObject* child = engine.CreateObject("child", parent);
  auto* r = child->AddComponent<Recorder>(&journal, "child");
  parent->AddComponent<Recorder>(&journal, "parent");
  // Both handles are taken while the objects live; after the destruction they must read as none
  // instead of pointing at freed objects.
  engine::Ref<GameObject> childRef = child->ref();
  engine::Ref<Recorder> recRef = r->ref<Recorder>();
  engine.Step(10000);
  Take();

  struct Killer : engine::Component {
    ENGINE_COMPONENT(Killer)
   public:
    GameObject* victim = nullptr;
    bool sawAlive = false;
    void Update() override {
      // engine() is the component's own accessor: a struct local to the test body cannot use the
      // fixture's engine member.
      engine().Destroy(victim);
      sawAlive = victim->name() == "parent";  // still readable in the same frame
    }
  };
  auto* killer = engine.CreateObject("killer")->AddComponent<Killer>();
  killer->victim = parent;
  engine.Step(10000);  // killer starts this frame and destroys in its Update
  EXPECT_TRUE(killer->sawAlive);
  auto j = Take();
  EXPECT_EQ(std::count(j.begin(), j.end(), "parent:OnDestroy"), 1);
  // Only the parent was passed to Destroy; the child goes with it, and gets its OnDisable and
  // OnDestroy once each.
  EXPECT_EQ(std::count(j.begin(), j.end(), "child:OnDestroy"), 1);
  EXPECT_EQ(std::count(j.begin(), j.end(), "child:OnDisable"), 1);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(recRef.get(), nullptr);
  EXPECT_EQ(engine.Find("parent"), nullptr);
}

TEST_F(LifecycleTest, DestroyedObjectGetsNoLaterHooksInItsFrame) {
  GameObject* a = engine.CreateObject("a");
  struct SelfDestruct : engine::Component {
    ENGINE_COMPONENT(SelfDestruct)
   public:
    void Update() override { engine().Destroy(gameObject()); }
  };
  // Added before the recorder so that its Update comes first; the recorder on the same object must
  // then miss even the Update of this frame.
  a->AddComponent<SelfDestruct>();
  a->AddComponent<Recorder>(&journal, "a");
  engine.Step(10000);
  auto j = Take();
  EXPECT_EQ(std::count(j.begin(), j.end(), "a:Update"), 0);
  EXPECT_EQ(std::count(j.begin(), j.end(), "a:LateUpdate"), 0);
  EXPECT_EQ(std::count(j.begin(), j.end(), "a:OnDestroy"), 1);
}

TEST_F(LifecycleTest, DestroyedComponentGetsNoLaterHooksInItsFrame) {
  GameObject* a = engine.CreateObject("a");
  auto* doomed = a->AddComponent<Recorder>(&journal, "a");
  struct Remover : engine::Component {
    ENGINE_COMPONENT(Remover)
   public:
    // A weak handle, because Update runs again in the second Step. The victim is gone by then, so
    // get() yields null and Destroy is called with null.
    engine::Ref<engine::Component> victim;
    void Update() override { engine().Destroy(victim.get()); }
  };
  // Created after a, so a's recorder has had its Update by the time the Remover acts, and
  // LateUpdate is the first hook it misses.
  engine::GameObject* b = engine.CreateObject("b");
  b->AddComponent<Remover>()->victim = doomed->ref();
  engine.Step(10000);  // both start; b removes a's recorder in its Update, after a's own Update
  engine.Step(10000);
  auto j = Take();
  EXPECT_EQ(std::count(j.begin(), j.end(), "a:Update"), 1) << "its Update ran before the removal";
  EXPECT_EQ(std::count(j.begin(), j.end(), "a:LateUpdate"), 0) << "no hooks after the removal in its frame";
  EXPECT_EQ(std::count(j.begin(), j.end(), "a:OnDestroy"), 1);
  EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, RootsDestroyedInOneFrameLeaveTheRestInCreationOrder) {
  // An OnDestroy that destroys one more object, in the same end of frame.
  struct Chain : engine::Component {
    ENGINE_COMPONENT(Chain)
   public:
    GameObject* next = nullptr;
    void OnDestroy() override { engine().Destroy(next); }
  };
  GameObject* a = engine.CreateObject("a");
  GameObject* b = engine.CreateObject("b");
  engine.CreateObject("b1", b);
  GameObject* c = engine.CreateObject("c");
  GameObject* d = engine.CreateObject("d");
  GameObject* e = engine.CreateObject("e");
  GameObject* e1 = engine.CreateObject("e1", e);
  engine.CreateObject("a1", a);
  GameObject* templ = engine.CreateTemplate("t");
  // Nobody destroys c directly: it goes when d's OnDestroy asks for it, while the end of the frame
  // is already being worked through.
  d->AddComponent<Chain>()->next = c;
  for (GameObject* o : {b, c, d, e1}) o->AddComponent<Recorder>(&journal, o->name());
  std::vector<engine::Ref<GameObject>> doomed{b->ref(), b->children()[0]->ref(), c->ref(), d->ref(), e1->ref(),
                                              templ->ref()};
  engine.Step(10000);
  Take();

  // The order here differs from the creation order, and the set mixes roots, a child of a
  // surviving object, and a template.
  engine.Destroy(d);
  engine.Destroy(e1);
  engine.Destroy(b);
  engine.Destroy(templ);
  engine.Step(10000);
  auto j = Take();
  for (const char* name : {"b", "c", "d", "e1"})
    EXPECT_EQ(std::count(j.begin(), j.end(), std::string(name) + ":OnDestroy"), 1) << name;
  std::vector<std::string> names;
  for (const auto& o : engine.objects()) names.push_back(o->name());
  // The engine's list holds children as well as roots: a1 comes last because it was created after
  // e, although its parent a is first.
  EXPECT_EQ(names, (std::vector<std::string>{"a", "e", "a1"}));
  EXPECT_TRUE(e->children().empty());
  for (const auto& ref : doomed) EXPECT_FALSE(ref);
  EXPECT_EQ(engine.Find("c"), nullptr);
}

TEST_F(LifecycleTest, ComponentsFoundOnSelfParentAndChildren) {
  GameObject* root = engine.CreateObject("root");
  GameObject* mid = engine.CreateObject("mid", root);
  GameObject* leaf = engine.CreateObject("leaf", mid);
  auto* top = root->AddComponent<Recorder>();
  auto* bottom = leaf->AddComponent<Recorder>();
  // The search upwards begins at the object itself, so leaf finds its own recorder before the one
  // on root.
  EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), bottom);
  EXPECT_EQ(mid->GetComponentInParent<Recorder>(), top);
  EXPECT_EQ(mid->GetComponentInChildren<Recorder>(), bottom);
  leaf->SetActive(false);
  // An inactive object is skipped by default; passing true includes it.
  EXPECT_EQ(mid->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(mid->GetComponentInChildren<Recorder>(true), bottom);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
  EXPECT_EQ(root->FindByPath("mid/leaf"), leaf);
  // Engine::Find accepts a path that starts at a root, while FindByPath above is relative to the
  // object it is called on.
  EXPECT_EQ(engine.Find("root/mid"), mid);
}

TEST_F(LifecycleTest, InstantiateDeepCopiesAndRemapsInnerReferences) {
  GameObject* templ = engine.CreateTemplate("board");
  GameObject* piece = engine.CreateObject("piece", templ);
  GameObject* outside = engine.CreateObject("outside");
  piece->transform().SetLocalPosition({2, 3, 0});
  piece->SetTag("Enemy");
  piece->SetLayer(8);
  auto* inner = templ->AddComponent<Recorder>();
  // One reference points inside the template and the other, set below, points outside it. The copy
  // must redirect the first to its own piece and leave the second alone.
  inner->other = piece->ref();
  auto* outer = piece->AddComponent<Recorder>();
  outer->other = outside->ref();

  GameObject* parent = engine.CreateObject("parent");
  parent->transform().SetPosition({10, 0, 0});
  GameObject* copy = engine.Instantiate(templ, parent);
  GameObject* copiedPiece = copy->FindChild("piece");
  ASSERT_NE(copiedPiece, nullptr);
  EXPECT_NE(copiedPiece, piece);
  EXPECT_EQ(copiedPiece->tag(), "Enemy");
  EXPECT_EQ(copiedPiece->layer(), 8);
  // The local position (2,3,0) is kept under the new parent at (10,0,0), giving 12 in x.
  EXPECT_EQ(copiedPiece->transform().position(), (engine::Vec3{12, 3, 0}));
  EXPECT_EQ(copy->GetComponent<Recorder>()->other.get(), copiedPiece) << "inner reference follows the copy";
  EXPECT_EQ(copiedPiece->GetComponent<Recorder>()->other.get(), outside) << "outer reference kept";
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_FALSE(templ->activeInHierarchy());
}

TEST_F(LifecycleTest, TransformComposesThroughParents) {
  GameObject* p = engine.CreateObject("p");
  GameObject* c = engine.CreateObject("c", p);
  p->transform().SetPosition({1, 1, 0});
  p->transform().SetLocalScale({2, 2, 1});
  c->transform().SetLocalPosition({1, 0, 0});
  // The local point is scaled first and then offset: 1 * 2 + 1 = 3 in x and 0 * 2 + 1 = 1 in y.
  EXPECT_EQ(c->transform().position(), (engine::Vec3{3, 1, 0}));
  c->SetParent(nullptr);  // world position stays
  EXPECT_EQ(c->transform().position(), (engine::Vec3{3, 1, 0}));
  p->transform().SetLocalRotation(90);
  // With false the local values are kept and the world position changes. The local position is
  // (3,1,0) since the detach: scaling gives (6,2), the quarter turn (-2,6), and the offset (-1,7).
  c->SetParent(p, false);
  engine::Vec3 w = c->transform().position();
  EXPECT_NEAR(w.x, -1, 1e-5);  // (3,1) local, scaled 2, rotated 90, offset (1,1)
  EXPECT_NEAR(w.y, 7, 1e-5);
}

}  // namespace

TEST_F(LifecycleTest, PauseAndResumeReachActiveComponentsOnlyOnAChange) {
  engine.CreateObject("a")->AddComponent<Recorder>(&journal, "a");
  GameObject* hidden = engine.CreateObject("b");
  hidden->AddComponent<Recorder>(&journal, "b");
  hidden->SetActive(false);
  // Drops the lines from adding the components and from hiding b, so that only pause and resume
  // are left to compare.
  Take();
  engine.SetApplicationPaused(true);
  engine.SetApplicationPaused(true);  // focus lost after a minimise: still the one pause
  EXPECT_TRUE(engine.applicationPaused());
  engine.SetApplicationPaused(false);
  EXPECT_EQ(Take(), (Journal{"a:Pause", "a:Resume"}));
}
