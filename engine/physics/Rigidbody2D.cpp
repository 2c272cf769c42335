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

Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Component(other),
      type_(other.type_),
      gravityScale_(other.gravityScale_),
      fixedRotation_(other.fixedRotation_),
      velocity_(other.velocity()) {}

void Rigidbody2D::SetBodyType(BodyType type) {
  type_ = type;
  if (!body_) return;
  body_->SetType(ToBox2D(type));
  Physics::FixMass(*body_);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
  fixedRotation_ = fixed;
  if (!body_) return;
  body_->SetFixedRotation(fixed);
  Physics::FixMass(*body_);
}

Vec2 Rigidbody2D::velocity() const {
  if (!body_) return velocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  velocity_ = velocity;
  if (body_) body_->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

void Rigidbody2D::AddForce(Vec2 force) {
  if (body_) body_->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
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
