/*
 * Mirrors objects into a Box2D world and turns its trigger contacts into OnTriggerEnter calls.
 * Attach and Detach create and destroy bodies and fixtures as components come and go, and user
 * data pointers lead back from Box2D to the engine's side. BodyState holds the transform last
 * exchanged, which is how moves made by code are told from moves made by physics. FixedStep runs
 * sync, sweep, world step, write-back and dispatch in that order; the sweep and the contact
 * listener share touching_, so a touch found by both is reported once.
 */
#include "engine/physics/Physics.h"

#include <box2d/b2_time_of_impact.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

Physics* g_current = nullptr;

constexpr float kGravity = -9.81f;
constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
// Longest ray the world is asked about; longer casts are cut to it.
constexpr double kMaxRayLength = 1e6;

std::array<std::string, Physics::kMaxLayers>& LayerNames() {
  // Built on first use, so a layer can be registered even while other statics are still being
  // initialised.
  static std::array<std::string, Physics::kMaxLayers> names = [] {
    std::array<std::string, Physics::kMaxLayers> n;
    n[0] = "Default";
    return n;
  }();
  return names;
}

Collider* ColliderOf(b2Fixture* fixture) {
  return reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
}

// Box2D's own rule (b2Body::ShouldCollide, private there): no contact within a body, nor between two
// bodies of which neither is dynamic. We add no joints and no filters.
bool BodiesMayTouch(const b2Body* a, const b2Body* b) {
  if (a == b || !a->IsEnabled() || !b->IsEnabled()) return false;
  return a->GetType() == b2_dynamicBody || b->GetType() == b2_dynamicBody;
}

b2Sweep SweepOf(b2Vec2 from, b2Vec2 to, float angle) {
  b2Sweep sweep;
  // FixMass keeps the centre of mass of a dynamic body at its origin, so c0 and c are plain body
  // positions. Equal angles at both ends mean the sweep does not turn.
  sweep.localCenter.SetZero();
  sweep.c0 = from;
  sweep.c = to;
  sweep.a0 = angle;
  sweep.a = angle;
  sweep.alpha0 = 0;
  return sweep;
}

// Where a ray (unit direction, in double so that grid-aligned hits come out exact) enters a fixture's
// shape, or false. Box2D's fraction is single precision and would put a hit 3.5 units away at 3.4999998.
bool EntryDistance(const b2Fixture* fixture, double ox, double oy, double ux, double uy, double maxDistance,
                   double* distance, b2Vec2* normal) {
  const b2Transform& xf = fixture->GetBody()->GetTransform();
  if (fixture->GetType() == b2Shape::e_polygon) {
    auto* poly = static_cast<const b2PolygonShape*>(fixture->GetShape());
    double lower = 0, upper = maxDistance;
    int index = -1;
    // Clips the ray against each edge: edges facing it raise lower, edges facing away reduce
    // upper. From (0, 0) along +x to a unit box centred at (4, 0), the left edge has numerator
    // -3.5 and denominator -1, so lower becomes 3.5; the right edge sets upper to 4.5, and the
    // entry is at 3.5.
    for (int32 i = 0; i < poly->m_count; ++i) {
      b2Vec2 v = b2Mul(xf, poly->m_vertices[i]);
      b2Vec2 n = b2Mul(xf.q, poly->m_normals[i]);
      double numerator = n.x * (v.x - ox) + n.y * (v.y - oy);
      double denominator = n.x * ux + n.y * uy;
      // The ray runs parallel to this edge and misses the polygon if it starts on the outer side.
      if (denominator == 0) {
        if (numerator < 0) return false;
      } else if (denominator < 0 && numerator < lower * denominator) {
        lower = numerator / denominator;
        index = i;
      } else if (denominator > 0 && numerator < upper * denominator) {
        upper = numerator / denominator;
      }
      if (upper < lower) return false;
    }
    // No edge raised lower above 0, so the ray starts inside the polygon or on its boundary and
    // has no entry point.
    if (index < 0) return false;
    *distance = lower;
    *normal = b2Mul(xf.q, poly->m_normals[index]);
    return true;
  }
  if (fixture->GetType() == b2Shape::e_circle) {
    auto* circle = static_cast<const b2CircleShape*>(fixture->GetShape());
    b2Vec2 c = b2Mul(xf, circle->m_p);
    double sx = ox - c.x, sy = oy - c.y;
    double r = circle->m_radius;
    // Solves |s + t * u| = r for the nearer t; u has length 1, so the quadratic's leading factor
    // is 1. From (0, 0) along +x to a circle of radius 0.5 at (4, 0): b = 15.75, along = -4, sigma
    // = 0.25 and t = 4 - 0.5 = 3.5.
    double b = sx * sx + sy * sy - r * r;
    double along = sx * ux + sy * uy;
    double sigma = along * along - b;
    if (sigma < 0) return false;
    double t = -along - std::sqrt(sigma);
    // A negative t means that the circle lies behind the start or contains it.
    if (t < 0 || t > maxDistance) return false;
    *distance = t;
    normal->Set(static_cast<float>((ox + ux * t - c.x) / r), static_cast<float>((oy + uy * t - c.y) / r));
    return true;
  }
  return false;
}

