#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/Rigidbody2D.h"

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider;
using engine::Engine;
using engine::GameObject;
using engine::Physics;
using engine::RaycastHit2D;
using engine::Rigidbody2D;
using engine::Vec2;
using engine::Vec3;

namespace {

using Journal = std::vector<std::string>;

// Writes "self<other" for every trigger contact it receives.
class ContactLog : public engine::Component {
  ENGINE_COMPONENT(ContactLog)
 public:
  ContactLog() = default;
  explicit ContactLog(Journal* journal) : journal_(journal) {}
  std::function<void(Collider*)> onContact;

  void OnTriggerEnter(Collider* other) override {
    journal_->push_back(gameObject()->name() + "<" + other->gameObject()->name());
    if (onContact) onContact(other);
  }

 private:
  Journal* journal_ = nullptr;
};

// Moves its transform in a straight line over a span of game time, in the frame updates (after the
// fixed steps), the way a move tween does.
class Mover : public engine::Component {
  ENGINE_COMPONENT(Mover)
 public:
  void Go(Vec2 to, double seconds) {
    from_ = transform().position().xy();
    to_ = to;
    start_ = engine().time().time();
    seconds_ = seconds;
    moving_ = true;
  }

 protected:
  void Update() override {
    if (!moving_) return;
    double f = (engine().time().time() - start_) / seconds_;
    if (f >= 1) {
      f = 1;
      moving_ = false;
    }
    Vec2 p = f == 1 ? to_ : Vec2::Lerp(from_, to_, static_cast<float>(f));
    transform().SetPosition(Vec3(p));
  }

 private:
  Vec2 from_, to_;
  double start_ = 0, seconds_ = 1;
  bool moving_ = false;
};

class PhysicsTest : public ::testing::Test {
 protected:
  Journal journal;
  Engine engine;
  Physics physics;  // goes before the engine: the objects left then must let go of the world quietly

  void SetUp() override {
    Physics::RegisterLayer(8, "Ball");
    Physics::RegisterLayer(9, "Obstacle");
    Physics::RegisterLayer(10, "Hole");
    Physics::RegisterLayer(11, "Coin");
    engine.AddModule(&physics);
  }

  // A box collider; with a body it is dynamic with gravity scale 0 and fixed rotation, the way moving
  // pieces are made.
  GameObject* Box(const std::string& name, Vec2 at, Vec2 size = {1, 1}, bool trigger = false,
                  bool body = false, const char* layer = "Default") {
    GameObject* o = engine.CreateObject(name);
    o->SetLayer(Physics::NameToLayer(layer));
    o->transform().SetPosition(Vec3(at));
    if (body) {
      auto* rb = o->AddComponent<Rigidbody2D>();
      rb->SetGravityScale(0);
      rb->SetFixedRotation(true);
    }
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    o->AddComponent<ContactLog>(&journal);
    return o;
  }
  GameObject* Ball(const std::string& name, Vec2 at) { return Box(name, at, {1, 1}, false, true, "Ball"); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(10000);
  }
  Journal Take() {
    Journal out;
    out.swap(journal);
    return out;
  }
  static std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.collider->gameObject()->name());
    return names;
  }
};

// ---- ray casts

TEST_F(PhysicsTest, RayCastReturnsEveryHitNearestFirstWithExactGridPoints) {
  Ball("player", {2, 0});
  // Made in another order than they lie along the ray.
  Box("wall", {2, 8}, {1, 1}, false, false, "Obstacle");
  GameObject* target = Ball("target", {2, 1});  // touching the player: distance 0 for the move
  GameObject* coin = engine.CreateObject("coin");
  coin->SetLayer(Physics::NameToLayer("Coin"));
  coin->transform().SetPosition(Vec3(2, 5));
  auto* circle = coin->AddComponent<CircleCollider2D>();
  circle->SetRadius(0.25f);
  circle->SetTrigger(true);
  Box("beside", {3, 4});  // off the ray

  auto hits = physics.RaycastAll({2, 0}, {0, 1}, 99);
  ASSERT_EQ(Names(hits), (std::vector<std::string>{"target", "coin", "wall"}));
  EXPECT_EQ(hits[0].point, Vec2(2, 0.5f));
  EXPECT_EQ(hits[0].distance, 0.5f);
  EXPECT_EQ(hits[0].normal, Vec2(0, -1));
  EXPECT_EQ(hits[1].point, Vec2(2, 4.75f));
  EXPECT_EQ(hits[2].point, Vec2(2, 7.5f));
  EXPECT_FLOAT_EQ(hits[2].fraction, 7.5f / 99);
  // The body's object for a collider on a body; the collider's own object for one without.
  EXPECT_EQ(hits[0].rigidbody, target->GetComponent<Rigidbody2D>());
  EXPECT_EQ(hits[0].object, target);
  EXPECT_EQ(hits[1].rigidbody, nullptr);
  EXPECT_EQ(hits[1].object, coin);
  EXPECT_TRUE(hits[1].collider->isTrigger());

  // A non-unit direction means the same ray; the distance limits it.
  EXPECT_EQ(Names(physics.RaycastAll({2, 0}, {0, 7}, 5)), (std::vector<std::string>{"target", "coin"}));
  EXPECT_TRUE(physics.RaycastAll({2, 0}, {0, 0}, 99).empty());
  EXPECT_TRUE(physics.RaycastAll({2, 0}, {0, 1}, 0).empty());
}

