#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vec2.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace engine {

class Physics;
class Rigidbody2D;

// A 2D shape of its object, in world units relative to the object's origin (the object's scale is not
// applied). While enabled in an active object it is a fixture of the current Physics world: on its
// object's enabled Rigidbody2D, else on a static body of its own; disabling, deactivating or
// destroying it takes the fixture out, and enabling builds it again at the current transform. A
// trigger is a sensor: it reports contacts (Physics) and pushes nothing. Changing a setting while in
// the world rebuilds the fixture, so a touching pair is reported again.
class Collider : public Component {
 public:
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);

  // The body this collider sits on; null when it sits on a static body of its own or is not in a world.
  Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
  // True while its fixture is in a world.
  bool inWorld() const { return fixture_ != nullptr; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Makes this collider's fixture on body from def (sensor flag, density and user data are set).
  virtual b2Fixture* CreateFixture(b2Body& body, const b2FixtureDef& def) const = 0;
  // Builds the fixture again after a setting changed; does nothing while out of the world.
  void Rebuild();

 private:
  friend class Physics;

  bool isTrigger_ = false;
  Vec2 offset_;
  // Set while in a world; a copy takes the settings only.
  PlayState<Physics*> physics_;
  PlayState<b2Fixture*> fixture_;
  PlayState<Rigidbody2D*> rigidbody_;
  PlayState<bool> ownBody_;
  PlayState<uint64_t> serial_;  // names this fixture; a rebuilt one gets a new serial
};

}  // namespace engine
