/*
 * Checks that a child can be moved among its siblings, by sending one child to a list of target
 * indexes and reading the parent's order back as a string of names. The cases share one list, so
 * each starts from the order the one before it left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

std::string Order(const engine::GameObject* parent) {
  std::string out;
  for (const engine::GameObject* c : parent->children()) out += c->name();
  return out;
}

TEST(SiblingOrderTest, AChildMovesToItsIndexClampedToTheList) {
  engine::Engine e;
  engine::GameObject* parent = e.CreateObject("P");
  for (const char* name : {"a", "b", "c", "d"}) e.CreateObject(name, parent);
  engine::GameObject* d = parent->children()[3];
  EXPECT_EQ(d->GetSiblingIndex(), 3);
  const struct {
    int index;
    const char* order;
  } cases[] = {{1, "adbc"}, {0, "dabc"}, {-5, "dabc"}, {3, "abcd"}, {99, "abcd"}, {2, "abdc"}};
  for (const auto& c : cases) {
    // From "adbc", index 0 gives "dabc"; -5 then acts as 0, and 99 as the last place, 3.
    d->SetSiblingIndex(c.index);
    EXPECT_EQ(Order(parent), c.order) << c.index;
    EXPECT_EQ(parent->children()[static_cast<size_t>(d->GetSiblingIndex())], d);
  }
  engine::GameObject* root = e.CreateObject("Root");
  EXPECT_EQ(root->GetSiblingIndex(), 0);
  root->SetSiblingIndex(3);  // no parent: nothing to reorder
  EXPECT_EQ(root->parent(), nullptr);
}

}  // namespace