TEST_F(PhysicsTest, LayerMaskKeepsOnlyTheNamedLayers) {
  Box("ball", {1, 0}, {1, 1}, false, true, "Ball");
  Box("wall", {2, 0}, {1, 1}, false, false, "Obstacle");
  Box("hole", {3, 0}, {1, 1}, true, false, "Hole");
  Box("coin", {4, 0}, {0.5f, 0.5f}, true, false, "Coin");
  Box("plain", {5, 0});
  struct Case {
    uint32_t mask;
    std::vector<std::string> hits;
  };
  const Case cases[] = {
      {Physics::kAllLayers, {"ball", "wall", "hole", "coin", "plain"}},
      {Physics::LayerMask("Ball", "Obstacle", "Hole"), {"ball", "wall", "hole"}},
      {Physics::LayerMask("Coin"), {"coin"}},
      {Physics::LayerMask("Default"), {"plain"}},
      {Physics::LayerMask("NoSuchLayer"), {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Names(physics.RaycastAll({0, 0}, {1, 0}, 99, c.mask)), c.hits) << "mask " << c.mask;
  EXPECT_EQ(Physics::NameToLayer("Hole"), 10);
  EXPECT_EQ(Physics::NameToLayer("Default"), 0);
  EXPECT_EQ(Physics::NameToLayer("NoSuchLayer"), -1);
}

TEST_F(PhysicsTest, RayCastSkipsTheCollidersItStartsIn) {
  Ball("ball", {0, 0});
  // A circle around the start as well, without a body (Box2D alone would report a circle whose
  // boundary holds the start).
  GameObject* ring = engine.CreateObject("ring");
  ring->AddComponent<CircleCollider2D>()->SetRadius(2);
  GameObject* edge = engine.CreateObject("edge");
  edge->transform().SetPosition(Vec3(1, 0));
  edge->AddComponent<CircleCollider2D>()->SetRadius(1);  // the start lies on its boundary
  Box("next", {3, 0});

  EXPECT_EQ(Names(physics.RaycastAll({0, 0}, {1, 0}, 99)), (std::vector<std::string>{"next"}));
  EXPECT_EQ(Names(physics.RaycastAll({0, 0}, {-1, 0}, 99)), (std::vector<std::string>{}));
  // From outside, the same colliders are met.
  auto hits = physics.RaycastAll({-5, 0}, {1, 0}, 99);
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"ring", "ball", "edge", "next"}));
  EXPECT_EQ(hits.at(0).point, Vec2(-2, 0));
  EXPECT_EQ(hits.at(0).normal, Vec2(-1, 0));
}

TEST_F(PhysicsTest, RayCastSeesTransformsMovedSinceTheLastStep) {
  GameObject* ball = Ball("ball", {5, 0});
  Frames(2);
  ball->transform().SetPosition(Vec3(3, 0));
  auto hits = physics.RaycastAll({0, 0}, {1, 0}, 99);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].point, Vec2(2.5f, 0));
  // A parent's move carries its children's colliders.
  GameObject* board = engine.CreateObject("board");
  GameObject* wall = Box("wall", {0, 4});
  wall->SetParent(board);
  board->transform().SetPosition(Vec3(0, 2));
  EXPECT_EQ(physics.RaycastAll({0, 0}, {0, 1}, 99).at(0).point, Vec2(0, 5.5f));
}

