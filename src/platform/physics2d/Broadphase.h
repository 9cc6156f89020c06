#pragma once
// Broadphase: the part of a TriggerSpace that narrows "who might overlap whom" down from all pairs
// to a few candidates per collider. The trigger space owns exactly one and is its only caller; the
// exact shape test and the pair bookkeeping stay in the trigger space, so a broadphase only knows
// boxes.
//
// This seam exists so the broadphase can be chosen by measurement: GridBroadphase is the one the
// engine ships, bench/platform/physics2d/TriggerBench.cpp plugs in alternatives and compares them on the same work.
//
// Proxies are the caller's own small integers (the trigger space passes collider slots), each
// inserted at most once at a time. Calls come from the game thread only.

#include <cstdint>
#include <vector>

#include "platform/physics2d/Aabb.h"

namespace engine {

class Broadphase {
 public:
  virtual ~Broadphase() = default;

  virtual void insert(std::uint32_t proxy, const Aabb& box) = 0;
  // The proxy's box changed; cheap when it moved only a little.
  virtual void update(std::uint32_t proxy, const Aabb& box) = 0;
  virtual void erase(std::uint32_t proxy) = 0;

  // Appends to `out` every inserted proxy whose box overlaps `box` (touching counts), each exactly
  // once, the querying proxy itself included when it is inserted. A broadphase may add proxies that
  // are merely near; the caller tests exactly. The order is unspecified but depends only on the
  // calls made before, so equal call sequences give equal answers. `out` is not cleared, so the
  // caller keeps one buffer for all queries and nothing is allocated once it is large enough.
  // Not const: the first query after a batch of changes may reorganise the storage, which is why
  // callers make all their changes first and query afterwards.
  virtual void query(const Aabb& box, std::vector<std::uint32_t>& out) = 0;
  // True when query() reports only proxies whose boxes do overlap the query's: the caller then
  // skips its own box test.
  virtual bool reportsOnlyOverlaps() const { return false; }
};

}  // namespace engine
