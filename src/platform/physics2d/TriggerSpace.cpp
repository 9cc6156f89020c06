#include "platform/physics2d/TriggerSpace.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>

#include "platform/physics2d/GridBroadphase.h"

namespace engine {
namespace {

constexpr std::uint64_t pairKey(ColliderId a, ColliderId b) {
  return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
}
constexpr ColliderId firstOf(std::uint64_t key) { return static_cast<ColliderId>(key >> 32); }
constexpr ColliderId secondOf(std::uint64_t key) { return static_cast<ColliderId>(key & 0xFFFFFFFFu); }

[[maybe_unused]] bool isFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Negative or NaN sizes are misuse; in a release build they shrink to a point rather than produce an
// inverted box.
float sanitizedExtent(float e) { return e > 0.0f ? e : 0.0f; }

// Sorts pair keys by a least-significant-digit radix sort over the bits that ids actually use: a
// few linear passes instead of n log n comparisons, for the thousands of pairs of a busy step.
void sortPairKeys(std::vector<std::uint64_t>& keys, std::vector<std::uint64_t>& scratch,
                  std::vector<std::uint32_t>& counts, std::size_t idCount) {
  if (keys.size() < 64) {
    std::sort(keys.begin(), keys.end());
    return;
  }
  const int idBits = std::max(1, static_cast<int>(std::bit_width(idCount)));
  const int digitBits = std::min(idBits, 11);
  const std::uint64_t digitMask = (std::uint64_t{1} << digitBits) - 1;
  scratch.resize(keys.size());
  for (const int half : {0, 32}) {
    for (int shift = half; shift < half + idBits; shift += digitBits) {
      counts.assign(std::size_t{1} << digitBits, 0);
      for (const std::uint64_t k : keys) ++counts[(k >> shift) & digitMask];
      std::uint32_t start = 0;
      for (std::uint32_t& c : counts) {
        const std::uint32_t n = c;
        c = start;
        start += n;
      }
      for (const std::uint64_t k : keys) scratch[counts[(k >> shift) & digitMask]++] = k;
      keys.swap(scratch);
    }
  }
}

}  // namespace

TriggerSpace::TriggerSpace() : TriggerSpace(std::make_unique<GridBroadphase>()) {}

TriggerSpace::TriggerSpace(std::unique_ptr<Broadphase> broadphase) : broadphase_(std::move(broadphase)) {}

TriggerSpace::~TriggerSpace() = default;

ColliderId TriggerSpace::addCircle(Vec2 center, float radius, std::uint32_t category, std::uint32_t mask) {
  assert(isFinite(center) && std::isfinite(radius) && radius >= 0.0f &&
         "TriggerSpace: a circle needs a finite centre and radius >= 0");
  const float r = sanitizedExtent(radius);
  return add(Shape::Circle, center, {r, r}, category, mask);
}

ColliderId TriggerSpace::addBox(Vec2 center, Vec2 halfExtents, std::uint32_t category, std::uint32_t mask) {
  assert(isFinite(center) && isFinite(halfExtents) && halfExtents.x >= 0.0f && halfExtents.y >= 0.0f &&
         "TriggerSpace: a box needs a finite centre and half extents >= 0");
  return add(Shape::Box, center, {sanitizedExtent(halfExtents.x), sanitizedExtent(halfExtents.y)}, category,
             mask);
}

ColliderId TriggerSpace::add(Shape shape, Vec2 center, Vec2 extent, std::uint32_t category, std::uint32_t mask) {
  ColliderId id;
  if (!freeIds_.empty()) {
    id = freeIds_.back();
    freeIds_.pop_back();
  } else {
    id = static_cast<ColliderId>(colliders_.size());
    assert(id != kNoCollider && "TriggerSpace: out of collider ids");
    colliders_.emplace_back();
  }
  Collider& c = colliders_[id];
  c = Collider{};
  c.shape = shape;
  c.center = center;
  c.extent = extent;
  c.category = category;
  c.mask = mask;
  c.state = State::Live;
  c.enabled = true;
  markDirty(id, c);
  return id;
}

TriggerSpace::Collider* TriggerSpace::liveCollider(ColliderId id) {
  assert(id < colliders_.size() && colliders_[id].state != State::Free && "TriggerSpace: unknown collider id");
  if (id >= colliders_.size()) return nullptr;
  Collider& c = colliders_[id];
  // A removed collider may still be named by the events being walked; changing it is harmless.
  return c.state == State::Live ? &c : nullptr;
}

void TriggerSpace::markDirty(ColliderId id, Collider& c) {
  if (c.dirty) return;
  c.dirty = true;
  dirty_.push_back(id);
}

void TriggerSpace::remove(ColliderId id) {
  Collider* c = liveCollider(id);
  if (c == nullptr) return;
  c->state = State::Removed;
  markDirty(id, *c);
}

void TriggerSpace::setEnabled(ColliderId id, bool enabled) {
  Collider* c = liveCollider(id);
  if (c == nullptr || c->enabled == enabled) return;
  c->enabled = enabled;
  markDirty(id, *c);
}

void TriggerSpace::setCircle(ColliderId id, Vec2 center, float radius) {
  assert(isFinite(center) && std::isfinite(radius) && radius >= 0.0f &&
         "TriggerSpace: a circle needs a finite centre and radius >= 0");
  Collider* c = liveCollider(id);
  if (c == nullptr) return;
  const float r = sanitizedExtent(radius);
  if (c->shape == Shape::Circle && c->center == center && c->extent.x == r) return;
  c->shape = Shape::Circle;
  c->center = center;
  c->extent = {r, r};
  markDirty(id, *c);
}

void TriggerSpace::setBox(ColliderId id, Vec2 center, Vec2 halfExtents) {
  assert(isFinite(center) && isFinite(halfExtents) && halfExtents.x >= 0.0f && halfExtents.y >= 0.0f &&
         "TriggerSpace: a box needs a finite centre and half extents >= 0");
  Collider* c = liveCollider(id);
  if (c == nullptr) return;
  const Vec2 e{sanitizedExtent(halfExtents.x), sanitizedExtent(halfExtents.y)};
  if (c->shape == Shape::Box && c->center == center && c->extent == e) return;
  c->shape = Shape::Box;
  c->center = center;
  c->extent = e;
  markDirty(id, *c);
}

void TriggerSpace::setPosition(ColliderId id, Vec2 center) {
  assert(isFinite(center) && "TriggerSpace: a position must be finite");
  Collider* c = liveCollider(id);
  if (c == nullptr || c->center == center) return;
  c->center = center;
  markDirty(id, *c);
}

void TriggerSpace::setUserData(ColliderId id, void* data) {
  if (Collider* c = liveCollider(id)) c->userData = data;
}

void* TriggerSpace::userData(ColliderId id) const {
  assert(id < colliders_.size() && colliders_[id].state != State::Free && "TriggerSpace: unknown collider id");
  return id < colliders_.size() ? colliders_[id].userData : nullptr;
}

Aabb TriggerSpace::boundsOf(const Collider& c) {
  // A little slack so that float rounding of the box edges can never drop a pair the exact test
  // would keep; the broadphase only has to be generous, never exact.
  const float slack = 1e-5f * (1.0f + std::abs(c.center.x) + std::abs(c.center.y) + c.extent.x + c.extent.y);
  const Vec2 e{c.extent.x + slack, c.extent.y + slack};
  return {c.center - e, c.center + e};
}

bool TriggerSpace::shapesOverlap(const Collider& a, const Collider& b) {
  const Vec2 d = b.center - a.center;
  if (a.shape == Shape::Circle && b.shape == Shape::Circle) {
    const float r = a.extent.x + b.extent.x;
    return d.sqrLength() <= r * r;
  }
  if (a.shape == Shape::Box && b.shape == Shape::Box) {
    return std::abs(d.x) <= a.extent.x + b.extent.x && std::abs(d.y) <= a.extent.y + b.extent.y;
  }
  // Circle against box: the distance from the centre to the nearest point of the box.
  const Collider& box = a.shape == Shape::Box ? a : b;
  const float r = a.shape == Shape::Circle ? a.extent.x : b.extent.x;
  const float gx = std::max(std::abs(d.x) - box.extent.x, 0.0f);
  const float gy = std::max(std::abs(d.y) - box.extent.y, 0.0f);
  return gx * gx + gy * gy <= r * r;
}

void TriggerSpace::step() {
  // Removals reported by the previous step have had their events walked: their ids may come back.
  for (const ColliderId id : retiring_) {
    colliders_[id] = Collider{};
    freeIds_.push_back(id);
  }
  retiring_.clear();

  findPairsOfDirty();
  compareWithPrevious();

  for (const ColliderId id : dirty_) {
    Collider& c = colliders_[id];
    c.dirty = false;
    if (c.state == State::Removed) {
      c.state = State::Retiring;
      retiring_.push_back(id);
    }
  }
  dirty_.clear();
}

void TriggerSpace::findPairsOfDirty() {
  // Bring the broadphase up to date before the first query, so that two colliders that both moved
  // meet where they are now.
  for (const ColliderId id : dirty_) {
    Collider& c = colliders_[id];
    if (c.state == State::Live && c.enabled) {
      if (c.inBroadphase) {
        broadphase_->update(id, boundsOf(c));
      } else {
        broadphase_->insert(id, boundsOf(c));
        c.inBroadphase = true;
      }
    } else if (c.inBroadphase) {
      broadphase_->erase(id);
      c.inBroadphase = false;
    }
  }

  // Pairs between two unchanged colliders are carried over from the last step; only changed ones
  // ask the broadphase. A pair of two changed colliders is found from its lower id only.
  found_.clear();
  for (const ColliderId id : dirty_) {
    const Collider& c = colliders_[id];
    if (!c.inBroadphase) continue;
    candidates_.clear();
    broadphase_->query(boundsOf(c), candidates_);
    for (const std::uint32_t other : candidates_) {
      if (other == id) continue;
      const Collider& o = colliders_[other];
      if (o.dirty && other < id) continue;
      if ((c.category & o.mask) == 0 || (o.category & c.mask) == 0) continue;
      if (!shapesOverlap(c, o)) continue;
      found_.push_back(pairKey(id, other));
    }
  }
  sortPairKeys(found_, sortScratch_, sortCounts_, colliders_.size());
}

void TriggerSpace::compareWithPrevious() {
  // One merge of two sorted lists: the last step's pairs and the pairs just found (all of which have
  // a changed collider). A previous pair without a changed collider stays as it is; one with a
  // changed collider stays only if it was found again, else it is a Leave; a found pair that was
  // not there before is an Enter.
  events_.clear();
  enters_.clear();
  nextPairs_.clear();
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < pairs_.size() || j < found_.size()) {
    if (j == found_.size() || (i < pairs_.size() && pairs_[i] < found_[j])) {
      const std::uint64_t key = pairs_[i++];
      const ColliderId a = firstOf(key);
      const ColliderId b = secondOf(key);
      if (!colliders_[a].dirty && !colliders_[b].dirty) {
        nextPairs_.push_back(key);
      } else {
        events_.push_back({Event::Kind::Leave, a, b});
      }
    } else {
      const std::uint64_t key = found_[j++];
      nextPairs_.push_back(key);
      if (i < pairs_.size() && pairs_[i] == key) {
        ++i;
      } else {
        enters_.push_back({Event::Kind::Enter, firstOf(key), secondOf(key)});
      }
    }
  }
  events_.insert(events_.end(), enters_.begin(), enters_.end());
  pairs_.swap(nextPairs_);
}

}  // namespace engine