TEST_F(PhysicsTest, DeactivatedCollidersLeaveTheWorldAndComeBackWhereTheirObjectIs) {
  GameObject* ball = Ball("ball", {3, 0});
  GameObject* wall = Box("wall", {6, 0});
  ball->SetActive(false);
  wall->GetComponent<BoxCollider2D>()->SetEnabled(false);
  EXPECT_TRUE(physics.RaycastAll({0, 0}, {1, 0}, 99).empty());
  EXPECT_FALSE(ball->GetComponent<Rigidbody2D>()->inWorld());

  ball->transform().SetPosition(Vec3(4, 0));
  ball->SetActive(true);
  wall->GetComponent<BoxCollider2D>()->SetEnabled(true);
  auto hits = physics.RaycastAll({0, 0}, {1, 0}, 99);
  ASSERT_EQ(Names(hits), (std::vector<std::string>{"ball", "wall"}));
  EXPECT_EQ(hits[0].point, Vec2(3.5f, 0));
  EXPECT_EQ(hits[0].rigidbody, ball->GetComponent<Rigidbody2D>());

  // Without its body the collider stays in the world on a static body of its own.
  ball->GetComponent<Rigidbody2D>()->SetEnabled(false);
  hits = physics.RaycastAll({0, 0}, {1, 0}, 99);
  ASSERT_EQ(Names(hits), (std::vector<std::string>{"ball", "wall"}));
  EXPECT_EQ(hits[0].rigidbody, nullptr);

  engine.Destroy(wall);
  Frames(1);
  EXPECT_EQ(Names(physics.RaycastAll({0, 0}, {1, 0}, 99)), (std::vector<std::string>{"ball"}));
}

TEST_F(PhysicsTest, InstantiatedCopiesTakeTheSettingsAndSitOnTheirBody) {
  GameObject* templ = engine.CreateTemplate("ball");
  auto* box = templ->AddComponent<BoxCollider2D>();  // the collider comes before its body
  box->SetSize({2, 2});
  box->SetOffset({0, 1});
  box->SetTrigger(true);
  auto* rb = templ->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  rb->SetVelocity({0, 1});
  EXPECT_TRUE(physics.RaycastAll({0, -5}, {0, 1}, 99).empty());  // templates are never in the world
  GameObject* copy = engine.Instantiate(templ);
  auto hits = physics.RaycastAll({0, -5}, {0, 1}, 99);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].point, Vec2(0, 0));
  EXPECT_TRUE(hits[0].collider->isTrigger());
  EXPECT_EQ(hits[0].rigidbody, copy->GetComponent<Rigidbody2D>());
  EXPECT_EQ(hits[0].collider->attachedRigidbody(), copy->GetComponent<Rigidbody2D>());
  EXPECT_EQ(hits[0].object, copy);
  Frames(2);
  EXPECT_NEAR(copy->transform().position().y, 0.02f, 1e-6);
}

TEST_F(PhysicsTest, ACopyOfALiveBodyTakesTheVelocityItHasNowAndABodyOfItsOwn) {
  GameObject* ball = engine.CreateObject("ball");
  ball->AddComponent<BoxCollider2D>();
  auto* rb = ball->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  rb->SetVelocity({1, 0});
  Frames(1);
  rb->AddForce({0, 50});  // changes the body's velocity in the next step only
  Frames(1);
  const Vec2 live = rb->velocity();
  ASSERT_GT(live.y, 0);

  auto* copied = engine.Instantiate(ball)->GetComponent<Rigidbody2D>();
  ASSERT_TRUE(copied->inWorld());
  EXPECT_EQ(copied->velocity(), live);
  copied->SetVelocity({0, 0});
  EXPECT_EQ(rb->velocity(), live) << "the copy has its own body";
}

// ---- trigger contacts

TEST_F(PhysicsTest, ABoxStoppedAtATriggersEdgeTouchesItAndOneACellShortDoesNot) {
  struct Case {
    float stopX;
    Journal expected;
  };
  // The hole spans x 3.5 to 4.5; the ball is 1 wide.
  const Case cases[] = {
      {3, {"ball<hole", "hole<ball"}},  // edges meet: Box2D's skin makes them touch
      {2, {}},                          // a cell short
  };
  for (const Case& c : cases) {
    GameObject* ball = Ball("ball", {0, 0});
    auto* mover = ball->AddComponent<Mover>();
    GameObject* hole = Box("hole", {4, 0}, {1, 1}, true, false, "Hole");
    Frames(2);
    mover->Go({c.stopX, 0}, 0.3);
    Frames(40);
    EXPECT_EQ(Take(), c.expected) << "stop at " << c.stopX;
    engine.Destroy(ball);
    engine.Destroy(hole);
    Frames(1);
  }
}

