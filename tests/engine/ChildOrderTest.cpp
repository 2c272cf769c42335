/*
 * Checks two unrelated parts of the engine: how children move among their siblings, and how a
 * Gradient blends its keys. The sibling test reads the order back as one string of the children's
 * names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Gradient.h"

using namespace engine;

namespace {

std::string Order(const GameObject* parent) {
  std::string out;
  for (const GameObject* c : parent->children()) out += c->name();
  return out;
}

TEST(ChildOrderTest, MovesToFirstAndToAnIndexKeepTheOthersInOrder) {
  Engine engine;
  GameObject* parent = engine.CreateObject("P");
  // Keeps the order of creation, so c[2] is the child named "c" wherever it now stands.
  std::vector<GameObject*> c;
  for (const char* name : {"a", "b", "c", "d"}) c.push_back(engine.CreateObject(name, parent));
  EXPECT_EQ(c[2]->GetSiblingIndex(), 2);
  c[2]->SetAsFirstSibling();
  EXPECT_EQ(Order(parent), "cabd");
  c[2]->SetSiblingIndex(3);
  EXPECT_EQ(Order(parent), "abdc");
  // An index past the end is clamped to the last place, as -5 below is to the first.
  c[0]->SetSiblingIndex(99);
  EXPECT_EQ(Order(parent), "bdca");
  c[0]->SetSiblingIndex(-5);
  EXPECT_EQ(Order(parent), "abdc");
  EXPECT_EQ(c[3]->GetSiblingIndex(), 2);
  EXPECT_EQ(parent->GetSiblingIndex(), 0);
  parent->SetSiblingIndex(3);  // a root object has no siblings to move among
  EXPECT_EQ(parent->GetSiblingIndex(), 0);
}

TEST(ChildOrderTest, AGradientBlendsColourAndAlphaKeysApartAndHoldsOutsideThem) {
  // The colour keys are given out of order on purpose. At 0.25 the colour is halfway from red to
  // blue (0.5), while alpha is a quarter of the way from 1 to 0, giving 0.75.
  Gradient g({{0.5f, Color(0, 0, 1)}, {0, Color(1, 0, 0)}}, {{0, 1}, {1, 0}});
  const struct {
    float time;
    Color expected;
  } cases[] = {
      {-1, {1, 0, 0, 1}},     {0, {1, 0, 0, 1}},       {0.25f, {0.5f, 0, 0.5f, 0.75f}},
      {0.5f, {0, 0, 1, 0.5f}}, {0.75f, {0, 0, 1, 0.25f}}, {2, {0, 0, 1, 0}},
  };
  for (const auto& c : cases) {
    const Color got = g.Evaluate(c.time);
    EXPECT_NEAR(got.r, c.expected.r, 1e-6f) << c.time;
    EXPECT_NEAR(got.g, c.expected.g, 1e-6f) << c.time;
    EXPECT_NEAR(got.b, c.expected.b, 1e-6f) << c.time;
    EXPECT_NEAR(got.a, c.expected.a, 1e-6f) << c.time;
  }
  EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White());
  EXPECT_EQ(Gradient::Between(Color::Clear(), Color::White()).Evaluate(0.5f), Color(0.5f, 0.5f, 0.5f, 0.5f));
}

}  // namespace
