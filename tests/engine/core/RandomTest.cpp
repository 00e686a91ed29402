/*
 * Checks the bounds of Random's integer and float ranges by drawing many values, and that
 * InitState makes a sequence repeatable.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

namespace engine {
namespace {

TEST(Random, IntegerRangesExcludeTheUpperEndAndRealRangesIncludeBoth) {
  Random::InitState(7);
  std::set<int> seen;
  // With 2000 draws over four values, a missing one would mean a broken range rather than bad
  // luck.
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(0, 4);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 4);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 4u) << "every column is drawn";
  EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its lower end";
  EXPECT_EQ(Random::Range(-3, -2), -3);

  // Each starts at the opposite end, so the first draws replace them.
  float lowest = 1.f, highest = 0.f;
  for (int i = 0; i < 200000; ++i) {
    const float v = Random::Range(0.f, 1.f);
    ASSERT_GE(v, 0.f);
    ASSERT_LE(v, 1.f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  EXPECT_LT(lowest, 0.001f);
  EXPECT_GT(highest, 0.999f);
}

TEST(Random, TheSameSeedGivesTheSameDraws) {
  Random::InitState(99);
  const int a = Random::Range(0, 1000000);
  const float b = Random::Range(-5.f, 5.f);
  // The draws after reseeding must come in the same order as before, since each one advances the
  // shared state.
  Random::InitState(99);
  EXPECT_EQ(Random::Range(0, 1000000), a);
  EXPECT_EQ(Random::Range(-5.f, 5.f), b);
}

}  // namespace
}  // namespace engine
