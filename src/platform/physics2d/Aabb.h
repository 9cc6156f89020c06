#pragma once
// Aabb: an axis-aligned box given by its lower and upper corners, the currency of the trigger
// broadphase. Plain aggregate, cheap to copy. Edges are inclusive: boxes that only touch overlap.

#include "platform/core/Math.h"

namespace engine {

struct Aabb {
  Vec2 min;
  Vec2 max;

  constexpr bool overlaps(const Aabb& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
  constexpr bool contains(const Aabb& o) const {
    return min.x <= o.min.x && min.y <= o.min.y && o.max.x <= max.x && o.max.y <= max.y;
  }
  constexpr Aabb expanded(float margin) const {
    return {{min.x - margin, min.y - margin}, {max.x + margin, max.y + margin}};
  }
  constexpr bool operator==(const Aabb&) const = default;
};

}  // namespace engine