TEST_F(PhysicsTest, AFastMoveTouchesEveryTriggerOnItsWayInOrder) {
  GameObject* ball = Ball("ball", {0, 0});
  // Made out of the order in which the ball passes them.
  Box("coin3", {3, 0}, {0.2f, 0.2f}, true, false, "Coin");
  Box("coin1", {1, 0}, {0.2f, 0.2f}, true, false, "Coin");
  Box("coin2", {2, 0}, {0.2f, 0.2f}, true, false, "Coin");
  Frames(2);
  EXPECT_TRUE(Take().empty());
  ball->transform().SetPosition(Vec3(6, 0));  // six cells in one fixed step
  Frames(2);
  EXPECT_EQ(Take(),
            (Journal{"ball<coin1", "coin1<ball", "ball<coin2", "coin2<ball", "ball<coin3", "coin3<ball"}));
  Frames(4);
  EXPECT_TRUE(Take().empty());
  // Passed and left behind, so the way back touches them again, in the order met.
  ball->transform().SetPosition(Vec3(0, 0));
  Frames(2);
  EXPECT_EQ(Take(),
            (Journal{"ball<coin3", "coin3<ball", "ball<coin2", "coin2<ball", "ball<coin1", "coin1<ball"}));
}

TEST_F(PhysicsTest, ASweptMoveTouchesWhatStoppingOnTheWayWouldTouch) {
  // A trigger beside the path, its edge a small gap from the ball's side. Box2D's skin (0.01 on each
  // polygon) makes a gap under 0.02 touch.
  struct Case {
    float gap;
    bool touches;
  };
  const Case cases[] = {{0, true}, {0.01f, true}, {0.022f, false}, {0.03f, false}};
  for (const Case& c : cases) {
    for (bool fast : {true, false}) {
      GameObject* ball = Ball("ball", {0, 0});
      GameObject* coin = Box("coin", {3, 0.5f + 0.1f + c.gap}, {0.2f, 0.2f}, true, false, "Coin");
      Frames(2);
      if (fast) {
        ball->transform().SetPosition(Vec3(6, 0));
        Frames(2);
      } else {
        for (int x = 1; x <= 60; ++x) {
          ball->transform().SetPosition(Vec3(x * 0.1f, 0));
          Frames(2);
        }
      }
      EXPECT_EQ(!Take().empty(), c.touches) << "gap " << c.gap << (fast ? " fast" : " slow");
      engine.Destroy(ball);
      engine.Destroy(coin);
      Frames(1);
    }
  }
}

TEST_F(PhysicsTest, ATouchingPairIsReportedOnceUntilItSeparates) {
  GameObject* ball = Ball("ball", {0, 0});
  Box("coin", {0, 0}, {0.5f, 0.5f}, true, false, "Coin");
  Frames(2);
  EXPECT_EQ(Take(), (Journal{"ball<coin", "coin<ball"}));
  // Moving while still overlapping reports nothing.
  ball->transform().SetPosition(Vec3(0.5f, 0));
  Frames(10);
  EXPECT_TRUE(Take().empty());
  ball->transform().SetPosition(Vec3(3, 0));
  Frames(2);
  ball->transform().SetPosition(Vec3(0.25f, 0));
  Frames(2);
  EXPECT_EQ(Take(), (Journal{"ball<coin", "coin<ball"}));
}

TEST_F(PhysicsTest, ContactsNeedADynamicBodyOnOneSide) {
  struct Case {
    const char* kind;
    bool body;
    Rigidbody2D::BodyType type;
    bool expected;
  };
  const Case cases[] = {
      {"dynamic", true, Rigidbody2D::BodyType::Dynamic, true},
      {"kinematic", true, Rigidbody2D::BodyType::Kinematic, false},
      {"static", true, Rigidbody2D::BodyType::Static, false},
      {"no body", false, Rigidbody2D::BodyType::Dynamic, false},
  };
  for (const Case& c : cases) {
    GameObject* piece = Box("piece", {-3, 0}, {1, 1}, false, c.body);
    if (c.body) piece->GetComponent<Rigidbody2D>()->SetBodyType(c.type);
    GameObject* hole = Box("hole", {0, 0}, {1, 1}, true, false, "Hole");
    Frames(2);
    piece->transform().SetPosition(Vec3(0, 0));
    Frames(2);
    EXPECT_EQ(!Take().empty(), c.expected) << c.kind;
    engine.Destroy(piece);
    engine.Destroy(hole);
    Frames(1);
  }
}

