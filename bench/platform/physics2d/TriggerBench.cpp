// Trigger areas: which broadphase the engine ships, decided here by measurement.
//
// The scene: 400 small circles (enemies, radius 0.3-0.5) wandering over a 16 x 10 field, moved every
// frame, against 100 static circles of radius 1.5-4.5 (turret ranges). Enemies and ranges meet,
// enemies ignore enemies, ranges ignore ranges. One benchmark iteration = move everything + one step.
//
// Contenders:
//   Grid/cell_x100:N   TriggerSpace on its own GridBroadphase with cells of N/100 units (shipped: 3)
//   Box2dTree          the same TriggerSpace on Box2D's b2DynamicTree
//   Box2dWorld         a b2World with one sensor fixture per circle and a contact listener, events
//                      sorted into the same order as TriggerSpace's (and its filter has 16 bits only)
//   ShippedWith...     the default TriggerSpace, with every static's shape pushed again each frame
//                      as the engine does for all enabled areas
//
// Last measured (release, 15-core 2.4 GHz dev VM, medians of 5, ~63 events per step):
//   Grid 0.5 / 1 / 2 / 3 / 4 / 8   205 / 153 / 124 / 122 / 116 / 123 us per step
//   Box2dTree                      193 us      Box2dWorld   2130 us (and 1 allocation per step)
//   ShippedWithStaticsPushed...    119 us
// The grid wins: 1.6x ahead of the tree on the same pair tracking, 17x ahead of the Box2D world,
// whose sensor contacts are re-tested by GJK every step. 0 allocations per step for the grid.
//
// Every contender reports allocs_per_step, counted in steady state through the replaced global
// operator new below and Box2D's allocation hook; every grid run fails unless it is 0.
// Before benchmarking, main() checks that all contenders report identical events on the scene, so
// the timings compare the same work.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <span>
#include <type_traits>
#include <vector>

#include "platform/physics2d/Broadphase.h"
#include "platform/physics2d/GridBroadphase.h"
#include "platform/physics2d/TriggerSpace.h"

// --- Allocation counting ---------------------------------------------------------------------------

namespace {
std::size_t gAllocations = 0;
}  // namespace

// GCC takes the malloc/free pair inside these replacements for a mismatch with new/delete once they
// are inlined into a delete expression; they are the replacement, so the pairing is right.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  ++gAllocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

// Box2D allocates through these two exported functions; defining them here takes them over.
void* b2Alloc_Default(int32 size) {
  ++gAllocations;
  return std::malloc(static_cast<std::size_t>(size));
}
void b2Free_Default(void* mem) { std::free(mem); }

namespace {

using engine::Aabb;
using engine::ColliderId;
using engine::TriggerSpace;
using engine::Vec2;
using Event = TriggerSpace::Event;

// --- The scene ---------------------------------------------------------------------------------------

constexpr float kFieldWidth = 16.0f;
constexpr float kFieldHeight = 10.0f;
constexpr int kMovers = 400;
constexpr int kStatics = 100;
constexpr float kFrame = 1.0f / 60.0f;
constexpr std::uint32_t kEnemy = 1u << 0;
constexpr std::uint32_t kRange = 1u << 1;
// Long enough for every buffer to reach the size it keeps.
constexpr int kWarmUpSteps = 600;

struct Scene {
  struct Mover {
    Vec2 position;
    Vec2 velocity;
    float radius;
  };
  struct Static {
    Vec2 position;
    float radius;
  };
  std::vector<Mover> movers;
  std::vector<Static> statics;

  static Scene make(unsigned seed) {
    std::mt19937 rng(seed);
    auto real = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    Scene s;
    for (int i = 0; i < kStatics; ++i) {
      s.statics.push_back({{real(0, kFieldWidth), real(0, kFieldHeight)}, real(1.5f, 4.5f)});
    }
    for (int i = 0; i < kMovers; ++i) {
      const float angle = real(0, 6.2831853f);
      const float speed = real(0.5f, 2.5f);
      s.movers.push_back({{real(0, kFieldWidth), real(0, kFieldHeight)},
                          {speed * std::cos(angle), speed * std::sin(angle)},
                          real(0.3f, 0.5f)});
    }
    return s;
  }

