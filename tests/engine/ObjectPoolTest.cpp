/*
 * Exercises the engine's object pool, which hands out copies of a template, parks them when
 * recycled and reuses them for later spawns. The tests follow instances from Spawn to Recycle and
 * back, reading the spawned and free counts and a journal of hooks written by recorders on the
 * template and its child. A ticket ties a recycle request to one particular spawn of an instance.
 * Because destruction is deferred, tests that destroy objects step a frame before they look at the
 * counts.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/pool/ObjectPool.h"
#include "engine/tween/Tweens.h"
#include "support/Recorder.h"

using engine::Engine;
using engine::GameObject;
using engine::NextFrame;
using engine::ObjectPool;
using engine::PoolTicket;
using engine::Routine;
using engine::Vec3;
using engine::WaitSeconds;
using test::Recorder;

namespace {

using Journal = std::vector<std::string>;

// Counts the resumptions of a routine that it starts on itself when enabled.
struct Ticker : engine::Component {
  ENGINE_COMPONENT(Ticker)
 public:
  // Set on the template's component and copied with it, so the instances of that template add to
  // the same counter. It must be set before a frame runs, as Tick dereferences it unchecked.
  int* ticks = nullptr;

 protected:
  // Runs at each spawn, including a reuse, so a recycled instance needs its old routine stopped or
  // it would count twice per frame.
  void OnEnable() override { StartRoutine(Tick(ticks)); }

 private:
  // Static, with the pointer passed as a parameter, so the coroutine keeps its own copy and does
  // not touch the component. The loop has no end of its own; it lasts until the engine stops the
  // routine.
  static Routine Tick(int* ticks) {
    for (;;) {
      // The wait comes before the count, so the spawn itself adds nothing and n frames afterwards
      // give n ticks.
      co_await NextFrame{};
      ++*ticks;
    }
  }
};

class ObjectPoolTest : public ::testing::Test {
 protected:
  Journal journal;  // these outlive the engine, whose teardown still runs hooks
  int replacements = 0;
  Engine engine;
  // This and the two members below are initialised from engine, and MakeTemplate also uses
  // journal, so they must stay declared after both.
  ObjectPool& pool = engine.pool();
  GameObject* board = engine.CreateObject("board");
  GameObject* ball = MakeTemplate("ball");

  GameObject* MakeTemplate(const std::string& name) {
    GameObject* t = engine.CreateTemplate(name);
    t->AddComponent<Recorder>(&journal, name);
    // A scale other than the default, so that a test can tell whether reuse restores the
    // template's scale.
    t->transform().SetLocalScale({2, 2, 1});
    // The child gives each instance a subtree, which lets the tests check that recycling reaches
    // below the root.
    GameObject* skin = engine.CreateObject("skin", t);
    skin->AddComponent<Recorder>(&journal, name + "/skin");
    return t;
  }
  Journal Take() {
    Journal out;
    out.swap(journal);
    return out;
  }
  void Frames(int n) {
    // Each frame is 0.01 s, which is the basis for the timings of waits and tweens below.
    for (int i = 0; i < n; ++i) engine.Step(10000);
  }
};

TEST_F(ObjectPoolTest, SpawnPlacesTheInstanceBeforeItsHooksRun) {
  struct Probe : engine::Component {
    ENGINE_COMPONENT(Probe)
   public:
    // Starts at a value that no spawn here uses, so a match proves that OnEnable ran and saw the
    // final position.
    Vec3 seen{-1, -1, -1};
    GameObject* parentSeen = nullptr;

   protected:
    void OnEnable() override {
      seen = transform().localPosition();
      parentSeen = gameObject()->parent();
    }
  };
  ball->AddComponent<Probe>();
  // Moves the board off the origin so that local and world positions differ: local x 2 becomes
  // world x 12.
  board->transform().SetPosition({10, 0, 0});

  GameObject* a = pool.Spawn(ball, board, {2, 4, 0});
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->parent(), board);
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(a->transform().localPosition(), (Vec3{2, 4, 0}));
  EXPECT_EQ(a->transform().position(), (Vec3{12, 4, 0}));
  EXPECT_EQ(a->GetComponent<Probe>()->seen, (Vec3{2, 4, 0}));
  EXPECT_EQ(a->GetComponent<Probe>()->parentSeen, board);
  // The root gets both of its hooks before the child gets its first.
  EXPECT_EQ(Take(), (Journal{"ball:Awake", "ball:OnEnable", "ball/skin:Awake", "ball/skin:OnEnable"}));

  // Without a parent argument the instance becomes a root and the position is a world position.
  GameObject* b = pool.Spawn(ball, Vec3{-3, 5, 0});
  EXPECT_NE(b, a);
  EXPECT_EQ(b->parent(), nullptr);
  EXPECT_EQ(b->transform().position(), (Vec3{-3, 5, 0}));
  EXPECT_EQ(pool.CountSpawned(ball), 2);
  EXPECT_EQ(pool.CountFree(ball), 0);
  EXPECT_EQ(pool.Spawn(nullptr, Vec3{}), nullptr);
}

TEST_F(ObjectPoolTest, ReuseRunsEnableAgainButCreationAndStartOnce) {
  GameObject* a = pool.Spawn(ball, board, {1, 1, 0});
  // Lets Start run during the first spawn, so that a Start after the reuse would be a second one.
  Frames(1);
  Take();

  ASSERT_TRUE(pool.Recycle(a));
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(a->activeInHierarchy());
  EXPECT_NE(a->parent(), board) << "parked away from the board";
  EXPECT_EQ(pool.CountFree(ball), 1);
  EXPECT_EQ(Take(), (Journal{"ball:OnDisable", "ball/skin:OnDisable"}));

  a->transform().SetLocalScale({0.1f, 0.1f, 1});  // as a killed shrink tween might leave it
  GameObject* again = pool.Spawn(ball, Vec3{7, 8, 0});
  EXPECT_EQ(again, a) << "the freed instance is reused";
  EXPECT_EQ(again->parent(), nullptr);
  EXPECT_EQ(again->transform().position(), (Vec3{7, 8, 0}));
  EXPECT_EQ(again->transform().localScale(), (Vec3{2, 2, 1})) << "back to the template's scale";
  EXPECT_EQ(pool.CountSpawned(ball), 1);
  EXPECT_EQ(pool.CountFree(ball), 0);
  Frames(1);
  Journal hooks = Take();
  // Matches Update, LateUpdate and FixedUpdate alike, since how often those run is not the point
  // here; a repeated Awake or Start would remain and fail the test.
  std::erase_if(hooks, [](const std::string& h) { return h.ends_with("Update"); });
  EXPECT_EQ(hooks, (Journal{"ball:OnEnable", "ball/skin:OnEnable"})) << "no second Awake or Start";
}

TEST_F(ObjectPoolTest, RecycleOncePerSpawnAndStaleTicketCannotRecycleALaterSpawn) {
  GameObject* a = pool.Spawn(ball, board, {});
  PoolTicket first = pool.Ticket(a);
  // Generation 0 marks a ticket that names no spawn, as the ticket of a free instance shows
  // further down.
  EXPECT_NE(first.generation, 0u);

  EXPECT_TRUE(pool.Recycle(a));
  Take();
  EXPECT_FALSE(pool.Recycle(a)) << "second recycle of the same spawn";
  EXPECT_FALSE(pool.Recycle(first));
  EXPECT_TRUE(Take().empty()) << "no hooks ran again";
  EXPECT_EQ(pool.CountFree(ball), 1) << "parked once, not twice";
  EXPECT_EQ(pool.Ticket(a).generation, 0u) << "a free instance gives no usable ticket";

  GameObject* b = pool.Spawn(ball, board, {});
  // The same object is handed out again, so the pointer cannot tell the two spawns apart; only the
  // generation in the ticket can.
  ASSERT_EQ(b, a);
  EXPECT_FALSE(pool.Recycle(first)) << "the late callback's ticket names the earlier spawn";
  EXPECT_TRUE(pool.IsSpawned(b));
  EXPECT_TRUE(b->activeInHierarchy());
  EXPECT_TRUE(pool.Recycle(pool.Ticket(b)));
  EXPECT_FALSE(pool.IsSpawned(b));

  // An object that did not come from the pool is refused and left active.
  GameObject* stranger = engine.CreateObject("stranger");
  EXPECT_FALSE(pool.Recycle(stranger));
  EXPECT_TRUE(stranger->activeInHierarchy());
  EXPECT_FALSE(pool.IsSpawned(stranger));
}

TEST_F(ObjectPoolTest, RecycleStopsRoutinesOfTheWholeSubtree) {
  int rootTicks = 0, childTicks = 0, sleeperTicks = 0;
  ball->AddComponent<Ticker>()->ticks = &rootTicks;
  ball->FindChild("skin")->AddComponent<Ticker>()->ticks = &childTicks;
  GameObject* a = pool.Spawn(ball, board, {});
  Frames(2);
  EXPECT_EQ(rootTicks, 2);
  EXPECT_EQ(childTicks, 2);

  // A timed wait deeper in the subtree must not outlive the spawn either.
  struct Sleeper : engine::Component {
    ENGINE_COMPONENT(Sleeper)
  };
  // Attached to the spawned instance and not to the template, so the recycle has to stop routines
  // on objects that were added later, too.
  GameObject* extra = engine.CreateObject("extra", a);
  auto* sleeper = extra->AddComponent<Sleeper>();
  // The counter is a parameter and not a capture: the lambda object dies at the end of this
  // statement, while the coroutine's copy of the parameter lives on.
  sleeper->StartRoutine([](int* ticks) -> Routine {
    co_await WaitSeconds{0.05f};
    ++*ticks;
  }(&sleeperTicks));

  ASSERT_TRUE(pool.Recycle(a));
  extra->SetParent(nullptr);  // taken out: if its routine survived, it would now resume
  // 0.1 s, twice the sleeper's wait, so a routine that survived would have had time to resume.
  Frames(10);
  EXPECT_EQ(rootTicks, 2);
  EXPECT_EQ(childTicks, 2);
  EXPECT_EQ(sleeperTicks, 0);
  EXPECT_EQ(engine.routines().count(), 0u);

  pool.Spawn(ball, board, {});
  Frames(1);
  EXPECT_EQ(rootTicks, 3) << "the new spawn starts its own routine";
}

TEST_F(ObjectPoolTest, RecycleKillsTheTweensOfTheWholeSubtreeWithoutCompletingThem) {
  GameObject* a = pool.Spawn(ball, board, {});
  GameObject* skin = a->FindChild("skin");
  bool completed = false;
  auto move = engine::Tweens::Move(a, {5, 0, 0}, 0.3f).OnComplete([&] { completed = true; });
  auto grow = engine::Tweens::Scale(skin, {3, 3, 1}, 0.3f);
  // 0.1 s of the 0.3 s, so both tweens are still under way when the instance is recycled.
  Frames(10);
  ASSERT_TRUE(move.IsActive());
  Vec3 stoppedAt = a->transform().localPosition();

  pool.Recycle(a);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(grow.IsActive()) << "a child's tween dies with the spawn too";
  // 0.4 s, more than the tweens had left, so one that was still alive would move the object or
  // call the completion.
  Frames(40);
  EXPECT_FALSE(completed);
  EXPECT_EQ(a->transform().localPosition(), stoppedAt);
}

TEST_F(ObjectPoolTest, RecycleFromInsideItsOwnRoutineEndsIt) {
  struct SelfRecycler : engine::Component {
    ENGINE_COMPONENT(SelfRecycler)
   public:
    int after = 0;
    // Starts as true so that the expected false can only come from the second Recycle call.
    bool secondRecycle = true;

   protected:
    void OnEnable() override { StartRoutine(Run(this)); }

   private:
    static Routine Run(SelfRecycler* self) {
      co_await NextFrame{};
      self->engine().pool().Recycle(self->gameObject());
      // Recycling the object does not cut the running coroutine short: it goes on to its next
      // co_await and is not resumed after that. This line therefore runs, and the increment below
      // does not.
      self->secondRecycle = self->engine().pool().Recycle(self->gameObject());
      co_await NextFrame{};
      ++self->after;
    }
  };
  ball->AddComponent<SelfRecycler>();
  GameObject* a = pool.Spawn(ball, board, {});
  Frames(5);
  auto* r = a->GetComponent<SelfRecycler>();
  EXPECT_FALSE(a->activeInHierarchy());
  EXPECT_FALSE(r->secondRecycle);
  EXPECT_EQ(r->after, 0);
  EXPECT_EQ(pool.CountFree(ball), 1);
}

TEST_F(ObjectPoolTest, RecycleAllFreesEveryInstanceOfOneTemplateOnly) {
  GameObject* coin = MakeTemplate("coin");
  std::vector<GameObject*> balls;
  for (int i = 0; i < 3; ++i) balls.push_back(pool.Spawn(ball, board, {float(i), 0, 0}));
  GameObject* c = pool.Spawn(coin, board, {});
  pool.Recycle(balls[1]);
  // Discards the hooks of the single recycle above, leaving those of the two balls that RecycleAll
  // still has to free.
  Take();

  pool.RecycleAll(ball);
  EXPECT_EQ(Take(),
            (Journal{"ball:OnDisable", "ball/skin:OnDisable", "ball:OnDisable", "ball/skin:OnDisable"}))
      << "the one already recycled is not recycled again";
  EXPECT_EQ(pool.CountSpawned(ball), 0);
  EXPECT_EQ(pool.CountFree(ball), 3);
  EXPECT_TRUE(pool.IsSpawned(c));
  EXPECT_TRUE(c->activeInHierarchy());

  for (int i = 0; i < 3; ++i) pool.Spawn(ball, board, {});
  EXPECT_EQ(pool.CountFree(ball), 0);
  EXPECT_EQ(pool.CountSpawned(ball), 3) << "all three reused, none made";
  pool.Spawn(ball, board, {});
  EXPECT_EQ(pool.CountSpawned(ball), 4);
}

TEST_F(ObjectPoolTest, RecycleAllToleratesHooksThatSpawnAndRecycle) {
  // Each disabled ball recycles the next one and spawns a replacement: the call still ends, with the
  // replacements left spawned.
  struct Chain : engine::Component {
    ENGINE_COMPONENT(Chain)
   public:
    engine::Ref<GameObject> next;
    const GameObject* templ = nullptr;
    // Points to a fixture member, not a local of the test, because OnDisable can still run while
    // the engine is torn down and must find the counter alive.
    int* spawned = nullptr;

   protected:
    void OnDisable() override {
      // In this test only a has a next. Recycling b from a's hook runs b's hook inside it: b's
      // hook spawns the first replacement, a third instance, and then a's hook spawns the second,
      // which reuses b.
      engine().pool().Recycle(next.get());
      // The limit of two is what ends the chain, since a replacement that gets disabled runs this
      // hook as well.
      if (*spawned < 2) {
        ++*spawned;
        engine().pool().Spawn(templ, Vec3{});
      }
    }
  };
  auto* chain = ball->AddComponent<Chain>();
  chain->templ = ball;
  chain->spawned = &replacements;
  GameObject* a = pool.Spawn(ball, board, {});
  GameObject* b = pool.Spawn(ball, board, {});
  a->GetComponent<Chain>()->next = b->ref();

  pool.RecycleAll(ball);
  EXPECT_FALSE(pool.IsSpawned(a));
  EXPECT_EQ(replacements, 2);
  EXPECT_TRUE(pool.IsSpawned(b)) << "recycled by a's hook, then reused for the second replacement";
  EXPECT_TRUE(b->activeInHierarchy());
  EXPECT_EQ(pool.CountSpawned(ball), 2);
}

TEST_F(ObjectPoolTest, InstanceDestroyedElsewhereIsForgotten) {
  GameObject* a = pool.Spawn(ball, board, {});
  GameObject* b = pool.Spawn(ball, board, {});
  pool.Recycle(b);
  engine.Destroy(a);
  // Refused in the same frame, before the deferred destruction has happened; otherwise a doomed
  // instance could be parked and handed out again.
  EXPECT_FALSE(pool.Recycle(a)) << "about to be destroyed";
  engine.Destroy(board);  // b is parked elsewhere and survives
  Frames(1);
  EXPECT_EQ(pool.CountSpawned(ball), 0);
  EXPECT_EQ(pool.CountFree(ball), 1);

  GameObject* parked = b;
  // Parked instances are children of the pool's hidden root, so destroying it removes b as well
  // and empties the free set.
  engine.Destroy(parked->parent());  // the hidden root, and with it every parked instance
  Frames(1);
  EXPECT_EQ(pool.CountFree(ball), 0);
  GameObject* fresh = pool.Spawn(ball, Vec3{1, 2, 0});
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->activeInHierarchy());
  EXPECT_TRUE(pool.Recycle(fresh)) << "a new hidden root is made on demand";
  EXPECT_EQ(pool.CountFree(ball), 1);
}

TEST_F(ObjectPoolTest, ManyInstancesDestroyedElsewhereLeaveExactCountsAndReuseOrder) {
  // The pool forgets destroyed instances lazily; across many of them and several prunes it must still
  // count exactly and reuse the most recently recycled survivor first.
  std::vector<GameObject*> made;
  for (int i = 0; i < 200; ++i) made.push_back(pool.Spawn(ball, Vec3{float(i), 0, 0}));
  for (GameObject* o : made) pool.Recycle(o);
  // The even ones go, leaving the 100 odd ones; made[199] was recycled last and so comes back
  // first, followed by made[197].
  for (int i = 0; i < 200; i += 2) engine.Destroy(made[i]);  // parked ones
  Frames(1);
  EXPECT_EQ(pool.CountFree(ball), 100);
  EXPECT_EQ(pool.Spawn(ball, Vec3{}), made[199]);
  EXPECT_EQ(pool.Spawn(ball, Vec3{}), made[197]);

  std::vector<GameObject*> spawned;
  for (int i = 0; i < 300; ++i) spawned.push_back(pool.Spawn(ball, Vec3{}));
  EXPECT_EQ(pool.CountSpawned(ball), 302) << "98 reused, 202 made";
  EXPECT_EQ(pool.CountFree(ball), 0);
  // Reuse goes on downwards by twos from made[195], so the 98th spawn gets 195 - 2 * 97 = 1, the
  // last free one.
  EXPECT_EQ(spawned[97], made[1]);
  // Every third of 300 is 100 instances, taking the spawned count from 302 to 202.
  for (int i = 0; i < 300; i += 3) engine.Destroy(spawned[i]);  // spawned ones
  Frames(1);
  EXPECT_EQ(pool.CountSpawned(ball), 202);
  pool.RecycleAll(ball);
  EXPECT_EQ(pool.CountSpawned(ball), 0);
  EXPECT_EQ(pool.CountFree(ball), 202);
  // 202 of these come from the free set and the other 48 are new.
  for (int i = 0; i < 250; ++i) pool.Spawn(ball, Vec3{});
  EXPECT_EQ(pool.CountSpawned(ball), 250);
  EXPECT_EQ(pool.CountFree(ball), 0);
}

TEST_F(ObjectPoolTest, SceneUnloadClearsPoolsWithoutCrash) {
  int ticks = 0;
  ball->AddComponent<Ticker>()->ticks = &ticks;
  // A scene that builds nothing; loading it is needed only for what it unloads.
  engine.scenes().Register(0, "level", [](Engine&) {});
  GameObject* a = pool.Spawn(ball, board, {});
  GameObject* b = pool.Spawn(ball, Vec3{});
  PoolTicket late = pool.Ticket(a);
  pool.Recycle(b);
  engine.DontDestroyOnLoad(ball);  // the template outlives the scene; its instances do not

  engine.scenes().LoadSceneNow(0);
  Frames(1);
  EXPECT_FALSE(late.object);
  EXPECT_FALSE(pool.Recycle(late));
  EXPECT_EQ(pool.CountSpawned(ball), 0);
  EXPECT_EQ(pool.CountFree(ball), 0);

  GameObject* c = pool.Spawn(ball, Vec3{});
  ASSERT_NE(c, nullptr);
  Frames(1);
  // One tick, from c alone: the routines of the instances that went with the old scene have added
  // nothing.
  EXPECT_EQ(ticks, 1);
  EXPECT_TRUE(pool.Recycle(c));
  EXPECT_EQ(pool.CountFree(ball), 1);
}

}  // namespace
