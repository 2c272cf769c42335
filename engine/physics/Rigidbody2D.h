#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vec2.h"

class b2Body;

namespace engine {

class Physics;

// Makes its object a body of the current Physics world while enabled in an active object; the
// object's colliders sit on it (colliders of child objects do not). Its position and rotation are the
// object's transform: code may move the transform at any time (Physics syncs and sweeps the move), and
// moves made by physics are written back after each step. A dynamic body has mass 1, so a force is an
// acceleration; Box2D makes no contact between two bodies of which neither is dynamic, so pieces that
// must report touching things are dynamic (gravity scale 0 to stay put).
class Rigidbody2D : public Component {
  ENGINE_COMPONENT(Rigidbody2D)
 public:
  enum class BodyType { Dynamic, Kinematic, Static };

  BodyType bodyType() const { return type_; }
  void SetBodyType(BodyType type);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  bool fixedRotation() const { return fixedRotation_; }
  void SetFixedRotation(bool fixed);
  // Linear velocity in units per second; kept while out of the world and given to the body on enable.
  Vec2 velocity() const;
  void SetVelocity(Vec2 velocity);
  // Pushes a dynamic body during the next world step only; ignored while out of the world.
  void AddForce(Vec2 force);

  // True while its body is in a world.
  bool inWorld() const { return motion_.body != nullptr; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Physics;

  BodyType type_ = BodyType::Dynamic;
  float gravityScale_ = 1;
  bool fixedRotation_ = false;
  // The velocity and, while in a world, the body that holds it. A copy takes the velocity the body has
  // now, and no body: a copied rigidbody has the settings and the velocity only.
  struct Motion {
    Vec2 velocity;
    b2Body* body = nullptr;

    Motion() = default;
    Motion(const Motion& other);
    Motion& operator=(const Motion&) = delete;
    // The body's velocity while there is one, else the stored one.
    Vec2 Current() const;
  };
  Motion motion_;
  // Set while in a world.
  PlayState<Physics*> physics_;
};

}  // namespace engine
