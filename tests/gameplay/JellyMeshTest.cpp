#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "gameplay/effects/JellyMesh.h"

using engine::Vec3;
using OstrevStudio::Scripts::JellyMesh;

namespace {

TEST(JellyVertexTest, SpringStepOvershootsAndSwingsBack) {
  // Mass 1, stiffness 1, damping 0.75, at rest at 0 with its target at 1.
  struct Step {
    float position, velocity;
  };
  const Step expected[] = {{0.75f, 0.75f}, {1.5f, 0.75f}, {1.6875f, 0.1875f}, {1.3125f, -0.375f}};
  JellyMesh::JellyVertex v(0, {0, 0, 0});
  for (const Step& step : expected) {
    v.Shake({1, 0, 0}, 1, 1, 0.75f);
    EXPECT_FLOAT_EQ(v.Position.x, step.position);
    EXPECT_FLOAT_EQ(v.velocity.x, step.velocity);
  }
  EXPECT_EQ(v.Position.y, 0);
}

TEST(JellyVertexTest, SnapsToTheTargetOnceTheMotionDiesAway) {
  JellyMesh::JellyVertex v(3, {2, 0.0002f, 0});  // motion 0.00055 after the step: below 0.001
  v.Shake({2, 0, 0}, 1, 1, 0.75f);
  EXPECT_EQ(v.Position, Vec3(2, 0, 0));
  EXPECT_EQ(v.ID, 3);
}

TEST(JellyMeshTest, TopOfTheMeshFollowsTheSpringAndTheBottomStays) {
  engine::Engine engine;
  engine::GameObject* o = engine.CreateObject("Jelly");
  o->SetActive(false);
  auto* jelly = o->AddComponent<JellyMesh>();
  jelly->originalMesh.vertices = {{0, 0, 0}, {0, 1, 0}, {0, 0.5f, 0}};
  o->SetActive(true);
  engine.Step(20000);  // Start
  ASSERT_EQ(jelly->jv.size(), 3u);
  EXPECT_EQ(jelly->jv[1].Position, Vec3(0, 1, 0));

  o->transform().SetPosition({1, 0, 0});
  engine.Step(20000);  // one fixed step: every vertex record moves 0.75 of the way to its target
  const auto& mesh = jelly->meshClone.vertices;
  ASSERT_EQ(mesh.size(), 3u);
  EXPECT_FLOAT_EQ(mesh[1].x, -0.25f);   // top: the simulated world x 0.75 seen from x = 1
  EXPECT_FLOAT_EQ(mesh[0].x, 0);        // bottom: not at all
  EXPECT_FLOAT_EQ(mesh[2].x, -0.125f);  // half way up: half of it
  EXPECT_FLOAT_EQ(mesh[1].y, 1);
  EXPECT_EQ(jelly->originalMesh.vertices[1], Vec3(0, 1, 0));  // the original is never changed
}

}  // namespace
