#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace OstrevStudio::Scripts {

// A mass-spring wobble of a mesh's vertices: each vertex is pulled toward where the object puts it,
// overshoots and swings back, and the top of the mesh follows the swing more than the bottom.
// There is no mesh renderer in this engine: the mesh is its vertex list (originalMesh, local space,
// configured) and the wobbled copy is meshClone, for whatever draws it; nothing else is changed.
// The vertices are set up when the scene starts and stepped at each fixed step.
class JellyMesh : public engine::Component {
  ENGINE_COMPONENT(JellyMesh)

 public:
  struct Mesh {
    std::vector<engine::Vec3> vertices;  // local space
  };

  // One simulated vertex, in world space.
  class JellyVertex {
   public:
    JellyVertex(int _id, engine::Vec3 _pos) : ID(_id), Position(_pos) {}

    int ID;  // index of the vertex in the mesh
    engine::Vec3 Position;
    engine::Vec3 velocity;
    engine::Vec3 Force;

    // One spring step toward target with mass m, stiffness s and damping d; snaps to target once the
    // motion has all but died away.
    void Shake(engine::Vec3 target, float m, float s, float d);
  };

  float intensity = 1;
  float mass = 1;
  float stiffness = 1;
  float damping = 0.75f;
  Mesh originalMesh;
  // The simulation; a copy starts it again.
  engine::PlayState<Mesh> meshClone;
  engine::PlayState<std::vector<JellyVertex>> jv;
  engine::PlayState<std::vector<engine::Vec3>> vertexArray;

 protected:
  void Start() override;
  void FixedUpdate() override;
};

}  // namespace OstrevStudio::Scripts
