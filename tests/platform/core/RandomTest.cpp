/*
 * Exercises RandomGenerator for repeatable draws and exact range ends. Integer ranges leave out
 * the upper bound, while real ranges may reach it.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Random.h"

namespace engine {
namespace {

TEST(RandomTest, SameSeedSameDrawsAcrossBothKinds) {
  RandomGenerator a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int x = a.rangeInt(0, 1000);
    EXPECT_EQ(x, b.rangeInt(0, 1000));
    EXPECT_EQ(a.rangeFloat(-1.0f, 1.0f), b.rangeFloat(-1.0f, 1.0f));
    differs |= x != c.rangeInt(0, 1000);
    // Thrown away, so that c makes the same calls as a and b and only the seed differs.
    c.rangeFloat(-1.0f, 1.0f);
  }
  EXPECT_TRUE(differs);
}

TEST(RandomTest, IntegersCoverTheRangeAndNeverTheUpperBound) {
  RandomGenerator r(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int x = r.rangeInt(-2, 3);
    ASSERT_GE(x, -2);
    ASSERT_LT(x, 3);
    seen.insert(x);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  // An empty or reversed range gives back its lower bound.
  EXPECT_EQ(r.rangeInt(5, 5), 5);
  EXPECT_EQ(r.rangeInt(5, 4), 5);
}

TEST(RandomTest, RealsStayInsideAndReachBothEnds) {
  RandomGenerator r(9);
  for (int i = 0; i < 5000; ++i) {
    const float x = r.rangeFloat(1.5f, 4.5f);
    ASSERT_GE(x, 1.5f);
    ASSERT_LE(x, 4.5f);
  }
  // The mapping from raw bits: the lowest and highest draws are exactly the ends.
  EXPECT_EQ(RandomGenerator::unitToRange(0u, 1.5f, 4.5f), 1.5f);
  // The highest raw draw must land on the end exactly, with no rounding past it.
  EXPECT_EQ(RandomGenerator::unitToRange(0xFFFFFFFFu, 1.5f, 4.5f), 4.5f);
  EXPECT_EQ(RandomGenerator::unitToRange(0xFFFFFFFFu, 0.0f, 1.0f), 1.0f);
}

}  // namespace
}  // namespace engine