  void advance() {
    for (Mover& m : movers) {
      m.position += m.velocity * kFrame;
      if (m.position.x < 0 || m.position.x > kFieldWidth) m.velocity.x = -m.velocity.x;
      if (m.position.y < 0 || m.position.y > kFieldHeight) m.velocity.y = -m.velocity.y;
    }
  }
};

// --- Contender: TriggerSpace on Box2D's dynamic tree -----------------------------------------------

class Box2dTreeBroadphase final : public engine::Broadphase {
 public:
  void insert(std::uint32_t proxy, const Aabb& box) override {
    if (proxy >= treeIds_.size()) treeIds_.resize(proxy + 1, b2_nullNode);
    treeIds_[proxy] = tree_.CreateProxy(toB2(box), reinterpret_cast<void*>(static_cast<std::uintptr_t>(proxy)));
  }
  void update(std::uint32_t proxy, const Aabb& box) override {
    tree_.MoveProxy(treeIds_[proxy], toB2(box), b2Vec2(0.0f, 0.0f));
  }
  void erase(std::uint32_t proxy) override {
    tree_.DestroyProxy(treeIds_[proxy]);
    treeIds_[proxy] = b2_nullNode;
  }
  void query(const Aabb& box, std::vector<std::uint32_t>& out) override {
    Collector collector{tree_, out};
    tree_.Query(&collector, toB2(box));
  }

 private:
  struct Collector {
    const b2DynamicTree& tree;
    std::vector<std::uint32_t>& out;
    bool QueryCallback(int32 treeId) {
      out.push_back(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(tree.GetUserData(treeId))));
      return true;
    }
  };
  static b2AABB toB2(const Aabb& box) {
    b2AABB b;
    b.lowerBound.Set(box.min.x, box.min.y);
    b.upperBound.Set(box.max.x, box.max.y);
    return b;
  }

  b2DynamicTree tree_;
  std::vector<int32> treeIds_;
};

// --- Contender: a Box2D world with sensors ---------------------------------------------------------

class Box2dWorldTriggers final : public b2ContactListener {
 public:
  Box2dWorldTriggers() : world_(b2Vec2(0.0f, 0.0f)) {
    world_.SetContactListener(this);
    world_.SetAllowSleeping(false);  // a sleeping body's contacts are not updated
  }

  ColliderId addCircle(Vec2 center, float radius, bool moving, std::uint32_t category, std::uint32_t mask) {
    b2BodyDef body;
    // Box2D pairs nothing with a static body unless the other one is dynamic.
    body.type = moving ? b2_dynamicBody : b2_staticBody;
    body.position.Set(center.x, center.y);
    b2CircleShape shape;
    shape.m_radius = radius;
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.isSensor = true;
    fixture.filter.categoryBits = static_cast<uint16>(category);  // Box2D has 16 bits only
    fixture.filter.maskBits = static_cast<uint16>(mask);
    const auto id = static_cast<ColliderId>(bodies_.size());
    fixture.userData.pointer = id;
    bodies_.push_back(world_.CreateBody(&body));
    bodies_.back()->CreateFixture(&fixture);
    return id;
  }
  void setPosition(ColliderId id, Vec2 center) { bodies_[id]->SetTransform(b2Vec2(center.x, center.y), 0.0f); }

  void step() {
    leaves_.clear();
    enters_.clear();
    world_.Step(kFrame, 1, 1);
    const auto byIds = [](const Event& x, const Event& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; };
    std::sort(leaves_.begin(), leaves_.end(), byIds);
    std::sort(enters_.begin(), enters_.end(), byIds);
    events_.assign(leaves_.begin(), leaves_.end());
    events_.insert(events_.end(), enters_.begin(), enters_.end());
  }
  std::span<const Event> events() const { return events_; }

  void BeginContact(b2Contact* contact) override { enters_.push_back(eventOf(Event::Kind::Enter, contact)); }
  void EndContact(b2Contact* contact) override { leaves_.push_back(eventOf(Event::Kind::Leave, contact)); }

 private:
  static Event eventOf(Event::Kind kind, b2Contact* contact) {
    const auto a = static_cast<ColliderId>(contact->GetFixtureA()->GetUserData().pointer);
    const auto b = static_cast<ColliderId>(contact->GetFixtureB()->GetUserData().pointer);
    return {kind, std::min(a, b), std::max(a, b)};
  }

  b2World world_;
  std::vector<b2Body*> bodies_;
  std::vector<Event> leaves_;
  std::vector<Event> enters_;
  std::vector<Event> events_;
};

// --- Driving a contender through the scene ------------------------------------------------------

// Every contender is set up with the statics first, so ids agree across contenders.
template <class Space>
std::vector<ColliderId> populate(Space& space, const Scene& scene) {
  std::vector<ColliderId> movers;
  for (const Scene::Static& s : scene.statics) {
    if constexpr (std::is_same_v<Space, Box2dWorldTriggers>) {
      space.addCircle(s.position, s.radius, false, kRange, kEnemy);
    } else {
      space.addCircle(s.position, s.radius, kRange, kEnemy);
    }
  }
  for (const Scene::Mover& m : scene.movers) {
    if constexpr (std::is_same_v<Space, Box2dWorldTriggers>) {
      movers.push_back(space.addCircle(m.position, m.radius, true, kEnemy, kRange));
    } else {
      movers.push_back(space.addCircle(m.position, m.radius, kEnemy, kRange));
    }
  }
  return movers;
}