TEST_F(PhysicsTest, ContactsReachEveryEnabledComponentOfBothObjectsInCreationOrder) {
  GameObject* hole = Box("hole", {0, 0}, {1, 1}, true, false, "Hole");
  auto* second = hole->AddComponent<ContactLog>(&journal);
  auto* disabled = hole->AddComponent<ContactLog>(&journal);
  disabled->SetEnabled(false);
  int calls = 0;
  second->onContact = [&](Collider*) { ++calls; };
  Frames(2);
  // Both balls start touching the hole in the same step.
  Ball("left", {-0.6f, 0});
  Ball("right", {0.6f, 0});
  Frames(2);
  EXPECT_EQ(Take(),
            (Journal{"hole<left", "hole<left", "left<hole", "hole<right", "hole<right", "right<hole"}));
  EXPECT_EQ(calls, 2);
}

TEST_F(PhysicsTest, AContactWhoseColliderLeftTheWorldIsDropped) {
  GameObject* ball = Ball("ball", {0, 0});
  GameObject* hole = Box("hole", {2, 0}, {0.2f, 0.2f}, true, false, "Hole");
  Box("coin", {4, 0}, {0.2f, 0.2f}, true, false, "Coin");
  // The hole takes the ball off the board as it touches it, as a pooled ball leaves.
  hole->GetComponent<ContactLog>()->onContact = [](Collider* other) {
    other->gameObject()->SetActive(false);
  };
  Frames(2);
  ball->transform().SetPosition(Vec3(6, 0));
  Frames(2);
  // The ball passed the coin in the same step, but had left the world before that contact came up.
  EXPECT_EQ(Take(), (Journal{"ball<hole", "hole<ball"}));
  ball->transform().SetPosition(Vec3(20, 0));
  ball->SetActive(true);
  Frames(2);
  EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTest, ANewObjectIsPlacedWhereItIsAtItsFirstStepNotSwept) {
  GameObject* ball = Ball("ball", {0, 0});  // made at the origin, then put in place, as a spawn may do
  Box("coin", {2, 0}, {0.2f, 0.2f}, true, false, "Coin");
  ball->transform().SetPosition(Vec3(5, 0));
  Frames(4);
  EXPECT_TRUE(Take().empty());
  // A ray cast in between moves it as well, and the next step still sweeps from where the last one left it.
  ball->transform().SetPosition(Vec3(0, 0));
  EXPECT_EQ(physics.RaycastAll({-5, 0}, {1, 0}, 99).at(0).point, Vec2(-0.5f, 0));
  Frames(2);
  EXPECT_EQ(Take(), (Journal{"ball<coin", "coin<ball"}));
}

// ---- bodies

TEST_F(PhysicsTest, GravityScaleDecidesWhetherADynamicBodyFalls) {
  GameObject* falling = Box("falling", {0, 10}, {1, 1}, false, true);
  falling->GetComponent<Rigidbody2D>()->SetGravityScale(1);
  GameObject* resting = Box("resting", {5, 10}, {1, 1}, false, true);
  Frames(2);  // one fixed step of 0.02 s
  EXPECT_EQ(physics.gravity(), Vec2(0, -9.81f));
  EXPECT_NEAR(falling->GetComponent<Rigidbody2D>()->velocity().y, -9.81f * 0.02f, 1e-5);
  EXPECT_NEAR(falling->transform().position().y, 10 - 9.81f * 0.02f * 0.02f, 1e-5);
  Frames(98);
  EXPECT_LT(falling->transform().position().y, 6);
  EXPECT_EQ(resting->transform().position(), Vec3(5, 10));
  EXPECT_EQ(resting->GetComponent<Rigidbody2D>()->velocity(), Vec2(0, 0));
}

TEST_F(PhysicsTest, VelocityAndForcesMoveBodiesAndTheMoveReachesTheTransform) {
  // A 2 x 2 box, still of mass 1: a force is an acceleration.
  GameObject* pushed = Box("pushed", {0, 0}, {2, 2}, false, true);
  GameObject* sliding = Box("sliding", {0, 5}, {1, 1}, false, true);
  auto* slider = sliding->GetComponent<Rigidbody2D>();
  slider->SetBodyType(Rigidbody2D::BodyType::Kinematic);
  slider->SetVelocity({1, 0});
  Frames(1);
  pushed->GetComponent<Rigidbody2D>()->AddForce({3, 0});
  Frames(1);
  EXPECT_NEAR(pushed->GetComponent<Rigidbody2D>()->velocity().x, 3 * 0.02f, 1e-6);
  Frames(2);  // the force lasted one step only
  EXPECT_NEAR(pushed->GetComponent<Rigidbody2D>()->velocity().x, 3 * 0.02f, 1e-6);
  EXPECT_NEAR(sliding->transform().position().x, 0.04f, 1e-6);
  // The velocity survives leaving the world.
  sliding->SetActive(false);
  sliding->SetActive(true);
  EXPECT_EQ(slider->velocity(), Vec2(1, 0));
}

}  // namespace
