/*
 * Composes local position, rotation and scale through the parent chain, recursing until an object
 * has no parent. A point is scaled, then rotated, then moved at each level; the inverse starts at
 * the root and undoes these in the opposite order. Setters given a world value convert it with the
 * parent's current state and store only the local result.
 */
#include "engine/core/Transform.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

Vec3 Rotate(Vec3 v, float degrees) {
  if (degrees == 0) return v;
  float r = degrees * std::numbers::pi_v<float> / 180.0f;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

Vec3 Scale(Vec3 v, Vec3 s) { return {v.x * s.x, v.y * s.y, v.z * s.z}; }

}  // namespace

Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 p = Rotate(Scale(local, localScale_), localRotation_) + localPosition_;
  GameObject* parent = owner_->parent();
  return parent ? parent->transform().TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  GameObject* parent = owner_->parent();
  Vec3 p = parent ? parent->transform().InverseTransformPoint(world) : world;
  p = Rotate(p - localPosition_, -localRotation_);
  // An axis scaled to 0 cannot be undone, so it maps to 0 instead of dividing by zero.
  auto inv = [](float s) { return s == 0 ? 0.0f : 1.0f / s; };
  return {p.x * inv(localScale_.x), p.y * inv(localScale_.y), p.z * inv(localScale_.z)};
}

Vec3 Transform::position() const {
  GameObject* parent = owner_->parent();
  return parent ? parent->transform().TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
  GameObject* parent = owner_->parent();
  localPosition_ = parent ? parent->transform().InverseTransformPoint(world) : world;
}

float Transform::rotation() const {
  GameObject* parent = owner_->parent();
  return localRotation_ + (parent ? parent->transform().rotation() : 0.0f);
}

void Transform::SetRotation(float worldDegrees) {
  GameObject* parent = owner_->parent();
  // World 90 under a parent at 30 stores 60. Angles are not wrapped to a single turn.
  localRotation_ = worldDegrees - (parent ? parent->transform().rotation() : 0.0f);
}

// Multiplies axis by axis and ignores rotation, so it is only approximate under a rotated parent
// of uneven scale.
Vec3 Transform::lossyScale() const {
  GameObject* parent = owner_->parent();
  return parent ? Scale(localScale_, parent->transform().lossyScale()) : localScale_;
}

}  // namespace engine