template <class Space>
std::size_t frame(Space& space, Scene& scene, const std::vector<ColliderId>& movers) {
  scene.advance();
  for (std::size_t i = 0; i < movers.size(); ++i) space.setPosition(movers[i], scene.movers[i].position);
  space.step();
  return space.events().size();
}

// `pushStatics` also sets every static's unchanged shape each frame, as the engine does for all
// enabled areas; it shows that unchanged colliders cost (almost) nothing.
template <class Space>
void runScene(benchmark::State& state, Space& space, bool mustNotAllocate, bool pushStatics = false) {
  Scene scene = Scene::make(7);
  const std::vector<ColliderId> movers = populate(space, scene);
  const auto oneFrame = [&] {
    if constexpr (std::is_same_v<Space, TriggerSpace>) {
      if (pushStatics) {
        for (std::size_t i = 0; i < scene.statics.size(); ++i) {
          space.setCircle(static_cast<ColliderId>(i), scene.statics[i].position, scene.statics[i].radius);
        }
      }
    }
    return frame(space, scene, movers);
  };
  for (int i = 0; i < kWarmUpSteps; ++i) oneFrame();

  std::size_t events = 0;
  const std::size_t allocationsBefore = gAllocations;
  for (auto _ : state) {
    events += oneFrame();
    benchmark::DoNotOptimize(space.events().data());
  }
  const std::size_t allocations = gAllocations - allocationsBefore;
  const auto steps = static_cast<double>(state.iterations());
  state.counters["allocs_per_step"] = static_cast<double>(allocations) / steps;
  state.counters["events_per_step"] = static_cast<double>(events) / steps;
  if (mustNotAllocate && allocations != 0) state.SkipWithError("allocated in steady state");
}

void BM_Grid(benchmark::State& state) {
  const float cellSize = static_cast<float>(state.range(0)) / 100.0f;
  TriggerSpace space(std::make_unique<engine::GridBroadphase>(cellSize));
  runScene(state, space, true);
}
BENCHMARK(BM_Grid)->ArgName("cell_x100")->Arg(50)->Arg(100)->Arg(200)->Arg(300)->Arg(400)->Arg(800);

void BM_Box2dTree(benchmark::State& state) {
  TriggerSpace space(std::make_unique<Box2dTreeBroadphase>());
  runScene(state, space, false);
}
BENCHMARK(BM_Box2dTree);

void BM_Box2dWorld(benchmark::State& state) {
  Box2dWorldTriggers world;
  runScene(state, world, false);
}
BENCHMARK(BM_Box2dWorld);

// The engine as shipped (default TriggerSpace), with every static's transform pushed each frame.
void BM_ShippedWithStaticsPushedEveryFrame(benchmark::State& state) {
  TriggerSpace space;
  runScene(state, space, true, true);
}
BENCHMARK(BM_ShippedWithStaticsPushedEveryFrame);

// All contenders must see the same pairs, or the timings above compare different work.
bool contendersAgree() {
  Scene scenes[4] = {Scene::make(7), Scene::make(7), Scene::make(7), Scene::make(7)};
  TriggerSpace grid;
  TriggerSpace fineGrid(std::make_unique<engine::GridBroadphase>(1.0f));
  TriggerSpace tree(std::make_unique<Box2dTreeBroadphase>());
  Box2dWorldTriggers world;
  const auto gridMovers = populate(grid, scenes[0]);
  const auto fineMovers = populate(fineGrid, scenes[1]);
  const auto treeMovers = populate(tree, scenes[2]);
  const auto worldMovers = populate(world, scenes[3]);
  std::size_t total = 0;
  for (int step = 0; step < 300; ++step) {
    frame(grid, scenes[0], gridMovers);
    frame(fineGrid, scenes[1], fineMovers);
    frame(tree, scenes[2], treeMovers);
    frame(world, scenes[3], worldMovers);
    const auto same = [&](std::span<const Event> other) {
      return std::equal(grid.events().begin(), grid.events().end(), other.begin(), other.end());
    };
    if (!same(fineGrid.events()) || !same(tree.events()) || !same(world.events())) {
      std::fprintf(stderr, "TriggerBench: contenders disagree at step %d\n", step);
      return false;
    }
    total += grid.events().size();
  }
  std::printf("TriggerBench: all contenders report the same %zu events over 300 steps\n", total);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (!contendersAgree()) return 1;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
