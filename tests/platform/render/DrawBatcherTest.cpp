// The batched drawing order: draws of one texture come together, yet any two draws that overlap
// keep their order, so the frame looks the same; and the order is a permutation of the draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/render/DrawBatcher.h"

namespace {

using engine::DrawBatcher;
using engine::Rect;

// The texture field is an index into the array passed to batched(), which uses the address of that
// element as the texture's identity. The elements are all zero, so only their addresses tell
// textures apart.
struct Draw {
  int texture;
  Rect bounds;
};

// Clears first because one batcher serves several cases. The order comes back as a copy, so the
// next call cannot change it.
std::vector<int> batched(DrawBatcher& batcher, const std::vector<Draw>& draws, const int* textures) {
  batcher.clear();
  for (const Draw& d : draws) batcher.add(&textures[d.texture], d.bounds);
  return batcher.order();
}

// Counts neighbours in the order whose textures differ. Draws A, B, A give 2 in the order 0, 1, 2
// but 1 in the order 0, 2, 1; an empty order or a single draw gives 0.
int switches(const std::vector<Draw>& draws, const std::vector<int>& order) {
  int n = 0;
  for (std::size_t i = 1; i < order.size(); ++i) {
    n += draws[static_cast<std::size_t>(order[i])].texture != draws[static_cast<std::size_t>(order[i - 1])].texture;
  }
  return n;
}

TEST(DrawBatcher, GroupsTexturesOnlyPastDrawsThatDoNotOverlap) {
  const int textures[3] = {};
  struct Case {
    const char* what;
    std::vector<Draw> draws;
    std::vector<int> order;
  };
  // In the second case B spans x 35..45 and the last A 40..50, so A may not pass it. In the fourth
  // the two B's lie at y 0..10 and 40..50: their common box covers the A at 20..30, yet neither
  // touches it.
  const Case cases[] = {
      {"apart: the second A joins the first",
       {{0, {0, 0, 10, 10}}, {1, {20, 0, 10, 10}}, {0, {40, 0, 10, 10}}},
       {0, 2, 1}},
      {"B lies over the second A: nothing moves",
       {{0, {0, 0, 10, 10}}, {1, {35, 0, 10, 10}}, {0, {40, 0, 10, 10}}},
       {0, 1, 2}},
      {"edges that only touch do not overlap",
       {{0, {0, 0, 10, 10}}, {1, {10, 0, 10, 10}}, {0, {20, 0, 10, 10}}},
       {0, 2, 1}},
      {"a run's box covers the next A, its draws do not",
       {{0, {0, 0, 10, 10}}, {1, {20, 0, 10, 10}}, {1, {20, 40, 10, 10}}, {0, {20, 20, 10, 10}}},
       {0, 3, 1, 2}},
      {"a fill (null texture) between two A over both",
       {{0, {0, 0, 10, 10}}, {2, {0, 0, 50, 50}}, {0, {5, 5, 10, 10}}},
       {0, 1, 2}},
  };
  DrawBatcher batcher;
  for (const Case& c : cases) EXPECT_EQ(batched(batcher, c.draws, textures), c.order) << c.what;
}

TEST(DrawBatcher, AThousandRandomDrawsKeepEveryOverlappingPairInOrderAndSwitchLess) {
  const int textures[4] = {};
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(0.0f, 1000.0f);
  std::uniform_real_distribution<float> size(5.0f, 60.0f);
  std::vector<Draw> draws;
  for (int i = 0; i < 1000; ++i) draws.push_back({static_cast<int>(rng() % 4), {pos(rng), pos(rng), size(rng), size(rng)}});
  DrawBatcher batcher;
  const std::vector<int> order = batched(batcher, draws, textures);
  std::vector<int> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> all(draws.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
  ASSERT_EQ(sorted, all) << "every draw once";
  // The inverse of the order: at[draw] is the draw's place in it. Order 0, 3, 1, 2 gives at = 0,
  // 2, 3, 1.
  std::vector<int> at(draws.size());
  for (std::size_t k = 0; k < order.size(); ++k) at[static_cast<std::size_t>(order[k])] = static_cast<int>(k);
  for (std::size_t i = 0; i < draws.size(); ++i) {
    for (std::size_t j = i + 1; j < draws.size(); ++j) {
      if (draws[i].bounds.overlaps(draws[j].bounds)) {
        ASSERT_LT(at[i], at[j]) << i << " and " << j << " overlap";
      }
    }
  }
  std::vector<int> asAdded = all;
  EXPECT_LT(switches(draws, order), switches(draws, asAdded) / 3);
}

}  // namespace