class RayCollector : public b2RayCastCallback {
 public:
  struct Found {
    b2Fixture* fixture;
    float fraction;
    b2Vec2 normal;
  };
  std::vector<Found> found;

  float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2& normal, float fraction) override {
    found.push_back({fixture, fraction, normal});
    return 1;  // keep going: we want every hit
  }
};

}  // namespace

// What the sync keeps for each body.
struct Physics::BodyState {
  b2Body* body = nullptr;
  GameObject* object = nullptr;
  Vec2 position;        // the object's world position as last given to or read from the body
  float rotation = 0;   // its world rotation in degrees, likewise
  float angle = 0;      // the body's angle in radians that goes with rotation
  Vec2 stepPosition;    // where the body was at the end of the last fixed step: the sweep's start
  bool placed = false;  // false until its first fixed step: a new body is placed, not swept
  // Grows with each body made, so Sweep can tell the older of two movers.
  uint64_t serial = 0;
};

struct Physics::Contact {
  Ref<Collider> a, b;  // a is on the older object
  // The serials when the contact was made. Live compares them with the current ones, so a contact
  // of a fixture since removed or rebuilt is dropped.
  uint64_t serialA = 0, serialB = 0;
  uint64_t objectA = 0, objectB = 0;
  float t = 0;  // along the sweep; 0 for the world's own contacts
};

// Collects the world's trigger contacts during a step; nothing may be dispatched from in here.
class Physics::Listener : public b2ContactListener {
 public:
  explicit Listener(Physics& physics) : physics_(physics) {}

  void BeginContact(b2Contact* contact) override {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    // Pairs without a trigger are solved by Box2D and not reported.
    if (!fa->IsSensor() && !fb->IsSensor()) return;
    Collider* a = ColliderOf(fa);
    Collider* b = ColliderOf(fb);
    // The insert fails for a pair that Sweep has already recorded in this step, which keeps the
    // same touch from being queued twice.
    if (physics_.touching_.insert(Key(a, b)).second)
      physics_.stepContacts_.push_back(physics_.MakeContact(a, b, 0));
  }

  void EndContact(b2Contact* contact) override {
    // This also runs from DestroyFixture inside Detach, so the colliders must still have their
    // serials at that point.
    physics_.touching_.erase(Key(ColliderOf(contact->GetFixtureA()), ColliderOf(contact->GetFixtureB())));
  }

  static PairKey Key(const Collider* a, const Collider* b) { return std::minmax(a->serial_, b->serial_); }

 private:
  Physics& physics_;
};

Physics::Physics()
    : listener_(std::make_unique<Listener>(*this)), world_(std::make_unique<b2World>(b2Vec2(0, kGravity))) {
  world_->SetContactListener(listener_.get());
  // A sleeping body would miss the contacts of a move made through its transform.
  world_->SetAllowSleeping(false);
  // Remembered so that the destructor can make the earlier world current again.
  previous_ = g_current;
  g_current = this;
}

