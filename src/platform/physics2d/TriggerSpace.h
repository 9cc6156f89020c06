#pragma once
// TriggerSpace: the engine's trigger areas. Circles and axis-aligned boxes that report when they
// start and stop overlapping; no bodies, no forces. Turret ranges, enemy hit areas and mines only
// need to know who is inside.
//
// It knows nothing of game objects: a collider is an id, a shape and a user pointer. The engine's
// TriggerWorld owns the space, keeps the trigger-area components' colliders in it, calls step() once
// a frame (after input, before Start/Update) and walks events() to call the components' enter and
// leave hooks. Game thread only.
//
// The broadphase behind it is a GridBroadphase, chosen over Box2D's dynamic tree and over a Box2D
// world with sensors by bench/platform/physics2d/TriggerBench.cpp: one grid per category value, so that a collider
// looks only among the categories its mask takes (an enemy walking among hundreds of enemies asks
// about the turret ranges alone). Each category has two grids: colliders start in its still grid and
// move to its moving grid the first time their centre moves or they leave the space (disabled or
// removed), for good. A grid is rebuilt after a change, so the turret ranges, which stand still, are
// not re-sorted every frame for the sake of the shots flying among them. A space built on a given
// broadphase keeps everything in it.
//
// Pairs. Two colliders form a pair when both are live and enabled, each one's category meets the
// other's mask, and their shapes overlap. Touching counts: a circle whose edge exactly meets another
// shape is inside, so an enemy standing on the rim of a range is in range. A zero radius is a point.
//
// Changes are collected and take effect together at the next step(). Nothing between two steps is
// reported: a collider disabled and enabled again, or moved out and back, before the next step
// keeps its pairs silently.
//
// Ids. An id names one collider from add...() until remove(). After remove() its pairs are reported
// as Leave events at the next step, userData() still answers through that step's events, and the id
// is not handed out again before the step after it, so an event never names two colliders. Setters
// called on a removed id are ignored; any other use of an unknown id is a misuse and asserts.
//
// No allocation once the space has seen its largest number of colliders and pairs.

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/Assert.h"
#include "platform/core/Math.h"
#include "platform/physics2d/Aabb.h"

namespace engine {

class Broadphase;

using ColliderId = std::uint32_t;
// Never handed out: a caller's "no collider yet".
inline constexpr ColliderId kNoCollider = 0xFFFFFFFFu;

class TriggerSpace {
 public:
  struct Event {
    enum class Kind { Enter, Leave } kind;
    ColliderId a;  // always a < b
    ColliderId b;
    constexpr bool operator==(const Event&) const = default;
  };

  TriggerSpace();
  // Runs on another broadphase; for benchmarks that compare them on the same work.
  explicit TriggerSpace(std::unique_ptr<Broadphase> broadphase);
  ~TriggerSpace();
  TriggerSpace(const TriggerSpace&) = delete;
  TriggerSpace& operator=(const TriggerSpace&) = delete;

  // --- Colliders. Callable at any time, also while walking events(); effective at the next step().
  // A new collider is enabled. Its category and mask are bit sets, fixed for its life: two
  // colliders pair only when (a.category & b.mask) and (b.category & a.mask) are both non-zero.
  ColliderId addCircle(Vec2 center, float radius, std::uint32_t category = 1, std::uint32_t mask = ~0u);
  ColliderId addBox(Vec2 center, Vec2 halfExtents, std::uint32_t category = 1, std::uint32_t mask = ~0u);
  // Its current pairs become Leave events at the next step.
  void remove(ColliderId id);
  // A disabled collider keeps its shape, position and id but pairs with nothing; its pairs become
  // Leave events at the next step. Enabling it again reports Enter for what it then overlaps.
  void setEnabled(ColliderId id, bool enabled);
  // Setting the same values again costs nothing, so callers may push every transform each frame.
  // setCircle and setBox also turn a collider into that shape.
  void setCircle(ColliderId id, Vec2 center, float radius) {
    // The call every moving area makes every frame, kept short: a circle that moved, or not.
    if (id < colliders_.size()) {
      Collider& c = colliders_[id];
      if (c.state == State::Live && c.shape == Shape::Circle && c.extent.x == radius) {
        if (c.center == center) return;
        BM_ASSERT(std::isfinite(center.x) && std::isfinite(center.y) &&
                  "TriggerSpace: a circle needs a finite centre and radius >= 0");
        c.moved = true;
        c.center = center;
        markDirty(id, c);
        return;
      }
    }
    reshapeCircle(id, center, radius);
  }
  void setBox(ColliderId id, Vec2 center, Vec2 halfExtents);
  void setPosition(ColliderId id, Vec2 center);
  void setUserData(ColliderId id, void* data);
  // Valid from add...() until the step after remove(); nullptr until set.
  void* userData(ColliderId id) const;

