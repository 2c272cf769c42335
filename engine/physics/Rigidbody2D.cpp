/*
 * Keeps the body settings in the component's own fields and passes each change on to the Box2D
 * body while there is one. Setters store the value first, so one made out of the world is not
 * lost. The enable, disable and destroy hooks leave joining and leaving the world to Physics, and
 * no body is created or freed here.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"

namespace engine {

namespace {
b2BodyType ToBox2D(Rigidbody2D::BodyType type) {
  switch (type) {
    case Rigidbody2D::BodyType::Kinematic:
      return b2_kinematicBody;
    case Rigidbody2D::BodyType::Static:
      return b2_staticBody;
    case Rigidbody2D::BodyType::Dynamic:
      break;
  }
  return b2_dynamicBody;
}
}  // namespace

Rigidbody2D::Motion::Motion(const Motion& other) : velocity(other.Current()) {}

Vec2 Rigidbody2D::Motion::Current() const {
  if (!body) return velocity;
  // The stored velocity is only the last one set; forces and contacts change the body's alone, so
  // the body is asked first.
  b2Vec2 v = body->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetBodyType(BodyType type) {
  type_ = type;
  if (!motion_.body) return;
  motion_.body->SetType(ToBox2D(type));
  // Box2D recomputes mass from the fixtures when the type changes, so this has to follow SetType.
  Physics::FixMass(*motion_.body);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (motion_.body) motion_.body->SetGravityScale(scale);
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
  fixedRotation_ = fixed;
  if (!motion_.body) return;
  motion_.body->SetFixedRotation(fixed);
  Physics::FixMass(*motion_.body);
}

Vec2 Rigidbody2D::velocity() const { return motion_.Current(); }

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  motion_.velocity = velocity;
  if (motion_.body) motion_.body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

void Rigidbody2D::AddForce(Vec2 force) {
  if (motion_.body) motion_.body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

void Rigidbody2D::OnEnable() {
  Physics* physics = Physics::Current();
  if (!physics) {
    Log::Warning("Rigidbody2D on " + gameObject()->name() + ": no physics world");
    return;
  }
  physics->Attach(*this);
}

void Rigidbody2D::OnDisable() {
  if (physics_) physics_->Detach(*this);
}

void Rigidbody2D::OnDestroy() {
  if (physics_) physics_->Detach(*this);
}

}  // namespace engine
