#include "platform/physics2d/TriggerSpace.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/core/Assert.h"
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
  BM_ASSERT(isFinite(center) && std::isfinite(radius) && radius >= 0.0f &&
         "TriggerSpace: a circle needs a finite centre and radius >= 0");
  const float r = sanitizedExtent(radius);
  return add(Shape::Circle, center, {r, r}, category, mask);
}

ColliderId TriggerSpace::addBox(Vec2 center, Vec2 halfExtents, std::uint32_t category, std::uint32_t mask) {
  BM_ASSERT(isFinite(center) && isFinite(halfExtents) && halfExtents.x >= 0.0f && halfExtents.y >= 0.0f &&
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
    BM_ASSERT(id != kNoCollider && "TriggerSpace: out of collider ids");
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
  BM_ASSERT(id < colliders_.size() && colliders_[id].state != State::Free && "TriggerSpace: unknown collider id");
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
  BM_ASSERT(isFinite(center) && std::isfinite(radius) && radius >= 0.0f &&
         "TriggerSpace: a circle needs a finite centre and radius >= 0");
  Collider* c = liveCollider(id);
  if (c == nullptr) return;
  const float r = sanitizedExtent(radius);
  if (c->shape == Shape::Circle && c->center == center && c->extent.x == r) return;
  c->reshaped = c->reshaped || c->shape != Shape::Circle || c->extent.x != r;
  c->shape = Shape::Circle;
  c->center = center;
  c->extent = {r, r};
  markDirty(id, *c);
}

void TriggerSpace::setBox(ColliderId id, Vec2 center, Vec2 halfExtents) {
  BM_ASSERT(isFinite(center) && isFinite(halfExtents) && halfExtents.x >= 0.0f && halfExtents.y >= 0.0f &&
         "TriggerSpace: a box needs a finite centre and half extents >= 0");
  Collider* c = liveCollider(id);
  if (c == nullptr) return;
  const Vec2 e{sanitizedExtent(halfExtents.x), sanitizedExtent(halfExtents.y)};
  if (c->shape == Shape::Box && c->center == center && c->extent == e) return;
  c->reshaped = c->reshaped || c->shape != Shape::Box || c->extent != e;
  c->shape = Shape::Box;
  c->center = center;
  c->extent = e;
  markDirty(id, *c);
}

void TriggerSpace::setPosition(ColliderId id, Vec2 center) {
  BM_ASSERT(isFinite(center) && "TriggerSpace: a position must be finite");
  Collider* c = liveCollider(id);
  if (c == nullptr || c->center == center) return;
  c->center = center;
  markDirty(id, *c);
}

void TriggerSpace::setUserData(ColliderId id, void* data) {
  if (Collider* c = liveCollider(id)) c->userData = data;
}

void* TriggerSpace::userData(ColliderId id) const {
  BM_ASSERT(id < colliders_.size() && colliders_[id].state != State::Free && "TriggerSpace: unknown collider id");
  return id < colliders_.size() ? colliders_[id].userData : nullptr;
}

Aabb TriggerSpace::boundsOf(const Collider& c) {
  // A little slack so that float rounding of the box edges can never drop a pair the exact test
  // would keep; the broadphase only has to be generous, never exact.
  const float slack = 1e-5f * (1.0f + std::abs(c.center.x) + std::abs(c.center.y) + c.extent.x + c.extent.y);
  const Vec2 e{c.extent.x + slack, c.extent.y + slack};
  return {c.center - e, c.center + e};
}

inline bool TriggerSpace::shapesOverlap(const Collider& a, const Collider& b) {
  const Vec2 d = b.center - a.center;
  if (a.shape == Shape::Circle && b.shape == Shape::Circle) {
    const float r = a.extent.x + b.extent.x;
    return d.sqrLength() <= r * r;
  }
  if (a.shape == Shape::Box && b.shape == Shape::Box) {
    return (std::abs(d.x) <= a.extent.x + b.extent.x) & (std::abs(d.y) <= a.extent.y + b.extent.y);
  }
  // Circle against box: the distance from the centre to the nearest point of the box.
  const Collider& box = a.shape == Shape::Box ? a : b;
  const float r = a.shape == Shape::Circle ? a.extent.x : b.extent.x;
  const float gx = std::max(std::abs(d.x) - box.extent.x, 0.0f);
  const float gy = std::max(std::abs(d.y) - box.extent.y, 0.0f);
  return gx * gx + gy * gy <= r * r;
}

// How a step works. Every live, enabled collider sits in the broadphase with a "fat" box: its own
// box grown by kFatMargin. A candidate is a pair whose fat boxes overlap and whose categories and
// masks match; each remembers whether the two touched at the last step. A collider moving inside
// its fat box keeps its candidates, so the broadphase is asked only about colliders that left their
// fat box, changed shape or appeared: an enemy walking along is looked up once every few frames,
// not every frame. Each step then runs the exact shape test on every candidate with a changed
// collider; where the result differs from the remembered one, that is an Enter or a Leave.
void TriggerSpace::step() {
  // Removals reported by the previous step have had their events walked: their ids may come back.
  for (const ColliderId id : retiring_) {
    colliders_[id] = Collider{};
    freeIds_.push_back(id);
  }
  retiring_.clear();
  events_.clear();
  if (dirty_.empty()) return;

  updateBroadphase();
  findNewCandidates();
  compareCandidates();

  for (const ColliderId id : dirty_) {
    Collider& c = colliders_[id];
    c.dirty = false;
    c.reshaped = false;
    c.requery = false;
    if (c.state == State::Removed) {
      c.state = State::Retiring;
      retiring_.push_back(id);
    }
  }
  dirty_.clear();
}

void TriggerSpace::updateBroadphase() {
  // All boxes are brought up to date before the first query, so that two colliders that both moved
  // meet where they are now.
  for (const ColliderId id : dirty_) {
    Collider& c = colliders_[id];
    if (c.state == State::Live && c.enabled) {
      const Aabb box = boundsOf(c);
      if (!c.inBroadphase) {
        c.fat = box.expanded(kFatMargin);
        broadphase_->insert(id, c.fat);
        c.inBroadphase = true;
        c.requery = true;
      } else if (c.reshaped || !c.fat.contains(box)) {
        // A shape change refits the fat box even when the shape shrank inside it, so that a turret
        // whose range went down does not drag a needlessly wide fat box (and its candidates) along.
        c.fat = box.expanded(kFatMargin);
        broadphase_->update(id, c.fat);
        c.requery = true;
      }
    } else if (c.inBroadphase) {
      broadphase_->erase(id);
      c.inBroadphase = false;
      c.requery = true;  // drops its candidates
    }
  }
}

void TriggerSpace::findNewCandidates() {
  // A pair of two requeried colliders is found from its lower id only. Which candidates pass is
  // close to random (enemies and ranges come mixed), so the loop decides without branching: it
  // always writes the key and advances only past the ones that passed.
  found_.clear();
  for (const ColliderId id : dirty_) {
    const Collider& c = colliders_[id];
    if (!c.requery || !c.inBroadphase) continue;
    queryResults_.clear();
    broadphase_->query(c.fat, queryResults_);
    const std::size_t base = found_.size();
    found_.resize(base + queryResults_.size());
    std::uint64_t* written = found_.data() + base;
    std::size_t kept = 0;
    for (const std::uint32_t other : queryResults_) {
      const Collider& o = colliders_[other];
      const bool keep = (other != id) & !(o.requery & (other < id)) & ((c.category & o.mask) != 0) &
                        ((o.category & c.mask) != 0) & c.fat.overlaps(o.fat);
      written[kept] = pairKey(id, other);
      kept += keep ? 1 : 0;
    }
    found_.resize(base + kept);
  }
  sortPairKeys(found_, sortScratch_, sortCounts_, colliders_.size());
}

void TriggerSpace::compareCandidates() {
  // One merge of two sorted lists: the candidates of the last step and the ones just found. An old
  // candidate with a requeried collider survives only if it was found again; one that does not and
  // touched is a Leave. Every surviving or new candidate with a changed collider is tested, and a
  // change against what it remembers is an Enter or a Leave. Walking in key order leaves both
  // event lists ordered by (a, b).
  enters_.clear();
  const std::size_t oldCount = candidateKeys_.size();
  const std::size_t foundCount = found_.size();
  nextCandidateKeys_.resize(oldCount + foundCount);
  nextCandidateTouching_.resize(oldCount + foundCount);
  std::size_t kept = 0;
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < oldCount || j < foundCount) {
    std::uint64_t key;
    bool touched;
    if (j == foundCount || (i < oldCount && candidateKeys_[i] < found_[j])) {
      key = candidateKeys_[i];
      touched = candidateTouching_[i] != 0;
      ++i;
      if (colliders_[firstOf(key)].requery || colliders_[secondOf(key)].requery) {
        if (touched) events_.push_back({Event::Kind::Leave, firstOf(key), secondOf(key)});
        continue;
      }
    } else if (i == oldCount || found_[j] < candidateKeys_[i]) {
      key = found_[j++];
      touched = false;
    } else {
      key = found_[j++];
      touched = candidateTouching_[i++] != 0;
    }
    const ColliderId ia = firstOf(key);
    const ColliderId ib = secondOf(key);
    const Collider& a = colliders_[ia];
    const Collider& b = colliders_[ib];
    const bool touches = (a.dirty || b.dirty) ? shapesOverlap(a, b) : touched;
    if (touches != touched) {
      if (touches) {
        enters_.push_back({Event::Kind::Enter, ia, ib});
      } else {
        events_.push_back({Event::Kind::Leave, ia, ib});
      }
    }
    nextCandidateKeys_[kept] = key;
    nextCandidateTouching_[kept] = touches ? 1 : 0;
    ++kept;
  }
  nextCandidateKeys_.resize(kept);
  nextCandidateTouching_.resize(kept);
  events_.insert(events_.end(), enters_.begin(), enters_.end());
  candidateKeys_.swap(nextCandidateKeys_);
  candidateTouching_.swap(nextCandidateTouching_);
}

}  // namespace engine