  // --- Stepping.
  // Finds the pairs as they are now, compares them with the previous step and fills events():
  // every Leave first, then every Enter, each group ordered by (a, b). The order depends only on
  // the ids involved, so the same calls give the same events.
  void step();
  // The events of the last step, valid until the next step(). Callers may change the space freely
  // while walking them: nothing here moves until step() runs again. Do not call step() mid-walk.
  std::span<const Event> events() const { return events_; }

 private:
  enum class Shape : std::uint8_t { Circle, Box };
  enum class State : std::uint8_t { Free, Live, Removed, Retiring };
  static constexpr std::uint32_t kNoPair = 0xFFFFFFFFu;

  struct Collider {
    Vec2 center;
    Vec2 extent;  // half extents of a box; (radius, radius) for a circle
    Aabb fat;     // the box the broadphase knows: its own, grown by kFatMargin
    std::uint32_t category = 0;
    std::uint32_t mask = 0;
    void* userData = nullptr;
    std::uint32_t mark = 0;  // during a query: the query's stamp on the colliders it found
    Shape shape = Shape::Circle;
    State state = State::Free;
    bool enabled = false;
    bool dirty = false;     // changed since the last step: its candidates are tested anew
    bool reshaped = false;  // its shape changed since the last step
    bool queried = false;   // during a step: its requery is done, its pairs are settled
    bool inBroadphase = false;
    bool moved = false;     // its centre changed since the last step
    // The most it has moved in one step, with some headroom (see step() in the .cpp): what its
    // candidates' schedules count on. Back to 0 whenever it enters the broadphase.
    float speed = 0.0f;
    Vec2 lastCenter;        // its centre at the end of the last step
    float slack = 0.0f;     // the float rounding its box allows for, anywhere in its fat box
                            // (see boundsOf)
    std::uint32_t layer = 0;  // its broadphase, in layers_
    // The first of its candidates in pairs_; each pair links to the previous and the next one of
    // each of its two colliders, so the lists cost no storage of their own and a dropped candidate
    // leaves both at once.
    std::uint32_t firstPair = kNoPair;
  };

  // A candidate: two colliders whose fat boxes overlap and whose filters meet, and whether they
  // touched at the last step. a < b. A dropped candidate leaves both lists at once and its slot is
  // free; it stays marked dead until the slot is used again, for the wheel entries still naming it.
  struct Pair {
    ColliderId a = kNoCollider;
    ColliderId b = kNoCollider;
    std::uint32_t nextA = kNoPair;  // the next pair in a's list
    std::uint32_t nextB = kNoPair;  // the next pair in b's list
    std::uint32_t prevA = kNoPair;  // the previous pair in a's list
    std::uint32_t prevB = kNoPair;  // the previous pair in b's list
    std::uint32_t tested = 0;       // the step that last ran its exact test
    std::uint32_t due = 0;          // the step that must run it next, unless one side jumps
    bool touching = false;
    bool dead = false;
  };

