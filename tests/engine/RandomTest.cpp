#include "engine/random/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace {

using engine::Random;

// A source that hands out the given raw words in turn.
Random Scripted(std::vector<std::uint32_t> words) {
  auto queue = std::make_shared<std::deque<std::uint32_t>>(words.begin(), words.end());
  return Random([queue]() {
    EXPECT_FALSE(queue->empty()) << "script ran out of words";
    if (queue->empty()) return std::uint32_t{0};
    std::uint32_t w = queue->front();
    queue->pop_front();
    return w;
  });
}

TEST(RandomTest, SameSeedSameSequence) {
  auto draw = [](Random& r) {
    std::vector<float> out;
    for (int i = 0; i < 200; ++i) {
      out.push_back(r.Value());
      out.push_back(static_cast<float>(r.Range(0, 1000)));
      out.push_back(r.Range(-5.0f, 5.0f));
      out.push_back(r.InsideUnitCircle().x);
    }
    return out;
  };
  Random a(42), b(42), c(43);
  const auto first = draw(a);
  EXPECT_EQ(draw(b), first);
  EXPECT_NE(draw(c), first);
  a.Seed(42);  // restarts
  EXPECT_EQ(draw(a), first);
}

TEST(RandomTest, MatchesTheReferenceGenerator) {
  // The generator's published example: seed 42 on sequence 54 starts with these words; Value() keeps
  // the top 24 bits of each.
  const std::uint32_t words[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
  Random r(42);
  for (std::uint32_t w : words) EXPECT_EQ(r.Value(), static_cast<float>(w >> 8) / 16777215.0f);
}

TEST(RandomTest, ValueReachesBothEnds) {
  // The low 8 bits of a word do not count.
  Random r = Scripted({0x00000000, 0xFFFFFFFF, 0x000000FF, 0xFFFFFF00, 0x80000000});
  EXPECT_EQ(r.Value(), 0.0f);
  EXPECT_EQ(r.Value(), 1.0f);
  EXPECT_EQ(r.Value(), 0.0f);
  EXPECT_EQ(r.Value(), 1.0f);
  float mid = r.Value();
  EXPECT_GT(mid, 0.5f);
  EXPECT_LT(mid, 0.5001f);

  Random seeded(7);
  for (int i = 0; i < 100000; ++i) {
    float v = seeded.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
}

TEST(RandomTest, FloatRangeHitsBothEndsExactly) {
  // min + (max - min) loses a tiny max beside a huge min, and the span of the widest range overflows a
  // float; the ends must still come out exact.
  Random r = Scripted({0x00000000, 0xFFFFFFFF, 0x00000000, 0xFFFFFFFF, 0xFFFFFFFF});
  EXPECT_EQ(r.Range(1e10f, 0.0013f), 1e10f);
  EXPECT_EQ(r.Range(1e10f, 0.0013f), 0.0013f);
  EXPECT_EQ(r.Range(-3.4e38f, 3.4e38f), -3.4e38f);
  EXPECT_EQ(r.Range(-3.4e38f, 3.4e38f), 3.4e38f);
  EXPECT_EQ(r.Range(2.0f, 1.0f), 1.0f);  // reversed bounds: Value() 1 still gives max

  Random seeded(3);
  for (int i = 0; i < 100000; ++i) {
    float v = seeded.Range(0.1f, 0.3f);
    ASSERT_GE(v, 0.1f);
    ASSERT_LE(v, 0.3f);
  }
}

TEST(RandomTest, IntRangeNeverReturnsMaxAndCoversEveryValue) {
  Random r(11);
  std::map<int, int> counts;
  const int draws = 70000;
  for (int i = 0; i < draws; ++i) {
    int v = r.Range(-3, 4);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 4);
    ++counts[v];
  }
  ASSERT_EQ(counts.size(), 7u);
  for (const auto& [value, count] : counts) {
    EXPECT_NEAR(count, draws / 7, 500) << value;  // about 5 standard deviations
  }

  Random wide(5);
  for (int i = 0; i < 1000; ++i) {
    int v = wide.Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
  }
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 2), 5);
  EXPECT_EQ(r.Range(-1, 0), -1);
}

TEST(RandomTest, IntRangeRedrawsTheWordThatWouldFavourAValue) {
  // 2^32 words cannot split evenly into 3 values: one word is left over and must be drawn again.
  // Word 0 is that word here; all-ones maps to the top value.
  Random r = Scripted({0x00000000, 0xFFFFFFFF, 0x00000001});
  EXPECT_EQ(r.Range(0, 3), 2);
  EXPECT_EQ(r.Range(0, 3), 0);  // word 1 is a fair draw of 0
}

TEST(RandomTest, InsideUnitCircleStaysInTheDisc) {
  // A corner of the square is rejected and drawn again.
  Random scripted = Scripted({0xFFFFFFFF, 0xFFFFFFFF, 0x80000000, 0x00000000});
  engine::Vec2 p = scripted.InsideUnitCircle();
  EXPECT_EQ(p.y, -1.0f);
  EXPECT_LT(std::abs(p.x), 1e-6f);

  Random r(9);
  int nearEdge = 0;
  engine::Vec2 sum;
  for (int i = 0; i < 20000; ++i) {
    engine::Vec2 q = r.InsideUnitCircle();
    ASSERT_LE(q.Length(), 1.0f);
    if (q.Length() > 0.9f) ++nearEdge;
    sum += q;
  }
  // Uniform over the area: the ring beyond 0.9 holds 19 % of the disc.
  EXPECT_NEAR(nearEdge / 20000.0, 0.19, 0.02);
  EXPECT_LT(sum.Length() / 20000, 0.02f);
}

TEST(RandomTest, SharedSourceCanBeReplacedAndRestored) {
  Random& fallback = Random::Shared();
  EXPECT_EQ(&Random::Shared(), &fallback);
  Random outer(1), inner(2);
  {
    Random::ScopedShared useOuter(outer);
    EXPECT_EQ(&Random::Shared(), &outer);
    {
      Random::ScopedShared useInner(inner);
      EXPECT_EQ(&Random::Shared(), &inner);
    }
    EXPECT_EQ(&Random::Shared(), &outer);
  }
  EXPECT_EQ(&Random::Shared(), &fallback);

  Random::SetShared(&inner);
  EXPECT_EQ(&Random::Shared(), &inner);
  Random::SetShared(nullptr);
  EXPECT_EQ(&Random::Shared(), &fallback);
}

}  // namespace