Physics::~Physics() {
  // Only the components' links are cleared here; the bodies and fixtures themselves go with the
  // world below.
  for (Collider* c : colliders_) {
    c->physics_ = nullptr;
    c->fixture_ = nullptr;
    c->rigidbody_ = nullptr;
    c->ownBody_ = false;
    c->serial_ = 0;
  }
  for (Rigidbody2D* rb : rigidbodies_) {
    // Stored while the body still exists; a later Attach starts the new body with this velocity.
    rb->motion_.velocity = rb->velocity();
    rb->physics_ = nullptr;
    rb->motion_.body = nullptr;
  }
  world_->SetContactListener(nullptr);
  world_.reset();
  if (g_current == this) g_current = previous_;
}

Physics* Physics::Current() { return g_current; }

void Physics::RegisterLayer(int index, const std::string& name) {
  if (index < 0 || index >= kMaxLayers) return;
  LayerNames()[index] = name;
}

int Physics::NameToLayer(std::string_view name) {
  // Unregistered layers have empty names, so an empty name would otherwise match the first of
  // them.
  if (name.empty()) return -1;
  const auto& names = LayerNames();
  for (int i = 0; i < kMaxLayers; ++i)
    if (names[i] == name) return i;
  return -1;
}

uint32_t Physics::LayerMask(std::initializer_list<std::string_view> names) {
  // Names at indices 0 and 3 give 1 | 8 = 9.
  uint32_t mask = 0;
  for (std::string_view name : names)
    if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
  return mask;
}

Vec2 Physics::gravity() const {
  b2Vec2 g = world_->GetGravity();
  return {g.x, g.y};
}

void Physics::FixMass(b2Body& body) {
  if (body.GetType() != b2_dynamicBody) return;
  b2MassData mass;
  body.GetMassData(&mass);  // rotational inertia about the body origin
  // Scales the inertia to a mass of 1. A 2 by 2 box centred on the origin has mass 4 and inertia
  // 2.667, which becomes 0.667. The test avoids dividing by a zero mass.
  if (mass.mass > 0) mass.I /= mass.mass;
  mass.mass = 1;
  mass.center.SetZero();
  body.SetMassData(&mass);
}

b2Body* Physics::CreateBody(GameObject& object, b2BodyDef& def) {
  auto state = std::make_unique<BodyState>();
  state->object = &object;
  state->position = object.transform().position().xy();
  state->rotation = object.transform().rotation();
  state->angle = static_cast<float>(state->rotation * kDegToRad);
  state->stepPosition = state->position;
  state->serial = nextSerial_++;
  def.position.Set(state->position.x, state->position.y);
  def.angle = state->angle;
  def.allowSleep = false;
  // The state is held by unique_ptr, so this address stays valid when bodies_ grows or is
  // compacted.
  def.userData.pointer = reinterpret_cast<uintptr_t>(state.get());
  state->body = world_->CreateBody(&def);
  b2Body* body = state->body;
  bodies_.push_back(std::move(state));
  return body;
}

void Physics::DestroyBody(b2Body* body) {
  // Read before the body is destroyed, because the user data goes with it.
  auto* state = reinterpret_cast<BodyState*>(body->GetUserData().pointer);
  world_->DestroyBody(body);
  std::erase_if(bodies_, [state](const auto& s) { return s.get() == state; });
}

void Physics::Attach(Collider& collider) {
  if (collider.physics_) return;
  GameObject& object = *collider.gameObject();
  Rigidbody2D* rb = object.GetComponent<Rigidbody2D>();
  // A rigidbody that is not in this world has no body here to carry the fixture, so the collider
  // gets a static one.
  if (rb && rb->physics_ != this) rb = nullptr;
  b2Body* body = nullptr;
  if (rb) {
    body = rb->motion_.body;
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    body = CreateBody(object, def);
  }
  b2FixtureDef def;
  def.isSensor = collider.isTrigger_;
  // The value cancels out when FixMass scales the mass to 1, but with a density of 0 the shape
  // would add no rotational inertia.
  def.density = 1;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
  collider.physics_ = this;
  collider.rigidbody_ = rb;
  collider.ownBody_ = rb == nullptr;
  collider.serial_ = nextSerial_++;
  collider.fixture_ = collider.CreateFixture(*body, def);
  FixMass(*body);
  colliders_.push_back(&collider);
}

