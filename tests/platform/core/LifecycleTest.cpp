// The order in which the engine calls a component's hooks: creation, activation, start, update,
// destruction. These are the promises every game component is written against.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing_support::EngineFixture;

// Records every hook call as text in one list and compares it with the expected order. Recorder
// components append entries such as "a.start" to this list, which all tests share and SetUp
// empties. A test builds its objects inside f.load, during which awake and enable run, then steps
// frames to bring on start and update. Some clear the list in between, so that only the calls of
// the phase they examine remain.
std::vector<std::string> g_calls;

// Logs its label with the hook's name at each call. The order given at construction is what
// executionOrder reports, lower values running first, and onStart lets a test act in the middle of
// the start phase.
class Recorder : public Component {
 public:
  explicit Recorder(std::string label, int order = 0) : label_(std::move(label)), order_(order) {}
  int executionOrder() const override { return order_; }
  // Kept apart from the list, so clearing g_calls does not reset it.
  int updates = 0;
  std::function<void()> onStart;

 protected:
  void awake() override { g_calls.push_back(label_ + ".awake"); }
  void onEnable() override { g_calls.push_back(label_ + ".enable"); }
  void onDisable() override { g_calls.push_back(label_ + ".disable"); }
  void start() override {
    // Logged before onStart runs, so whatever onStart creates appears after this entry.
    g_calls.push_back(label_ + ".start");
    if (onStart) onStart();
  }
  void update() override {
    ++updates;
    g_calls.push_back(label_ + ".update");
  }
  void onDestroy() override { g_calls.push_back(label_ + ".destroy"); }

 private:
  std::string label_;
  int order_;
};

// Sees its sibling in awake, which is why awake waits until the object is built.
class SiblingFinder : public Component {
 public:
  Recorder* found = nullptr;

 protected:
  void awake() override { found = gameObject()->getComponent<Recorder>(); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }
  EngineFixture f;
};

TEST_F(LifecycleTest, AwakeAndEnableAtBuildStartAndUpdateOnlyOnceTheSceneRuns) {
  SiblingFinder* finder = nullptr;
  f.load([&](Scene& s) {
    GameObject* go = s.createObject("A");
    // Added ahead of the Recorder on purpose: an awake run straight from addComponent would find
    // no sibling yet.
    finder = go->addComponent<SiblingFinder>();
    go->addComponent<Recorder>("a");
    EXPECT_TRUE(g_calls.empty()) << "awake must wait for the object to be complete";
  });
  EXPECT_NE(finder->found, nullptr);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.awake", "a.enable"}));
  // Two frames give one start and two updates, the start falling in the same frame as the first
  // update.
  f.step(2);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.awake", "a.enable", "a.start", "a.update", "a.update"}));
}

TEST_F(LifecycleTest, ExecutionOrderBeatsCreationOrderForStartAndUpdate) {
  f.load([&](Scene& s) {
    s.createObject("late")->addComponent<Recorder>("level", 0);
    // Created second but runs first, as -100 is below 0. Both starts come before either update, so
    // the order holds within each phase, not component by component.
    s.createObject("pool")->addComponent<Recorder>("pool", -100);
  });
  g_calls.clear();
  f.step(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"pool.start", "level.start", "pool.update", "level.update"}));
}

TEST_F(LifecycleTest, InactiveObjectStartsWhenFirstActivatedAndNeverAgain) {
  GameObject* go = nullptr;
  Recorder* r = nullptr;
  f.load([&](Scene& s) {
    go = s.createObject("A");
    go->setActive(false);
    r = go->addComponent<Recorder>("a");
  });
  f.step(3);
  // An inactive object still gets its awake when built; enable and start wait for the first
  // activation.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.awake"}));
  go->setActive(true);
  f.step(1);
  go->setActive(false);
  f.step(1);
  go->setActive(true);
  f.step(1);
  // The second activation brings enable and update but no second start.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.awake", "a.enable", "a.start", "a.update", "a.disable",
                                               "a.enable", "a.update"}));
  EXPECT_EQ(r->updates, 2);
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildrenAndRestoresTheirOwnState) {
  GameObject *parent = nullptr, *child = nullptr, *offChild = nullptr;
  f.load([&](Scene& s) {
    parent = s.createObject("P");
    child = s.createObject("C", parent);
    offChild = s.createObject("Off", parent);
    offChild->setActive(false);
    child->addComponent<Recorder>("c");
    offChild->addComponent<Recorder>("off");
  });
  f.step(1);
  g_calls.clear();
  // The hooks run inside setActive, with no frame stepped. The child keeps its own flag and only
  // its state in the hierarchy changes; the child already off gets no call either way.
  parent->setActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  parent->setActive(true);
  EXPECT_FALSE(offChild->activeInHierarchy()) << "a child switched off itself stays off";
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.disable", "c.enable"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdateButKeepsItsObjectActive) {
  Recorder* r = nullptr;
  f.load([&](Scene& s) { r = s.createObject("A")->addComponent<Recorder>("a"); });
  f.step(1);
  r->setEnabled(false);
  f.step(3);
  r->setEnabled(true);
  f.step(1);
  // Five frames were stepped, three of them while disabled.
  EXPECT_EQ(r->updates, 2);
  EXPECT_TRUE(r->gameObject()->activeInHierarchy());
}

TEST_F(LifecycleTest, ComponentsCreatedDuringPlayStartNextFrameBeforeTheirFirstUpdate) {
  Recorder* spawned = nullptr;
  f.load([&](Scene& s) {
    auto* r = s.createObject("spawner")->addComponent<Recorder>("spawner");
    // Called from within step, after the load callback has returned, so it holds references to the
    // scene and to a local of the test, both still alive then.
    r->onStart = [&s, &spawned] { spawned = s.createObject("new")->addComponent<Recorder>("new"); };
  });
  g_calls.clear();
  f.step(2);
  // Two frames hold two updates of each component, so the new one starts and updates within the
  // frame that created it: its start comes after its creator's start and ahead of the first
  // update.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"spawner.start", "new.awake", "new.enable", "new.start",
                                               "spawner.update", "new.update", "spawner.update",
                                               "new.update"}));
}

TEST_F(LifecycleTest, DestroyLeavesPlayAtOnceAndFreesAtTheEndOfTheFrame) {
  GameObject* go = nullptr;
  f.load([&](Scene& s) {
    go = s.createObject("A");
    go->addComponent<Recorder>("a");
    s.createObject("child", go)->addComponent<Recorder>("child");
  });
  f.step(1);
  g_calls.clear();
  // The disable hooks run within this call, parent before child, and find no longer sees the
  // object. The destroy hooks and the freeing wait for the next step, after which go must not be
  // used.
  go->destroy();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.disable", "child.disable"}));
  EXPECT_EQ(f.scene().find("A"), nullptr);
  f.step(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.disable", "child.disable", "a.destroy", "child.destroy"}));
  // The child was never destroyed by name; it went with its parent.
  EXPECT_TRUE(f.scene().objects().empty());
}

}  // namespace
}  // namespace engine
