// The grid broadphase against brute force: every proxy whose box overlaps a query must come back
// exactly once, whatever the proxies did before (moved, grew in place, left).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "platform/physics2d/GridBroadphase.h"

namespace engine {
namespace {

TEST(GridBroadphaseTest, QueriesMatchBruteForceWhileProxiesMoveGrowAndLeave) {
  std::mt19937 rng(7);
  const auto uniform = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  const auto boxAt = [](float x, float y, float hx, float hy) { return Aabb{{x - hx, y - hy}, {x + hx, y + hy}}; };
  GridBroadphase grid(3.0f);
  std::map<std::uint32_t, Aabb> model;
  std::vector<std::uint32_t> found;
  for (int round = 0; round < 3000; ++round) {
    const std::uint32_t proxy = static_cast<std::uint32_t>(uniform(0.0f, 60.0f));
    const float roll = uniform(0.0f, 1.0f);
    const auto it = model.find(proxy);
    if (it == model.end()) {
      // Mostly small boxes; a few far larger than a cell, some as wide as the field.
      const float h = roll < 0.05f ? uniform(4.0f, 40.0f) : uniform(0.0f, 1.0f);
      model[proxy] = boxAt(uniform(-30.0f, 30.0f), uniform(-20.0f, 20.0f), h, uniform(0.0f, 1.0f));
      grid.insert(proxy, model[proxy]);
    } else if (roll < 0.15f) {
      grid.erase(proxy);
      model.erase(it);
    } else if (roll < 0.3f) {
      // Grows (or shrinks) where it stands: found from the cells it reaches now, and only once.
      const Vec2 c = (it->second.min + it->second.max) * 0.5f;
      it->second = boxAt(c.x, c.y, uniform(0.0f, 2.9f), uniform(0.0f, 2.9f));
      grid.update(proxy, it->second);
    } else {
      const Vec2 step{uniform(-1.0f, 1.0f), uniform(-1.0f, 1.0f)};
      it->second = {it->second.min + step, it->second.max + step};
      grid.update(proxy, it->second);
    }
    const float h = uniform(0.0f, 2.0f);
    const Aabb query = boxAt(uniform(-32.0f, 32.0f), uniform(-22.0f, 22.0f), h, h);
    found.clear();
    grid.query(query, found);
    std::sort(found.begin(), found.end());
    ASSERT_TRUE(std::adjacent_find(found.begin(), found.end()) == found.end()) << "a proxy twice at round " << round;
    for (const auto& [id, box] : model) {
      if (box.overlaps(query)) {
        ASSERT_TRUE(std::binary_search(found.begin(), found.end(), id)) << "proxy " << id << " missed at round " << round;
      }
    }
  }
}

}  // namespace
}  // namespace engine