void Physics::Detach(Collider& collider) {
  if (collider.physics_ != this) return;
  b2Body* body = collider.fixture_->GetBody();
  // Kept for Forget, since the collider's own serial is cleared before that call.
  uint64_t serial = collider.serial_;
  body->DestroyFixture(collider.fixture_);  // ends its contacts (EndContact) first
  if (collider.ownBody_)
    DestroyBody(body);
  else
    FixMass(*body);
  collider.physics_ = nullptr;
  collider.fixture_ = nullptr;
  collider.rigidbody_ = nullptr;
  collider.ownBody_ = false;
  collider.serial_ = 0;
  std::erase(colliders_, &collider);
  // Sweep may have recorded a pair for which Box2D has no contact yet, and then no EndContact
  // comes for it. This removes such pairs.
  Forget(serial);
}

void Physics::Attach(Rigidbody2D& rigidbody) {
  if (rigidbody.physics_) return;
  GameObject& object = *rigidbody.gameObject();
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.gravityScale = rigidbody.gravityScale_;
  def.fixedRotation = rigidbody.fixedRotation_;
  def.linearVelocity.Set(rigidbody.motion_.velocity.x, rigidbody.motion_.velocity.y);
  rigidbody.motion_.body = CreateBody(object, def);
  rigidbody.physics_ = this;
  rigidbody.SetBodyType(rigidbody.type_);
  rigidbodies_.push_back(&rigidbody);
  // The object's colliders move from bodies of their own onto this one, if it is the object's body.
  if (object.GetComponent<Rigidbody2D>() != &rigidbody) return;
  for (Collider* c : object.GetComponents<Collider>()) {
    // Colliders not yet in the world are skipped; when they attach, they find this rigidbody by
    // themselves.
    if (c->physics_ != this || !c->ownBody_) continue;
    // Attach refuses a collider that is still in a world, so it must leave first. It then finds
    // this rigidbody, whose physics_ is already set, and builds the fixture on its body.
    Detach(*c);
    Attach(*c);
  }
}

void Physics::Detach(Rigidbody2D& rigidbody) {
  if (rigidbody.physics_ != this) return;
  // Collected first, because Detach erases from colliders_ and would disturb a loop over it.
  std::vector<Collider*> riders;
  for (Collider* c : colliders_)
    if (c->rigidbody_ == &rigidbody) riders.push_back(c);
  for (Collider* c : riders) Detach(*c);
  rigidbody.motion_.velocity = rigidbody.velocity();
  DestroyBody(rigidbody.motion_.body);
  rigidbody.motion_.body = nullptr;
  // Must be cleared before the riders attach again, or Attach would choose this rigidbody and its
  // null body.
  rigidbody.physics_ = nullptr;
  std::erase(rigidbodies_, &rigidbody);
  // The colliders stay in the world, on bodies of their own.
  for (Collider* c : riders) Attach(*c);
}

void Physics::Forget(uint64_t serial) {
  std::erase_if(touching_, [serial](const PairKey& k) { return k.first == serial || k.second == serial; });
}

std::vector<Physics::BodyState*> Physics::SyncTransforms(bool fixedStep) {
  std::vector<BodyState*> movers;
  for (auto& s : bodies_) {
    const Transform& t = s->object->transform();
    Vec2 p = t.position().xy();
    float r = t.rotation();
    // Exact comparison works because the stored values were read from the transform itself, not
    // computed from the body.
    if (p != s->position || r != s->rotation) {
      // The angle is converted only when the rotation changed; otherwise a plain move would
      // replace the body's angle with one rounded through degrees.
      if (r != s->rotation) s->angle = static_cast<float>(r * kDegToRad);
      s->position = p;
      s->rotation = r;
      s->body->SetTransform(b2Vec2(p.x, p.y), s->angle);
    }
    // A raycast stops here and leaves stepPosition alone. An object moved from 0 to 5, seen by a
    // raycast and then moved to 8 is still swept from 0 to 8 in the next fixed step.
    if (!fixedStep) continue;
    if (!s->placed) {
      s->placed = true;
      s->stepPosition = p;
    } else if (p != s->stepPosition) {
      movers.push_back(s.get());
    }
  }
  return movers;
}

