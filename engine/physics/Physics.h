#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/math/Vec2.h"
#include "engine/physics/RaycastHit2D.h"

class b2Body;
class b2World;
struct b2BodyDef;

namespace engine {

class Collider;
class GameObject;
class Rigidbody2D;

// The 2D physics world: Box2D, gravity (0, -9.81), one unit a cell. Construct it before the objects
// whose colliders and bodies should take part, and register it with Engine::AddModule so that it
// steps; the newest live Physics is Current(), and colliders and bodies join it when enabled.
// Each fixed step, after the FixedUpdate hooks:
//  1. transforms moved by code since the last step are pushed to their bodies; the move is swept
//     from the position of the last step to the new one, so the body touches every trigger on its
//     way, in the order it meets them (rotation is not swept). A body that joined the world since the
//     last step is placed where its transform is now, not swept from where it was made;
//  2. the world steps; moves that physics made to dynamic and kinematic bodies are written back to
//     their transforms (those moves touch what lies where each step ends; they are not swept);
//  3. trigger contacts are dispatched: a pair of colliders, at least one a trigger and at least one on
//     a dynamic body, that starts touching (touching counts) calls OnTriggerEnter(other collider) on
//     every enabled component of each of the two objects, the older object first. Swept contacts come
//     first in the order met, then the world's in creation order of the objects. A pair is reported
//     again only after it has separated. Handlers may do anything, including disabling colliders;
//     contacts whose collider has left the world by then are dropped.
// Main thread only; no hook runs inside the Box2D step.
class Physics : public EngineModule {
 public:
  static constexpr int kMaxLayers = 32;
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

  Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;
  // Colliders and bodies still alive leave the world; they keep their settings and do nothing more.
  ~Physics() override;

  // The newest live Physics, or null.
  static Physics* Current();

  // Layer names form one table for the whole program; layer 0 is "Default". Registering an index
  // again renames it.
  static void RegisterLayer(int index, const std::string& name);
  // The index of a registered name, or -1.
  static int NameToLayer(std::string_view name);
  // The mask holding the named layers; unknown names add nothing.
  static uint32_t LayerMask(std::initializer_list<std::string_view> names);
  template <class... Names>
  static uint32_t LayerMask(const Names&... names) {
    return LayerMask({std::string_view(names)...});
  }

  // Every collider the ray from origin along direction meets within distance, nearest first (equal
  // distances in creation order of the objects). Triggers are included; colliders whose object's
  // layer is not in layerMask, and colliders containing the origin (boundary included), are not.
  // Transforms moved by code are pushed to the world first, without sweeping. A zero direction or a
  // distance that is not positive meets nothing.
  std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                       uint32_t layerMask = kAllLayers);

  Vec2 gravity() const;

  void FixedStep(Engine& engine) override;

 private:
  friend class Collider;
  friend class Rigidbody2D;
  struct BodyState;
  struct Contact;
  class Listener;
  using PairKey = std::pair<uint64_t, uint64_t>;  // fixture serials, smaller first

  // Called by the components' enable and disable hooks.
  void Attach(Collider& collider);
  void Detach(Collider& collider);
  void Attach(Rigidbody2D& rigidbody);
  void Detach(Rigidbody2D& rigidbody);
  // A dynamic body's mass is 1 and its centre of mass its object's origin, whatever its colliders,
  // so that forces mean accelerations and positions survive a step unchanged. Box2D recomputes the
  // mass on every fixture, type or rotation change; call this after each.
  static void FixMass(b2Body& body);

  // A body at the object's transform, registered for syncing; def gives the rest.
  b2Body* CreateBody(GameObject& object, b2BodyDef& def);
  void DestroyBody(b2Body* body);
  // Pushes moved transforms to their bodies; in a fixed step, returns the bodies to sweep.
  std::vector<BodyState*> SyncTransforms(bool fixedStep);
  std::vector<Contact> Sweep(const std::vector<BodyState*>& movers);
  void WriteBack();
  void Dispatch(std::vector<Contact>& contacts);
  Contact MakeContact(Collider* a, Collider* b, float t) const;
  bool Live(const Contact& contact) const;
  void Forget(uint64_t serial);

  std::unique_ptr<Listener> listener_;  // declared before the world, which refers to it
  std::unique_ptr<b2World> world_;
  std::vector<std::unique_ptr<BodyState>> bodies_;  // creation order
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody2D*> rigidbodies_;
  std::set<PairKey> touching_;  // trigger pairs touching now, as reported
  std::vector<Contact> stepContacts_;
  uint64_t nextSerial_ = 1;
  Physics* previous_ = nullptr;
};

}  // namespace engine
