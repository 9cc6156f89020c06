/*
 * Drives TriggerSpace through its public calls and checks the Enter and Leave events that each
 * step() produces. A test adds circles and boxes, changes them, steps, and compares the event list
 * with an expected one. The earlier tests spell that list out by hand. The last two derive it from
 * BruteForce, which keeps its own copy of the colliders, so each change has to reach both the
 * space and the model before either is stepped. Events describe the difference between two steps,
 * so a change shows up only after the next step().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "platform/physics2d/TriggerSpace.h"

namespace engine {

// Readable failures; GoogleTest finds this by argument-dependent lookup, so it lives in engine itself.
static void PrintTo(const TriggerSpace::Event& e, std::ostream* os) {
  *os << (e.kind == TriggerSpace::Event::Kind::Enter ? "Enter(" : "Leave(") << e.a << ", " << e.b << ")";
}

namespace {

using Event = TriggerSpace::Event;
using Kind = Event::Kind;
using Events = std::vector<Event>;

// Orders the ids because events carry the lower id in a. A test can then name a pair either way
// round: enter(5, 2) and enter(2, 5) both build {Enter, 2, 5}.
Event enter(ColliderId a, ColliderId b) { return {Kind::Enter, std::min(a, b), std::max(a, b)}; }
Event leave(ColliderId a, ColliderId b) { return {Kind::Leave, std::min(a, b), std::max(a, b)}; }

// Copies the events into a vector of its own, so the result can be kept and compared after the
// space changes or steps again.
Events stepAndCollect(TriggerSpace& space) {
  space.step();
  const auto events = space.events();
  return {events.begin(), events.end()};
}

TEST(TriggerSpaceTest, EnterOnceStaySilentLeaveOnce) {
  TriggerSpace space;
  const ColliderId range = space.addCircle({0, 0}, 1.0f);
  const ColliderId enemy = space.addCircle({5, 0}, 0.25f);
  EXPECT_EQ(stepAndCollect(space), Events{});

  // The distance is now 1 and the radii add up to 1.25, so the pair overlaps. At the start the
  // distance was 5.
  space.setPosition(enemy, {1.0f, 0});
  EXPECT_EQ(stepAndCollect(space), Events{enter(range, enemy)});
  EXPECT_EQ(stepAndCollect(space), Events{});
  space.setPosition(enemy, {0.5f, 0.5f});  // moves, but stays inside
  // The range moves too, so both partners have changed. The centres are now about 0.56 apart,
  // still well under 1.25.
  space.setPosition(range, {0.25f, 0});
  EXPECT_EQ(stepAndCollect(space), Events{});

  // The range sits at x = 0.25 by now, so the distance is 2.75 against radii of 1.25.
  space.setPosition(enemy, {3.0f, 0});
  EXPECT_EQ(stepAndCollect(space), Events{leave(range, enemy)});
  EXPECT_EQ(stepAndCollect(space), Events{});

  // Out and back between two steps is not a visit.
  space.setPosition(enemy, {0, 0});
  space.setPosition(enemy, {3.0f, 0});
  EXPECT_EQ(stepAndCollect(space), Events{});
}

TEST(TriggerSpaceTest, RadiusGrowthEntersAndShrinkLeaves) {
  TriggerSpace space;
  const ColliderId turret = space.addCircle({0, 0}, 1.0f);
  const ColliderId enemy = space.addCircle({2.5f, 0}, 0.25f);
  EXPECT_EQ(stepAndCollect(space), Events{});

  // 2.25 + 0.25 equals the distance of 2.5 exactly, which pins down that contact counts as
  // overlap.
  space.setCircle(turret, {0, 0}, 2.25f);  // the rims just touch
  EXPECT_EQ(stepAndCollect(space), Events{enter(turret, enemy)});
  space.setCircle(turret, {0, 0}, 3.0f);
  EXPECT_EQ(stepAndCollect(space), Events{});
  // 2.0 + 0.25 = 2.25 falls short of 2.5, so the pair ends although neither centre has moved.
  space.setCircle(turret, {0, 0}, 2.0f);
  EXPECT_EQ(stepAndCollect(space), Events{leave(turret, enemy)});
}

TEST(TriggerSpaceTest, DisableLeavesAtNextStepAndEnableEntersAgain) {
  TriggerSpace space;
  const ColliderId mine = space.addCircle({0, 0}, 1.0f);
  const ColliderId enemy = space.addBox({0.5f, 0}, {0.25f, 0.25f});
  const ColliderId other = space.addCircle({-0.5f, 0}, 0.25f);
  // The list needs its own parentheses: the preprocessor does not treat braces as grouping, so the
  // comma between the two events would otherwise split the macro's arguments.
  EXPECT_EQ(stepAndCollect(space), (Events{enter(mine, enemy), enter(mine, other)}));

  space.setEnabled(enemy, false);
  EXPECT_EQ(stepAndCollect(space), Events{leave(mine, enemy)});
  space.setPosition(enemy, {0.25f, 0});  // a disabled collider pairs with nothing, wherever it is
  EXPECT_EQ(stepAndCollect(space), Events{});

  space.setEnabled(enemy, true);
  // Only the pair with mine returns. The enemy box now spans x from 0 to 0.5, while other reaches
  // from -0.75 to -0.25.
  EXPECT_EQ(stepAndCollect(space), Events{enter(mine, enemy)});

  // Off and on again between two steps keeps the pair without a word.
  space.setEnabled(mine, false);
  space.setEnabled(mine, true);
  EXPECT_EQ(stepAndCollect(space), Events{});

  // A collider disabled before its first step never enters.
  const ColliderId late = space.addCircle({0, 0}, 0.5f);
  space.setEnabled(late, false);
  EXPECT_EQ(stepAndCollect(space), Events{});
}

// A shape described apart from any space, so the same value can be added to a TriggerSpace and
// handed to modelOverlap.
struct ShapeSpec {
  bool box;
  Vec2 center;
  Vec2 extent;  // half extents, or (radius, unused)
};
// The radius goes into both components, but only extent.x is read as the radius.
ShapeSpec circle(Vec2 c, float r) { return {false, c, {r, r}}; }
ShapeSpec box(Vec2 c, Vec2 h) { return {true, c, h}; }

ColliderId addShape(TriggerSpace& space, const ShapeSpec& s) {
  return s.box ? space.addBox(s.center, s.extent) : space.addCircle(s.center, s.extent.x);
}

struct GeometryCase {
  const char* name;
  ShapeSpec a;
  ShapeSpec b;
  bool overlap;
};

// Every value is a multiple of 1/8, so the touching cases are exact in float.
const GeometryCase kGeometryCases[] = {
    {"circles whose rims touch", circle({0, 0}, 1), circle({3, 0}, 2), true},
    {"circles a hair apart", circle({0, 0}, 1), circle({3.0001f, 0}, 2), false},
    {"circles touching on a diagonal", circle({0, 0}, 2.5f), circle({3, 4}, 2.5f), true},
    {"circle within circle", circle({0, 0}, 5), circle({1, 1}, 0.5f), true},
    {"point on a rim", circle({0, 0}, 1), circle({1, 0}, 0), true},
    {"boxes sharing an edge", box({0, 0}, {1, 1}), box({2, 0.5f}, {1, 1}), true},
    {"boxes sharing a corner", box({0, 0}, {1, 1}), box({2, 2}, {1, 1}), true},
    {"boxes apart in x", box({0, 0}, {1, 1}), box({2.125f, 0}, {1, 1}), false},
    {"boxes overlapping in x, apart in y", box({0, 0}, {1, 1}), box({0.5f, 2.5f}, {1, 0.25f}), false},
    {"flat boxes crossing", box({0, 0}, {2, 0}), box({0, 0}, {0, 2}), true},
    {"box within box", box({0, 0}, {3, 2}), box({1, -1}, {0.5f, 0.5f}), true},
    {"circle touching a box edge", box({0, 0}, {1, 1}), circle({2, 0.5f}, 1), true},
    {"circle beyond a box edge", box({0, 0}, {1, 1}), circle({2.125f, 0}, 1), false},
    {"circle off a corner, boxes overlapping", box({0, 0}, {1, 1}), circle({1.75f, 1.75f}, 1), false},
    {"circle touching a corner", box({0, 0}, {1, 1}), circle({1.75f, 2}, 1.25f), true},
    {"circle centre inside a box", box({0, 0}, {2, 1}), circle({1.5f, 0.5f}, 0.25f), true},
    {"box inside a large circle", circle({0, 0}, 10), box({1, 1}, {0.5f, 0.5f}), true},
    {"range larger than the grid's cell budget", circle({0, 0}, 40), box({39, 0}, {1, 1}), true},
};

// Mirrors and moves the centre only. Circles and axis-aligned boxes are symmetric about their
// centres, so the extents stay as they are and must not pick up the sign of flip. A centre of (3,
// 4) with flip (-1, 1) and offset (100.5, -37.25) ends at (97.5, -33.25).
ShapeSpec transformed(ShapeSpec s, Vec2 flip, Vec2 offset) {
  s.center = Vec2{s.center.x * flip.x, s.center.y * flip.y} + offset;
  return s;
}

TEST(TriggerSpaceTest, GeometryOfCirclesAndBoxes) {
  // Each case in both argument orders, mirrored into every quadrant and moved off the origin, which
  // also puts the shapes across cell boundaries of the broadphase.
  const Vec2 flips[] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
  // Both offsets are multiples of 1/8 as well, so shapes that touch at the origin still touch
  // exactly after the move.
  const Vec2 offsets[] = {{0, 0}, {100.5f, -37.25f}};
  for (const GeometryCase& c : kGeometryCases) {
    for (const Vec2 flip : flips) {
      for (const Vec2 offset : offsets) {
        for (const bool swapped : {false, true}) {
          SCOPED_TRACE(testing::Message() << c.name << " flip " << flip.x << "," << flip.y << " offset "
                                          << offset.x << " swapped " << swapped);
          // A new space for each combination, so that no pair from an earlier one can turn an
          // expected Enter into silence.
          TriggerSpace space;
          // Swapping changes which shape is added first, so each mixed case runs both as circle
          // then box and as box then circle.
          const ShapeSpec a = transformed(swapped ? c.b : c.a, flip, offset);
          const ShapeSpec b = transformed(swapped ? c.a : c.b, flip, offset);
          const ColliderId ia = addShape(space, a);
          const ColliderId ib = addShape(space, b);
          EXPECT_EQ(stepAndCollect(space), c.overlap ? Events{enter(ia, ib)} : Events{});
        }
      }
    }
  }
}

// A pair needs a bit shared by A's category and B's mask, and also one shared by B's category and
// A's mask. In the fourth case B's category 2 passes A's full mask, but A's category 1 against B's
// mask 2 gives 0, so nothing is reported.
TEST(TriggerSpaceTest, CategoryAndMaskMustMatchBothWays) {
  struct Case {
    std::uint32_t categoryA, maskA, categoryB, maskB;
    bool pairs;
  };
  constexpr std::uint32_t kEnemy = 1u << 0;
  constexpr std::uint32_t kRange = 1u << 1;
  // The shifted 1 is unsigned, so bit 31 is an ordinary value bit and not a sign.
  constexpr std::uint32_t kTop = 1u << 31;
  const Case cases[] = {
      {1, ~0u, 1, ~0u, true},                     // the defaults meet everything
      {kEnemy, kRange, kRange, kEnemy, true},     // enemy and turret range
      {kEnemy, kRange, kEnemy, kRange, false},    // two enemies ignore each other
      {kEnemy, ~0u, kRange, kRange, false},       // A accepts B, B does not accept A
      {kRange, kRange, kEnemy, ~0u, false},       // and the other way round
      {0, ~0u, 1, ~0u, false},                    // no category: invisible
      {kTop, kTop | kEnemy, kTop, kTop, true},    // the highest bit counts too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.categoryA << "/" << c.maskA << " vs " << c.categoryB << "/" << c.maskB);
    TriggerSpace space;
    const ColliderId a = space.addCircle({0, 0}, 1, c.categoryA, c.maskA);
    // The box spans x from -0.5 to 1.5 and overlaps the unit circle in every case, which leaves
    // the filter alone to decide the outcome.
    const ColliderId b = space.addBox({0.5f, 0}, {1, 1}, c.categoryB, c.maskB);
    EXPECT_EQ(stepAndCollect(space), c.pairs ? Events{enter(a, b)} : Events{});
  }
}

TEST(TriggerSpaceTest, ChangesDuringTheEventWalkWaitForTheNextStep) {
  TriggerSpace space;
  // The contents are unused. The address of each element serves as a distinct user data value for
  // one collider.
  int tags[4] = {};
  const ColliderId turret = space.addCircle({0, 0}, 2);
  // The three small circles are at least 1.41 apart while their radii add up to 0.5, so they pair
  // with the turret and not with each other.
  const ColliderId e1 = space.addCircle({1, 0}, 0.25f);
  const ColliderId e2 = space.addCircle({0, 1}, 0.25f);
  const ColliderId e3 = space.addCircle({-1, 0}, 0.25f);
  const ColliderId ids[] = {turret, e1, e2, e3};
  for (int i = 0; i < 4; ++i) space.setUserData(ids[i], &tags[i]);

  // Steps directly instead of through stepAndCollect, because the loop below has to walk the
  // space's own event list while the space is being changed.
  space.step();
  const Events expected{enter(turret, e1), enter(turret, e2), enter(turret, e3)};
  Events walked;
  ColliderId added = kNoCollider;
  for (const Event& e : space.events()) {
    walked.push_back(e);
    // Every event still names the colliders it was made for, even after they were removed.
    EXPECT_EQ(space.userData(e.b), &tags[e.b == e1 ? 1 : e.b == e2 ? 2 : 3]);
    // The turret's pair with e1 comes first, so all these changes land while the events for e2 and
    // e3 are still ahead in the walk.
    if (e.b == e1) {
      space.remove(e2);  // named by a later event of this walk
      space.setPosition(e2, {0, 0});  // a removed collider ignores setters
      space.setEnabled(e2, true);
      space.setEnabled(e3, false);
      space.setPosition(e1, {10, 10});
      // This must receive an id other than e2's. If it took that id at once, the later event
      // naming e2 would point at the wrong collider.
      added = space.addCircle({0, -1}, 0.25f);
      space.setCircle(turret, {0, 0}, 2.5f);
    }
  }
  // The walk delivered the three original events, untouched by the changes made at the first of
  // them.
  EXPECT_EQ(walked, expected);
  EXPECT_NE(added, e2) << "a removed id came back before its leave was reported";

  space.step();
  // Each Leave has a different cause: e1 moved about 14 units away, e2 was removed and e3 was
  // disabled. The added circle is at distance 1 from the turret and enters, listed after the
  // Leaves.
  EXPECT_EQ(Events(space.events().begin(), space.events().end()),
            (Events{leave(turret, e1), leave(turret, e2), leave(turret, e3), enter(turret, added)}));
  for (const Event& e : space.events()) {
    if (e.b == e2) {
      // The user data of a removed collider must stay readable while its Leave is being walked, so
      // that a listener can still tell what has gone.
      EXPECT_EQ(space.userData(e2), &tags[2]);
      const ColliderId during = space.addCircle({0, 0}, 0.25f);
      EXPECT_NE(during, e2) << "a removed id came back while its leave was being walked";
    }
  }
}

TEST(TriggerSpaceTest, RemovedIdsComeBackOnceTheirLeaveIsOld) {
  // Pools churn through areas all game long; the id range must not grow with them.
  TriggerSpace space;
  // This circle stays for the whole test and overlaps every shot, so each removal has a Leave to
  // report.
  space.addCircle({0, 0}, 2);
  ColliderId highest = 0;
  for (int i = 0; i < 100; ++i) {
    const ColliderId shot = space.addCircle({1, 0}, 0.25f);
    highest = std::max(highest, shot);
    // The first step pairs the shot with the circle. The one after remove() reports the Leave, and
    // after that the id can become free again.
    space.step();
    space.remove(shot);
    space.step();
  }
  // At most two colliders live at once, so the bound leaves some room for ids that are still
  // waiting to be released. Without reuse, a hundred shots would push the highest id far beyond
  // it.
  EXPECT_LT(highest, 4u);
}

TEST(TriggerSpaceTest, EventOrderDependsOnlyOnTheIds) {
  // Two spaces with the same colliders under the same ids, reached along different paths, so that
  // their broadphases hold the colliders in different internal orders. The same change must give
  // the same events, in the documented order.
  constexpr int kCount = 24;
  TriggerSpace direct;
  TriggerSpace roundabout;
  std::vector<ColliderId> small;
  for (int i = 0; i < kCount; ++i) {
    // Centres are 0.75 apart and radii add up to 0.5, so the small circles do not pair with each
    // other in this row.
    const Vec2 place{static_cast<float>(i) * 0.75f, 0};
    small.push_back(direct.addCircle(place, 0.25f));
    // 7 and 24 share no factor, so (i * 7) % 24 takes each value from 0 to 23 once and scatters
    // the circles over distinct places. The ids must match those in direct, or the two event lists
    // could not be compared.
    ASSERT_EQ(roundabout.addCircle({static_cast<float>((i * 7) % kCount) * -2.0f, 30}, 0.25f), small.back());
  }
  // Covers x from -0.5 to 8.5 and so overlaps circles 0 to 11. Circle 12 starts at 8.75.
  const ColliderId big = direct.addBox({4, 0}, {4.5f, 1});
  ASSERT_EQ(roundabout.addBox({-50, -50}, {4.5f, 1}), big);
  direct.step();
  roundabout.step();
  // Brings the circles to the same places as in direct, but in reverse and with steps at i = 20,
  // 15, 10, 5 and 0, so the two spaces differ in history and not in state.
  for (int i = kCount - 1; i >= 0; --i) {
    roundabout.setPosition(small[static_cast<std::size_t>(i)], {static_cast<float>(i) * 0.75f, 0});
    if (i % 5 == 0) roundabout.step();
  }
  roundabout.setPosition(big, {4, 0});
  roundabout.step();

  // The box now covers x from 9.5 to 18.5. Circles 0 to 11 leave, except 3, which moves along with
  // the box, and circles 13 to 23 enter. That makes 11 Leaves and 11 Enters.
  direct.setPosition(big, {14, 0});
  direct.setPosition(small[3], {14, 0.5f});
  // The same two moves as in direct but in the opposite order, which must not affect the events
  // either.
  roundabout.setPosition(small[3], {14, 0.5f});
  roundabout.setPosition(big, {14, 0});
  const Events fromDirect = stepAndCollect(direct);
  EXPECT_EQ(stepAndCollect(roundabout), fromDirect);

  // Makes sure the order checks below have something to check, since they would pass on an empty
  // list.
  ASSERT_GT(fromDirect.size(), 10u);
  // Splits the list into Leaves and Enters. Each part is sorted by ids on its own, as the ids
  // start over at the first Enter.
  const auto firstEnter = std::find_if(fromDirect.begin(), fromDirect.end(),
                                       [](const Event& e) { return e.kind == Kind::Enter; });
  EXPECT_TRUE(std::all_of(firstEnter, fromDirect.end(), [](const Event& e) { return e.kind == Kind::Enter; }))
      << "every Leave comes before every Enter";
  const auto byIds = [](const Event& x, const Event& y) { return std::pair(x.a, x.b) < std::pair(y.a, y.b); };
  EXPECT_TRUE(std::is_sorted(fromDirect.begin(), firstEnter, byIds));
  EXPECT_TRUE(std::is_sorted(firstEnter, fromDirect.end(), byIds));
  EXPECT_TRUE(std::all_of(fromDirect.begin(), fromDirect.end(), [](const Event& e) { return e.a < e.b; }));
}

// --- Against brute force -------------------------------------------------------------------------

// The reference: every pair tested every step, with the closest-point form of the circle-box test.
struct ModelCollider {
  ShapeSpec shape;
  std::uint32_t category;
  std::uint32_t mask;
  // Matches the space, where a new collider takes part without a call to setEnabled.
  bool enabled = true;
};

// Contact counts as overlap in all three branches. The tests must agree with the space at exact
// contact, because the random scenario often produces it.
bool modelOverlap(const ShapeSpec& a, const ShapeSpec& b) {
  if (!a.box && !b.box) {
    const Vec2 d = a.center - b.center;
    return d.sqrLength() <= (a.extent.x + b.extent.x) * (a.extent.x + b.extent.x);
  }
  if (a.box && b.box) {
    // The comparisons are strict, so intervals sharing an end are not apart: for [-1, 1] and [1,
    // 3] the test is 1 < 1, which is false. Boxes overlap when neither axis separates them.
    const auto apart = [](float centerA, float extentA, float centerB, float extentB) {
      return centerA + extentA < centerB - extentB || centerB + extentB < centerA - extentA;
    };
    return !apart(a.center.x, a.extent.x, b.center.x, b.extent.x) &&
           !apart(a.center.y, a.extent.y, b.center.y, b.extent.y);
  }
  // Exactly one of the two is a box here, so these two lines make the rest independent of the
  // argument order.
  const ShapeSpec& bx = a.box ? a : b;
  const ShapeSpec& c = a.box ? b : a;
  // Clamping the centre to the box gives the box point closest to it. For a box with half extents
  // (1, 1) at the origin and a circle at (1.75, 2), that is (1, 1); the squared distance is 0.5625
  // + 1 = 1.5625, which a radius of 1.25 just reaches. A centre inside the box is its own nearest
  // point, at distance 0.
  const Vec2 nearest{std::clamp(c.center.x, bx.center.x - bx.extent.x, bx.center.x + bx.extent.x),
                     std::clamp(c.center.y, bx.center.y - bx.extent.y, bx.center.y + bx.extent.y)};
  return (c.center - nearest).sqrLength() <= c.extent.x * c.extent.x;
}

class BruteForce {
 public:
  // Edited directly by the tests. The map iterates in ascending id order, which gives step() its
  // pairs with the lower id first.
  std::map<ColliderId, ModelCollider> live;

  // Collects the pairs that overlap now and compares them with those of the previous call. Removed
  // or disabled colliders need no special handling: their pairs are missing from the new set and
  // come out as Leaves.
  Events step() {
    std::set<std::pair<ColliderId, ColliderId>> now;
    for (auto i = live.begin(); i != live.end(); ++i) {
      for (auto j = std::next(i); j != live.end(); ++j) {
        const ModelCollider& a = i->second;
        const ModelCollider& b = j->second;
        if (!a.enabled || !b.enabled || (a.category & b.mask) == 0 || (b.category & a.mask) == 0) continue;
        if (modelOverlap(a.shape, b.shape)) now.insert({i->first, j->first});
      }
    }
    Events events;
    // Leaves are gathered before Enters and both sets iterate in (a, b) order, so the list already
    // has the order expected of the space and can be compared without sorting.
    for (const auto& p : previous_) {
      if (!now.contains(p)) events.push_back(leave(p.first, p.second));
    }
    for (const auto& p : now) {
      if (!previous_.contains(p)) events.push_back(enter(p.first, p.second));
    }
    previous_ = std::move(now);
    return events;
  }

 private:
  std::set<std::pair<ColliderId, ColliderId>> previous_;
};

// Applies random changes to a space and its model in lockstep, and checks that the space does not
// hand out an id too early. It holds references to both, so they must outlive it.
class RandomOps {
 public:
  RandomOps(unsigned seed, TriggerSpace& space, BruteForce& model) : rng_(seed), space_(space), model_(model) {}

  // One random change, applied to both.
  void apply() {
    const int op = pick(0, 99);
    // Keeps the population between 8 and 90. At 90 a roll below 12 falls through to the removal
    // branch, which raises the chance of removal from 8 to 20 in 100.
    if (model_.live.size() < 8 || (op < 12 && model_.live.size() < 90)) {
      add();
      return;
    }
    const ColliderId id = anyLive();
    ModelCollider& m = model_.live.at(id);
    if (op < 20) {
      space_.remove(id);
      model_.live.erase(id);
      removedSinceStep_.insert(id);
    } else if (op < 30) {
      m.enabled = !m.enabled;
      space_.setEnabled(id, m.enabled);
    } else if (op < 75) {
      // Mostly a nudge of up to half a unit on each axis, and for 5 rolls in 100 a jump to
      // anywhere in the area.
      const Vec2 to = op < 70 ? m.shape.center + Vec2{eighths(-4, 4), eighths(-4, 4)} : place();
      m.shape.center = to;
      space_.setPosition(id, to);
    } else if (op < 90) {
      // The new shape may be of the other kind, so a circle can turn into a box under the same id
      // and the reverse.
      m.shape = randomShape(m.shape.center);
      if (m.shape.box) {
        space_.setBox(id, m.shape.center, m.shape.extent);
      } else {
        space_.setCircle(id, m.shape.center, m.shape.extent.x);
      }
    } else {
      space_.setPosition(id, m.shape.center);  // unchanged on purpose
    }
  }

  // Call this after the space has stepped and before its events are walked. Ids removed before the
  // step stay blocked during that walk, because its Leaves may still name them.
  void afterStep() {
    blocked_ = std::move(removedSinceStep_);
    // A moved-from set is only guaranteed to be in some valid state, so it is emptied explicitly.
    removedSinceStep_.clear();
  }

  // Derives a distinct, non-null pointer from the id, for example 64 for id 3. It is compared and
  // not dereferenced.
  static void* tagOf(ColliderId id) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(id) * 16 + 16); }

 private:
  void add() {
    const ShapeSpec s = randomShape(place());
    // 1 and 2 have no bit in common while 3 and the full mask meet both, so some overlapping pairs
    // are filtered out and others are not.
    static constexpr std::uint32_t kBits[] = {1, 2, 3, ~0u};
    const std::uint32_t category = kBits[pick(0, 3)];
    const std::uint32_t mask = kBits[pick(0, 3)];
    const ColliderId id = s.box ? space_.addBox(s.center, s.extent, category, mask)
                                : space_.addCircle(s.center, s.extent.x, category, mask);
    // Must run before the model entry is written, which would hide a duplicate. A failed ASSERT
    // here returns from add() only, so the test itself has to look for fatal failures.
    ASSERT_FALSE(model_.live.contains(id)) << "id " << id << " handed out twice";
    ASSERT_FALSE(blocked_.contains(id) || removedSinceStep_.contains(id))
        << "id " << id << " reused before the step after its removal";
    model_.live[id] = {s, category, mask};
    space_.setUserData(id, tagOf(id));
  }

  // Needs at least one live collider, since pick(0, -1) would be an invalid range. apply() sees to
  // that by adding while there are fewer than 8.
  ColliderId anyLive() {
    auto it = model_.live.begin();
    std::advance(it, pick(0, static_cast<int>(model_.live.size()) - 1));
    return it->first;
  }

  ShapeSpec randomShape(Vec2 center) {
    const int kind = pick(0, 19);
    if (kind == 0) return circle(center, eighths(100, 320));  // some wider than the grid's cell budget
    if (kind < 10) return circle(center, eighths(0, 12));
    // Long flat boxes, up to 16 wide and 1 high. Extents and radii of zero can come up here and in
    // the neighbouring cases.
    if (kind < 12) return box(center, {eighths(0, 64), eighths(0, 4)});
    return box(center, {eighths(0, 10), eighths(0, 10)});
  }

  Vec2 place() { return {eighths(-100, 100), eighths(-80, 80)}; }
  // Multiples of 1/8 keep every sum and square exact, so touching pairs really touch and boxes often
  // end exactly on cell edges.
  float eighths(int lo, int hi) { return static_cast<float>(pick(lo, hi)) / 8.0f; }
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  std::mt19937 rng_;
  TriggerSpace& space_;
  BruteForce& model_;
  // Removed but not yet stepped, so their Leave is still to come.
  std::set<ColliderId> removedSinceStep_;
  // Removed before the latest step, whose events may be in the middle of a walk.
  std::set<ColliderId> blocked_;
};

TEST(TriggerSpaceTest, MatchesBruteForceOverManyRandomSteps) {
  for (const unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    TriggerSpace space;
    BruteForce model;
    RandomOps ops(seed, space, model);
    std::size_t eventCount = 0;
    for (int step = 0; step < 1500; ++step) {
      // Every 50th step brings a burst of 60 changes instead of 6. Half of them come before the
      // step and half during or after the walk.
      const int changes = step % 50 == 0 ? 60 : 6;
      for (int i = 0; i < changes / 2; ++i) ops.apply();
      const Events expected = model.step();
      const Events actual = stepAndCollect(space);
      ops.afterStep();
      ASSERT_EQ(actual, expected) << "at step " << step;
      eventCount += actual.size();
      // The other half of the changes happen while the events are walked.
      std::size_t walked = 0;
      for (const Event& e : space.events()) {
        ASSERT_EQ(space.userData(e.a), RandomOps::tagOf(e.a));
        ASSERT_EQ(space.userData(e.b), RandomOps::tagOf(e.b));
        // One change per event until the share is used up. The loop after the walk makes up the
        // rest: with 6 changes and a single event, one is applied here and two there.
        if (walked++ < static_cast<std::size_t>(changes / 2)) ops.apply();
      }
      for (; walked < static_cast<std::size_t>(changes / 2); ++walked) ops.apply();
      // Ends the test when an ASSERT inside RandomOps has failed, as that returned only from the
      // helper.
      if (HasFatalFailure()) return;
    }
    EXPECT_GT(eventCount, 3000u) << "the scenario should keep the space busy";
  }
}

TEST(TriggerSpaceTest, MatchesBruteForceWhileCollidersGlide) {
  // Colliders drifting at steady speeds, as shots and enemies do, among others standing still: the
  // space leaves most candidates untested for many steps, so a gap or a speed misjudged shows as a
  // missed enter or leave. Some slow down, some speed up or are put elsewhere now and then, some
  // change size.
  for (const unsigned seed : {1u, 2u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 rng(seed);
    const auto uniform = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    TriggerSpace space;
    BruteForce model;
    struct Mover {
      ColliderId id;
      Vec2 velocity;
    };
    std::vector<Mover> movers;
    for (int i = 0; i < 80; ++i) {
      const bool still = i % 4 == 0;
      const Vec2 at{uniform(-20.0f, 20.0f), uniform(-12.0f, 12.0f)};
      const ShapeSpec s = i % 5 == 1 ? box(at, {uniform(0.05f, 2.0f), uniform(0.05f, 2.0f)})
                                     : circle(at, still ? uniform(1.0f, 4.0f) : uniform(0.05f, 0.6f));
      // Like ranges and enemies: the still ones meet only the moving ones, which also meet each other.
      const std::uint32_t category = still ? 1u : 2u;
      // Still with still gives 1 & 2 = 0 and is filtered out. Still with moving gives 1 & 3 and 2
      // & 2, and moving with moving 2 & 3, all non-zero.
      const std::uint32_t mask = still ? 2u : 3u;
      const ColliderId id = s.box ? space.addBox(s.center, s.extent, category, mask)
                                  : space.addCircle(s.center, s.extent.x, category, mask);
      model.live[id] = {s, category, mask};
      const float angle = uniform(0.0f, 6.2831853f);
      const float speed = still ? 0.0f : uniform(0.005f, 0.3f);
      movers.push_back({id, Vec2{std::cos(angle), std::sin(angle)} * speed});
    }
    std::size_t eventCount = 0;
    for (int step = 0; step < 2500; ++step) {
      for (Mover& m : movers) {
        ShapeSpec& s = model.live.at(m.id).shape;
        // One roll decides everything for this collider and step: below 0.003 it is relocated, up
        // to 0.02 a mover speeds up, above 0.98 it slows down, and above 0.997 its size changes
        // too.
        const float roll = uniform(0.0f, 1.0f);
        if (roll < 0.003f) {
          s.center = {uniform(-20.0f, 20.0f), uniform(-12.0f, 12.0f)};
        } else if (m.velocity != Vec2{}) {
          if (roll < 0.02f) m.velocity = m.velocity * 1.6f;
          if (roll > 0.98f) m.velocity = m.velocity * 0.5f;
          // Covers between 70 and 100 percent of the velocity, so even a steady mover advances by
          // slightly different amounts.
          s.center = s.center + m.velocity * uniform(0.7f, 1.0f);
          if (std::abs(s.center.x) > 20.0f) m.velocity.x = -m.velocity.x;
          if (std::abs(s.center.y) > 12.0f) m.velocity.y = -m.velocity.y;
        }
        if (roll > 0.997f) s.extent = s.extent * uniform(0.5f, 1.5f);
        if (s.box) {
          // Called for every collider in every step, including those standing still, so repeated
          // identical values must not cause events.
          space.setBox(m.id, s.center, s.extent);
        } else {
          space.setCircle(m.id, s.center, s.extent.x);
        }
      }
      ASSERT_EQ(stepAndCollect(space), model.step()) << "at step " << step;
      // The list stays readable until the next step, so it can be counted after the comparison.
      eventCount += space.events().size();
    }
    EXPECT_GT(eventCount, 2000u) << "the scenario should keep the space busy";
  }
}

}  // namespace
}  // namespace engine