Physics::Contact Physics::MakeContact(Collider* a, Collider* b, float t) const {
  auto older = [](const Collider* x, const Collider* y) {
    return std::make_pair(x->gameObject()->id(), x->serial_) <
           std::make_pair(y->gameObject()->id(), y->serial_);
  };
  if (older(b, a)) std::swap(a, b);
  Contact c;
  c.a = a->ref<Collider>();
  c.b = b->ref<Collider>();
  c.serialA = a->serial_;
  c.serialB = b->serial_;
  c.objectA = a->gameObject()->id();
  c.objectB = b->gameObject()->id();
  c.t = t;
  return c;
}

std::vector<Physics::Contact> Physics::Sweep(const std::vector<BodyState*>& movers) {
  std::vector<Contact> found;
  if (movers.empty()) return found;
  auto isMover = [&movers](const BodyState* s) {
    return std::find(movers.begin(), movers.end(), s) != movers.end();
  };
  auto sweepOf = [&](const BodyState* s) {
    bool moves = isMover(s);
    // A body that is not a mover gets a sweep of no length at its present position.
    Vec2 from = moves ? s->stepPosition : s->position;
    return SweepOf(b2Vec2(from.x, from.y), b2Vec2(s->position.x, s->position.y), s->angle);
  };
  // The fixture's box over the whole sweep.
  auto sweptBox = [](const b2Fixture* f, const b2Sweep& sweep) {
    b2Transform from, to;
    from.Set(sweep.c0, sweep.a0);
    to.Set(sweep.c, sweep.a);
    b2AABB a, b;
    f->GetShape()->ComputeAABB(&a, from, 0);
    f->GetShape()->ComputeAABB(&b, to, 0);
    // The path is straight and the angle constant, so the box around both ends covers everything
    // between them.
    a.Combine(b);
    return a;
  };
  // The time of impact stops at a separation of (skins - 3 slop); widening each skin by 1.375 slop
  // moves that to the first touch itself, as Box2D's overlap test sees it.
  const float widen = 1.375f * b2_linearSlop;

  for (BodyState* mover : movers) {
    b2Sweep moverSweep = sweepOf(mover);
    for (b2Fixture* fm = mover->body->GetFixtureList(); fm; fm = fm->GetNext()) {
      b2AABB moverBox = sweptBox(fm, moverSweep);
      Collider* cm = ColliderOf(fm);
      for (auto& other : bodies_) {
        if (other.get() == mover || !BodiesMayTouch(mover->body, other->body)) continue;
        // A pair of movers is swept once, from the older body.
        if (isMover(other.get()) && other->serial < mover->serial) continue;
        b2Sweep otherSweep = sweepOf(other.get());
        for (b2Fixture* fo = other->body->GetFixtureList(); fo; fo = fo->GetNext()) {
          if (!fm->IsSensor() && !fo->IsSensor()) continue;
          Collider* co = ColliderOf(fo);
          // The pair was touching before this move, so it has been reported already.
          if (touching_.count(Listener::Key(cm, co))) continue;
          if (!b2TestOverlap(moverBox, sweptBox(fo, otherSweep))) continue;
          b2TOIInput input;
          input.proxyA.Set(fm->GetShape(), 0);
          input.proxyB.Set(fo->GetShape(), 0);
          input.proxyA.m_radius += widen;
          input.proxyB.m_radius += widen;
          input.sweepA = moverSweep;
          input.sweepB = otherSweep;
          input.tMax = 1;
          b2TOIOutput output;
          b2TimeOfImpact(&output, &input);
          float t = -1;
          // An overlap at the start gives t = 0. If the shapes stay apart over the whole sweep, t
          // remains -1 and nothing is recorded.
          if (output.state == b2TOIOutput::e_touching || output.state == b2TOIOutput::e_overlapped) {
            t = output.t;
          } else if (output.state == b2TOIOutput::e_failed) {
            // The root finder gave up: sample the sweep instead, a tenth of a unit apart at most.
            b2Vec2 rel = (moverSweep.c - moverSweep.c0) - (otherSweep.c - otherSweep.c0);
            // A relative move of 0.45 gives 1 + 5 = 6 samples, 0.075 apart. With no relative move
            // there is still one, which avoids dividing by zero below.
            int samples = 1 + static_cast<int>(std::ceil(rel.Length() / 0.1f));
            for (int i = 0; i <= samples && t < 0; ++i) {
              float beta = static_cast<float>(i) / static_cast<float>(samples);
              b2Transform xa, xb;
              moverSweep.GetTransform(&xa, beta);
              otherSweep.GetTransform(&xb, beta);
              if (b2TestOverlap(fm->GetShape(), 0, fo->GetShape(), 0, xa, xb)) t = beta;
            }
          }
          if (t >= 0) found.push_back(MakeContact(cm, co, t));
        }
      }
    }
  }
  // Every sweep covers the same step with t from 0 to 1, so contacts of different movers can be
  // ordered by it. Ids and serials settle ties the same way on each run.
  std::sort(found.begin(), found.end(), [](const Contact& x, const Contact& y) {
    return std::tie(x.t, x.objectA, x.objectB, x.serialA, x.serialB) <
           std::tie(y.t, y.objectA, y.objectB, y.serialA, y.serialB);
  });
  // Pairs still touching where the move ends stay touching: the world's step must not report them again.
  for (const Contact& c : found) {
    // A pair that was only passed through is left out of touching_, so crossing the same trigger
    // again in a later step is reported again.
    b2Fixture* fa = c.a->fixture_;
    b2Fixture* fb = c.b->fixture_;
    if (b2TestOverlap(fa->GetShape(), 0, fb->GetShape(), 0, fa->GetBody()->GetTransform(),
                      fb->GetBody()->GetTransform()))
      touching_.insert(std::minmax(c.serialA, c.serialB));
  }
  return found;
}

