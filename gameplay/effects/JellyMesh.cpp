#include "gameplay/effects/JellyMesh.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace OstrevStudio::Scripts {

using engine::Vec3;

void JellyMesh::JellyVertex::Shake(Vec3 target, float m, float s, float d) {
  Force = (target - Position) * s;
  velocity = (velocity + Force / m) * d;
  Position = Position + velocity;
  if ((velocity + Force + Force / m).Length() < 0.001f) Position = target;
}

void JellyMesh::Start() {
  meshClone = originalMesh;
  jv.clear();
  for (size_t i = 0; i < meshClone.vertices.size(); ++i)
    jv.emplace_back(static_cast<int>(i), transform().TransformPoint(meshClone.vertices[i]));
}

void JellyMesh::FixedUpdate() {
  if (jv.empty()) return;
  vertexArray = originalMesh.vertices;

  // The drawn bounds: those of the wobbled copy as it stands, in world space.
  float top = transform().TransformPoint(meshClone.vertices[0]).y, bottom = top;
  for (const Vec3& v : meshClone.vertices) {
    float y = transform().TransformPoint(v).y;
    top = std::max(top, y);
    bottom = std::min(bottom, y);
  }
  float height = top - bottom;

  for (JellyVertex& v : jv) {
    if (v.ID < 0 || static_cast<size_t>(v.ID) >= vertexArray.size()) continue;
    Vec3 target = transform().TransformPoint(vertexArray[v.ID]);
    v.Shake(target, mass, stiffness, damping);
    // A flat mesh has no height to grade by: all of it counts as top.
    float fromTop = height > 0 ? (top - target.y) / height : 0.0f;
    float w = std::clamp((1 - fromTop) * intensity, 0.0f, 1.0f);
    vertexArray[v.ID] = Vec3::Lerp(vertexArray[v.ID], transform().InverseTransformPoint(v.Position), w);
  }
  meshClone.vertices = vertexArray;
}

}  // namespace OstrevStudio::Scripts
