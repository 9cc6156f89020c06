#include "platform/physics2d/TriggerSpace.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/core/Assert.h"
#include "platform/physics2d/GridBroadphase.h"

namespace engine {
namespace {

[[maybe_unused]] bool isFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Negative or NaN sizes are misuse; in a release build they shrink to a point rather than produce an
// inverted box.
float sanitizedExtent(float e) { return e > 0.0f ? e : 0.0f; }

// Events come out ordered by (a, b) within their kind.
bool eventBefore(const TriggerSpace::Event& x, const TriggerSpace::Event& y) {
  return x.a != y.a ? x.a < y.a : x.b < y.b;
}

}  // namespace

TriggerSpace::TriggerSpace() = default;

TriggerSpace::TriggerSpace(std::unique_ptr<Broadphase> broadphase) : layerPerCategory_(false) {
  layers_.push_back({kAnyCategory, true, std::move(broadphase)});
}

std::uint32_t TriggerSpace::layerFor(std::uint32_t category, bool moving) {
  if (!layerPerCategory_) return 0;
  for (std::uint32_t i = 0; i < layers_.size(); ++i) {
    if (layers_[i].category == category && layers_[i].moving == moving) return i;
  }
  // A category seen for the first time: the game has a handful, all made as its scenes load.
  layers_.push_back({category, moving, std::make_unique<GridBroadphase>()});
  return static_cast<std::uint32_t>(layers_.size() - 1);
}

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
    // The per-step lists name each collider at most once: they grow with it, not in a later step.
    if (dirty_.capacity() < colliders_.capacity()) {
      dirty_.reserve(colliders_.capacity());
      requery_.reserve(colliders_.capacity());
      jumped_.reserve(colliders_.capacity());
    }
  }
  Collider& c = colliders_[id];
  c = Collider{};
  c.shape = shape;
  c.center = center;
  c.lastCenter = center;
  c.extent = extent;
  c.category = category;
  c.mask = mask;
  c.layer = layerFor(category, false);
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

void TriggerSpace::reshapeCircle(ColliderId id, Vec2 center, float radius) {
  // setCircle's long way: a new radius or shape, a removed collider or misuse.
  BM_ASSERT(isFinite(center) && std::isfinite(radius) && radius >= 0.0f &&
         "TriggerSpace: a circle needs a finite centre and radius >= 0");
  Collider* c = liveCollider(id);
  if (c == nullptr) return;
  const float r = sanitizedExtent(radius);
  c->reshaped = c->reshaped || c->shape != Shape::Circle || c->extent.x != r;
  c->moved = c->moved || c->center != center;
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
  c->moved = c->moved || c->center != center;
  c->shape = Shape::Box;
  c->center = center;
  c->extent = e;
  markDirty(id, *c);
}