void Physics::WriteBack() {
  for (auto& s : bodies_) {
    if (s->body->GetType() != b2_staticBody) {
      b2Vec2 p = s->body->GetPosition();
      float angle = s->body->GetAngle();
      Transform& t = s->object->transform();
      // Compared with what was last pushed, so a body that the step did not move leaves its
      // transform unwritten.
      if (p.x != s->position.x || p.y != s->position.y) {
        t.SetPosition(Vec3(p.x, p.y, t.position().z));
        // Read back instead of copied from p: the next sync compares with what the transform
        // returns, and any rounding there would look like a move by code.
        s->position = t.position().xy();
      }
      if (angle != s->angle) {
        t.SetRotation(static_cast<float>(angle / kDegToRad));
        s->rotation = t.rotation();
        s->angle = angle;
      }
    }
    // The next sweep starts from here, so it covers only what code moves after this step.
    if (s->placed) s->stepPosition = s->position;
  }
}

bool Physics::Live(const Contact& c) const {
  Collider* a = c.a.get();
  Collider* b = c.b.get();
  if (!a || !b || a->serial_ != c.serialA || b->serial_ != c.serialB) return false;
  for (const Collider* x : {a, b}) {
    const GameObject* o = x->gameObject();
    if (!o || o->destroyPending() || !o->activeInHierarchy()) return false;
  }
  return true;
}

void Physics::Dispatch(std::vector<Contact>& contacts) {
  for (const Contact& c : contacts) {
    for (int side = 0; side < 2; ++side) {
      // Checked again before each side and each component, because the handler just called may
      // have disabled or destroyed either collider.
      if (!Live(c)) break;
      Collider* self = side == 0 ? c.a.get() : c.b.get();
      Collider* other = side == 0 ? c.b.get() : c.a.get();
      // A handler may add components; keep the ones there now alive and in order.
      std::vector<std::shared_ptr<Component>> components = self->gameObject()->components();
      for (auto& component : components) {
        if (!Live(c)) break;
        if (component->isActiveAndEnabled()) component->OnTriggerEnter(other);
      }
    }
  }
}

