/*
 * Checks that OrderedMap iterates its entries in the order in which their keys went in, whatever
 * is replaced or erased in between.
 */
#include "engine/json/OrderedMap.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using engine::OrderedMap;

TEST(OrderedMapTest, KeepsInsertionOrderThroughErase) {
  OrderedMap<std::string, int> m;
  m["c"] = 1;
  m["a"] = 2;
  m["b"] = 3;
  m["a"] = 4;  // replacing keeps the place
  EXPECT_EQ(m.erase("c"), 1u);
  EXPECT_EQ(m.erase("c"), 0u);
  m["c"] = 5;  // back in at the end
  std::vector<std::pair<std::string, int>> entries(m.begin(), m.end());
  EXPECT_EQ(entries, (std::vector<std::pair<std::string, int>>{{"a", 4}, {"b", 3}, {"c", 5}}));
  EXPECT_EQ(m.size(), 3u);
  EXPECT_TRUE(m.contains("b"));
  EXPECT_FALSE(m.contains("z"));
  EXPECT_EQ(m.find("z"), m.end());
  EXPECT_EQ(m.find("b")->second, 3);
  EXPECT_EQ(m.size(), 3u);  // find and contains add nothing

  // Takes out the middle entry: the re-inserted "c" must still follow "a", with no gap left in the
  // iteration.
  m.erase("b");
  entries.assign(m.begin(), m.end());
  EXPECT_EQ(entries, (std::vector<std::pair<std::string, int>>{{"a", 4}, {"c", 5}}));
}

}  // namespace