void TriggerSpace::setPosition(ColliderId id, Vec2 center) {
  BM_ASSERT(isFinite(center) && "TriggerSpace: a position must be finite");
  Collider* c = liveCollider(id);
  if (c == nullptr || c->center == center) return;
  c->moved = true;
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

Aabb TriggerSpace::fatBoxOf(const Collider& c, const Aabb& box) {
  // Grown all round by the margin, and stretched the way the collider went since the last step by
  // kLookAhead steps' worth of that move: a shot flying straight on stays inside it for several
  // frames instead of leaving it at nearly every one. A jump (a pooled object placed anew) is no
  // guide to the next move and stretches nothing.
  Aabb fat = box.expanded(kFatMargin);
  const Vec2 ahead = (c.center - c.lastCenter) * kLookAhead;
  if (ahead.sqrLength() > kMaxLookAhead * kMaxLookAhead) return fat;
  fat.min.x += std::min(ahead.x, 0.0f);
  fat.min.y += std::min(ahead.y, 0.0f);
  fat.max.x += std::max(ahead.x, 0.0f);
  fat.max.y += std::max(ahead.y, 0.0f);
  return fat;
}

float TriggerSpace::slackOf(const Collider& c) {
  // Far above the float rounding of anything worked out from the collider's centre and size.
  return 1e-5f * (1.0f + std::abs(c.center.x) + std::abs(c.center.y) + c.extent.x + c.extent.y);
}

float TriggerSpace::slackWithin(const Collider& c, const Aabb& fat) {
  // slackOf for the centre anywhere in `fat`: the collider keeps it until it leaves the box.
  const float x = std::max(std::abs(fat.min.x), std::abs(fat.max.x));
  const float y = std::max(std::abs(fat.min.y), std::abs(fat.max.y));
  return 1e-5f * (1.0f + x + y + c.extent.x + c.extent.y);
}

Aabb TriggerSpace::boundsOf(const Collider& c) {
  // A little slack so that float rounding of the box edges can never drop a pair the exact test
  // would keep; the broadphase only has to be generous, never exact.
  const Vec2 e{c.extent.x + c.slack, c.extent.y + c.slack};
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
// masks match; each remembers whether the two touched at the last step, and both colliders list
// it. A collider moving inside its fat box keeps its candidates, so the broadphase is asked only
// about colliders that left their fat box, changed shape or appeared: an enemy walking along is
// looked up once every few frames, not every frame.
//
// Which candidates get the exact test is a schedule. Each collider knows its speed: the most it
// has moved in one step (with kSpeedHeadroom). After a test, the gap between the two shapes and the
// sum of their speeds give the number of steps in which the result cannot change, and the
// candidate is not looked at again before then (wheel_, up to kWheelSteps ahead). A collider that
// moves further in a step than its speed, changes shape or enters the broadphase has "jumped": all
// its candidates are tested in that step, and rescheduled. So a shot far from an enemy, or an enemy
// deep inside a range, is tested once in many frames, and a pair is never left untested in a step
// where it could start or stop touching: the events are the ones testing every candidate every
// step would give. Colliders at rest (the turrets' ranges among themselves) cost nothing.
//
// What a step costs, in order: only the colliders that changed are visited (dirty_; an area whose
// transform did not change is not even asked by TriggerWorld, and a moving circle's setCircle is a
// few inline instructions). Each of them is checked against its fat box; its float slack is the
// one worked out when the box was fitted, for a centre anywhere inside it, so a collider walking
// inside its box costs a subtraction and four compares. Those that left it are refitted and listed
// (requery_), those that jumped too (jumped_), so the later passes do not walk every dirty
// collider again. Requeries drop and add candidates: each candidate links to the previous and the
// next one of both its colliders, so a dropped one leaves both lists and frees its slot at once
// (the wheel still names the slot; its due step and its last test pass it over). Then the due
// candidates are tested, and the events sorted.
void TriggerSpace::step() {
  // Removals reported by the previous step have had their events walked: their ids may come back.
  for (const ColliderId id : retiring_) {
    colliders_[id] = Collider{};
    freeIds_.push_back(id);
  }
  retiring_.clear();
  events_.clear();
  if (dirty_.empty()) return;
  ++stepCount_;

  updateBroadphase();
  for (const ColliderId id : requery_) requery(id);
  requery_.clear();
  enters_.clear();
  testPairs();
  std::sort(events_.begin(), events_.end(), eventBefore);
  std::sort(enters_.begin(), enters_.end(), eventBefore);
  events_.insert(events_.end(), enters_.begin(), enters_.end());

  for (const ColliderId id : dirty_) {
    Collider& c = colliders_[id];
    c.dirty = false;
    c.reshaped = false;
    c.queried = false;
    c.moved = false;
    c.lastCenter = c.center;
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
      if (!c.inBroadphase) {
        c.slack = slackOf(c);
        c.fat = boundsOf(c).expanded(kFatMargin);
        c.slack = slackWithin(c, c.fat);
        layers_[c.layer].broadphase->insert(id, c.fat);
        ++layers_[c.layer].count;
        c.inBroadphase = true;
        requery_.push_back(id);
        jumped_.push_back(id);
        c.speed = 0.0f;
        continue;
      }
      const float move2 = (c.center - c.lastCenter).sqrLength();
      if (c.reshaped || move2 > c.speed * c.speed) {
        jumped_.push_back(id);
        // A jump (a pooled object placed anew) says nothing of how it will move on.
        const float move = std::sqrt(move2);
        if (move <= kMaxLookAhead) c.speed = std::max(c.speed, move * kSpeedHeadroom);
      }
      // The slack kept since the fat box was fitted holds while the centre stays inside it.
      if (c.reshaped || !c.fat.contains(boundsOf(c))) {
        // A shape change refits the fat box even when the shape shrank inside it, so that a turret
        // whose range went down does not drag a needlessly wide fat box (and its candidates) along.
        c.slack = slackOf(c);
        c.fat = fatBoxOf(c, boundsOf(c));
        c.slack = slackWithin(c, c.fat);
        if (c.moved && !layers_[c.layer].moving) {
          layers_[c.layer].broadphase->erase(id);
          --layers_[c.layer].count;
          c.layer = layerFor(c.category, true);
          layers_[c.layer].broadphase->insert(id, c.fat);
          ++layers_[c.layer].count;
        } else {
          layers_[c.layer].broadphase->update(id, c.fat);
        }
        requery_.push_back(id);
      }
    } else if (c.inBroadphase) {
      layers_[c.layer].broadphase->erase(id);
      --layers_[c.layer].count;
      // Colliders that come and go (pooled shots, sprays) would keep the still grid rebuilding.
      c.layer = layerFor(c.category, true);
      c.inBroadphase = false;
      requery_.push_back(id);  // drops its candidates
    }
  }
}

void TriggerSpace::requery(ColliderId id) {
  // The colliders the broadphase finds now are stamped; the old candidates with a stamped partner
  // stay (and lose the stamp), the others go; whoever is still stamped is new. A partner that has
  // requeried earlier in this step has settled the pair already, from its side.
  Collider& c = colliders_[id];
  const std::uint32_t stamp = ++queryCount_;
  if (c.inBroadphase) {
    queryResults_.clear();
    bool exact = true;  // every layer asked reported only boxes that overlap
    for (const Layer& layer : layers_) {
      if ((layer.category & c.mask) != 0 && layer.count != 0) {
        layer.broadphase->query(c.fat, queryResults_);
        exact = exact && layer.broadphase->reportsOnlyOverlaps();
      }
    }
    for (const std::uint32_t other : queryResults_) {
      Collider& o = colliders_[other];
      const bool keep = (other != id) & !o.queried & ((c.category & o.mask) != 0) &
                        ((o.category & c.mask) != 0) & (exact || c.fat.overlaps(o.fat));
      if (keep) o.mark = stamp;
    }
  }
  for (std::uint32_t p = c.firstPair, next; p != kNoPair; p = next) {
    next = nextPair(p, id);
    const Pair& pair = pairs_[p];
    Collider& o = colliders_[pair.a == id ? pair.b : pair.a];
    if (o.queried) continue;
    if (o.mark == stamp) {
      o.mark = 0;
    } else {
      dropPair(p);
    }
  }
  if (c.inBroadphase) {
    for (const std::uint32_t other : queryResults_) {
      Collider& o = colliders_[other];
      if (o.mark != stamp) continue;
      o.mark = 0;
      addPair(id, other);
    }
  }
  c.queried = true;
}

void TriggerSpace::addPair(ColliderId a, ColliderId b) {
  std::uint32_t p;
  if (!freePairs_.empty()) {
    p = freePairs_.back();
    freePairs_.pop_back();
  } else {
    p = static_cast<std::uint32_t>(pairs_.size());
    pairs_.emplace_back();
    // Every pair may come back free at once: the free list grows with the pool, not later.
    if (freePairs_.capacity() < pairs_.capacity()) freePairs_.reserve(pairs_.capacity());
  }
  const ColliderId lo = std::min(a, b);
  const ColliderId hi = std::max(a, b);
  Collider& first = colliders_[lo];
  Collider& second = colliders_[hi];
  // Tested at the end of this step.
  pairs_[p] = {lo, hi, first.firstPair, second.firstPair, kNoPair, kNoPair, 0, stepCount_, false, false};
  if (first.firstPair != kNoPair) {
    Pair& n = pairs_[first.firstPair];
    (n.a == lo ? n.prevA : n.prevB) = p;
  }
  if (second.firstPair != kNoPair) {
    Pair& n = pairs_[second.firstPair];
    (n.a == hi ? n.prevA : n.prevB) = p;
  }
  first.firstPair = p;
  second.firstPair = p;
  wheel_[stepCount_ % kWheelSteps].push_back(p);
}

void TriggerSpace::unlink(std::uint32_t p, ColliderId from) {
  const Pair& pair = pairs_[p];
  const bool isA = pair.a == from;
  const std::uint32_t prev = isA ? pair.prevA : pair.prevB;
  const std::uint32_t next = isA ? pair.nextA : pair.nextB;
  if (prev == kNoPair) {
    colliders_[from].firstPair = next;
  } else {
    Pair& before = pairs_[prev];
    (before.a == from ? before.nextA : before.nextB) = next;
  }
  if (next != kNoPair) {
    Pair& after = pairs_[next];
    (after.a == from ? after.prevA : after.prevB) = prev;
  }
}

void TriggerSpace::dropPair(std::uint32_t p) {
  // Out of both lists and free at once. The wheel may still name the slot: a dead pair, or the
  // one that uses the slot next, is passed over there by its due step and its last test.
  Pair& pair = pairs_[p];
  if (pair.touching) events_.push_back({Event::Kind::Leave, pair.a, pair.b});
  pair.dead = true;
  pair.touching = false;
  unlink(p, pair.a);
  unlink(p, pair.b);
  freePairs_.push_back(p);
}

float TriggerSpace::gapOf(const Collider& a, const Collider& b) {
  // How far the two shapes are from the edge of touching, either way: neither can cross it before
  // the two centres have moved this much between them. Lower bounds are enough (box against box
  // counts one axis only).
  const Vec2 d = b.center - a.center;
  if (a.shape == Shape::Circle && b.shape == Shape::Circle) return std::abs(d.length() - (a.extent.x + b.extent.x));
  if (a.shape == Shape::Box && b.shape == Shape::Box) {
    const float gx = std::abs(d.x) - (a.extent.x + b.extent.x);
    const float gy = std::abs(d.y) - (a.extent.y + b.extent.y);
    // Apart: the larger gap has to close. Touching: the smaller overlap is enough to part.
    return gx > 0.0f || gy > 0.0f ? std::max(gx, gy) : std::min(-gx, -gy);
  }
  const Collider& box = a.shape == Shape::Box ? a : b;
  const float r = a.shape == Shape::Circle ? a.extent.x : b.extent.x;
  const float gx = std::abs(d.x) - box.extent.x;
  const float gy = std::abs(d.y) - box.extent.y;
  // The centre's signed distance to the box: outside, to its nearest point; inside, to the
  // nearest side.
  const float outside = Vec2{std::max(gx, 0.0f), std::max(gy, 0.0f)}.length();
  const float inside = std::min(std::max(gx, gy), 0.0f);
  return std::abs(outside + inside - r);
}

inline void TriggerSpace::testPair(std::uint32_t p) {
  Pair& pair = pairs_[p];
  if (pair.dead || pair.tested == stepCount_) return;
  pair.tested = stepCount_;
  const Collider& a = colliders_[pair.a];
  const Collider& b = colliders_[pair.b];
  bool touches;
  float gap;
  if (a.shape == Shape::Circle && b.shape == Shape::Circle) {
    // Nearly every pair: the exact test and the gap from one distance, the test written as
    // shapesOverlap writes it.
    const Vec2 d = b.center - a.center;
    const float r = a.extent.x + b.extent.x;
    const float d2 = d.sqrLength();
    touches = d2 <= r * r;
    gap = std::abs(std::sqrt(d2) - r);
  } else {
    touches = shapesOverlap(a, b);
    gap = gapOf(a, b);
  }
  if (touches != pair.touching) {
    pair.touching = touches;
    if (touches) {
      enters_.push_back({Event::Kind::Enter, pair.a, pair.b});
    } else {
      events_.push_back({Event::Kind::Leave, pair.a, pair.b});
    }
  }
  // The next test is due when the two may have closed the gap at their speeds; a collider that
  // moves faster than its speed jumps, and its candidates are all tested then. The safety keeps
  // float rounding of the gap and of the exact test well away from deciding anything.
  const float room = gap - (kGapSafety + a.slack + b.slack);
  const float speeds = a.speed + b.speed;
  std::uint32_t steps = kWheelSteps - 1;
  if (!(room > 0.0f)) {
    steps = 1;
  } else if (room < speeds * static_cast<float>(kWheelSteps - 1)) {
    steps = std::max(1u, static_cast<std::uint32_t>(room / speeds));
  }
  pair.due = stepCount_ + steps;
  wheel_[pair.due % kWheelSteps].push_back(p);
}

void TriggerSpace::testPairs() {
  // Every candidate of a collider that jumped joins those due now (new ones are there already);
  // each is tested once.
  std::vector<std::uint32_t>& due = wheel_[stepCount_ % kWheelSteps];
  for (const ColliderId id : jumped_) {
    for (std::uint32_t p = colliders_[id].firstPair; p != kNoPair; p = nextPair(p, id)) {
      pairs_[p].due = stepCount_;
      due.push_back(p);
    }
  }
  for (const std::uint32_t p : due) {
    if (pairs_[p].due == stepCount_) testPair(p);
  }
  due.clear();
  jumped_.clear();
}

}  // namespace engine