void Physics::FixedStep(Engine& engine) {
  // Must come before the world step: the pairs it leaves in touching_ are what stops BeginContact
  // from reporting them again.
  std::vector<Contact> contacts = Sweep(SyncTransforms(true));
  stepContacts_.clear();
  world_->Step(engine.time().fixedDeltaTime(), kVelocityIterations, kPositionIterations);
  // Box2D reports contacts in an order of its own; sorting makes the order of the handler calls
  // depend on the objects instead.
  std::sort(stepContacts_.begin(), stepContacts_.end(), [](const Contact& x, const Contact& y) {
    return std::tie(x.objectA, x.objectB, x.serialA, x.serialB) <
           std::tie(y.objectA, y.objectB, y.serialA, y.serialB);
  });
  contacts.insert(contacts.end(), stepContacts_.begin(), stepContacts_.end());
  stepContacts_.clear();
  // Done before Dispatch, so handlers see the positions after the step and a transform they change
  // is not overwritten, but picked up by the next sync.
  WriteBack();
  Dispatch(contacts);
}

std::vector<RaycastHit2D> Physics::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                              uint32_t layerMask) {
  std::vector<RaycastHit2D> hits;
  double length = std::hypot(static_cast<double>(direction.x), static_cast<double>(direction.y));
  // Written as negated comparisons so that NaN is rejected as well.
  if (!(length > 0) || !std::isfinite(length) || !(distance > 0)) return hits;
  SyncTransforms(false);
  // A direction of (3, 4) has length 5 and becomes (0.6, 0.8).
  double ux = direction.x / length, uy = direction.y / length;
  double maxDistance = std::min(static_cast<double>(distance), kMaxRayLength);
  double ox = origin.x, oy = origin.y;
  b2Vec2 p1(origin.x, origin.y);
  b2Vec2 p2(static_cast<float>(ox + ux * maxDistance), static_cast<float>(oy + uy * maxDistance));
  // A very short ray can round to a single point in float, and Box2D requires a ray of some
  // length.
  if (p1 == p2) return hits;
  RayCollector collector;
  world_->RayCast(&collector, p1, p2);
  double castLength = (p2 - p1).Length();
  for (const auto& f : collector.found) {
    Collider* c = ColliderOf(f.fixture);
    int layer = c->gameObject()->layer();
    // The range is tested first because shifting by a negative amount or by 32 and more is
    // undefined.
    if (layer < 0 || layer >= kMaxLayers || !(layerMask & (1u << layer))) continue;
    // Box2D already leaves out a polygon holding the start; a circle it reports from its boundary.
    if (f.fixture->TestPoint(p1)) continue;
    double d;
    b2Vec2 normal;
    // Box2D can report a grazing hit that the double-precision test rejects. Its own result is
    // used then: a fraction of 0.35 over a cast of 10 units gives a distance of 3.5.
    if (!EntryDistance(f.fixture, ox, oy, ux, uy, maxDistance, &d, &normal)) {
      d = f.fraction * castLength;
      normal = f.normal;
    }
    RaycastHit2D hit;
    hit.point = Vec2(static_cast<float>(ox + ux * d), static_cast<float>(oy + uy * d));
    hit.distance = static_cast<float>(d);
    hit.fraction = static_cast<float>(d / maxDistance);
    hit.normal = Vec2(normal.x, normal.y);
    hit.collider = c;
    hit.rigidbody = c->rigidbody_;
    hit.object = c->rigidbody_ ? c->rigidbody_->gameObject() : c->gameObject();
    hits.push_back(hit);
  }
  // The collector receives hits in no useful order. The serial decides between colliders of one
  // object at the same distance.
  std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& x, const RaycastHit2D& y) {
    return std::make_tuple(x.distance, x.collider->gameObject()->id(), x.collider->serial_) <
           std::make_tuple(y.distance, y.collider->gameObject()->id(), y.collider->serial_);
  });
  return hits;
}

}  // namespace engine