  // How far a collider may move before the broadphase is asked about it again (see step() in the
  // .cpp). Larger means fewer queries but more candidates, and larger queries. Measured with the
  // pair schedule on bench_turrets (instructions per entity, look-ahead 4 / 8): 0.1 gave 1677 / 1625,
  // 0.15 1667 / 1639, 0.25 1724 / 1710; a look-ahead of 2 lost 60-70 at each.
  static constexpr float kFatMargin = 0.15f;
  // A moving collider's fat box also reaches this many of its last moves ahead (see fatBoxOf), up
  // to kMaxLookAhead world units; a move longer than kMaxLookAhead / kLookAhead stretches nothing.
  // Measured on bench_turrets (400 frames, instructions per entity, look-ahead / most): 8 / 2 gave
  // 1304, 12 / 3 1289, 16 / 3 1281 (16 / 4 the same), 16 / 2 1371, 20 / 3 1361, 24 / 3 1358: the
  // ratio decides which of the game's shots are stretched at all, and those left out ask the grid
  // far more often.
  static constexpr float kLookAhead = 16.0f;
  static constexpr float kMaxLookAhead = 3.0f;
  // A collider that moved further in a step than its speed so far takes this much more as its
  // speed, so that an accelerating shot does not jump at every step. On bench_turrets 1.1 did a
  // little better than 1.25 (fewer tests, a few more jumps) and as well as 1.05.
  static constexpr float kSpeedHeadroom = 1.1f;
  // Steps ahead a candidate can be scheduled: the length of the wheel of due lists.
  static constexpr std::uint32_t kWheelSteps = 64;
  // World units a candidate's gap is taken as smaller than it is, beside both colliders' slack.
  static constexpr float kGapSafety = 1e-3f;

  ColliderId add(Shape shape, Vec2 center, Vec2 extent, std::uint32_t category, std::uint32_t mask);
  Collider* liveCollider(ColliderId id);
  void markDirty(ColliderId id, Collider& c) {
    if (c.dirty) return;
    c.dirty = true;
    dirty_.push_back(id);
  }
  void reshapeCircle(ColliderId id, Vec2 center, float radius);
  void updateBroadphase();
  void requery(ColliderId id);
  void addPair(ColliderId a, ColliderId b);
  void dropPair(std::uint32_t pair);
  void testPairs();
  void testPair(std::uint32_t pair);
  static float gapOf(const Collider& a, const Collider& b);
  void unlink(std::uint32_t pair, ColliderId from);
  std::uint32_t nextPair(std::uint32_t pair, ColliderId of) const {
    const Pair& p = pairs_[pair];
    return p.a == of ? p.nextA : p.nextB;
  }
  static float slackOf(const Collider& c);
  static float slackWithin(const Collider& c, const Aabb& fat);
  static Aabb boundsOf(const Collider& c);
  static Aabb fatBoxOf(const Collider& c, const Aabb& box);
  static bool shapesOverlap(const Collider& a, const Collider& b);

  // A broadphase and the category it holds, either the colliders that have never moved or those
  // that have; kAnyCategory holds every collider (a space built on a given broadphase has just that
  // one, marked moving so that nobody changes layers).
  struct Layer {
    std::uint32_t category;
    bool moving;
    std::unique_ptr<Broadphase> broadphase;
    std::uint32_t count = 0;  // colliders in it: an empty one is not asked
  };
  static constexpr std::uint32_t kAnyCategory = ~0u;
  std::uint32_t layerFor(std::uint32_t category, bool moving);

  bool layerPerCategory_ = true;
  std::vector<Layer> layers_;
  std::vector<Collider> colliders_;  // indexed by id
  std::vector<ColliderId> freeIds_;
  std::vector<ColliderId> dirty_;     // changed since the last step, each once
  // During a step, in the order of dirty_: the colliders whose candidates are looked up anew (or
  // dropped), and those that moved further than their speed, changed shape or entered the
  // broadphase ("jumped": every candidate of theirs is tested).
  std::vector<ColliderId> requery_;
  std::vector<ColliderId> jumped_;
  std::vector<ColliderId> retiring_;  // removals reported by the last step, freed by the next
  std::vector<Pair> pairs_;
  // wheel_[s % kWheelSteps]: the candidates due at step s (a candidate rescheduled or dropped since
  // leaves a stale entry, passed over by its due step not matching).
  std::array<std::vector<std::uint32_t>, kWheelSteps> wheel_;
  std::vector<std::uint32_t> freePairs_;
  std::uint32_t stepCount_ = 0;
  std::uint32_t queryCount_ = 0;
  std::vector<std::uint32_t> queryResults_;
  std::vector<Event> events_;
  std::vector<Event> enters_;
};

}  // namespace engine
