// Trigger areas on objects: enter and leave reach the components of both objects, deactivation
// counts as leaving, and handlers may switch objects on and off while the events are delivered.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics2d/TriggerArea.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing_support::EngineFixture;

// Shared by all listeners in order of delivery. The receiver's name comes first: "a+b" means a
// heard b enter, "a-b" that a heard b leave.
std::vector<std::string> g_events;

class Listener : public Component {
 public:
  // Optional reaction, run after the event is noted, so the record holds even when the handler
  // switches objects off.
  std::function<void(TriggerArea&)> onEnter;

 protected:
  void onTriggerEnter(TriggerArea& other) override {
    g_events.push_back(gameObject()->name() + "+" + other.gameObject()->name());
    if (onEnter) onEnter(other);
  }
  void onTriggerLeave(TriggerArea& other) override {
    g_events.push_back(gameObject()->name() + "-" + other.gameObject()->name());
  }
};

struct TriggerAreaTest : ::testing::Test {
  // The list is global and would otherwise carry events over from the previous test.
  void SetUp() override { g_events.clear(); }
  EngineFixture f;
  // Gives the object both an area and a listener, so each side of a contact writes its own event.
  GameObject* make(Scene& s, const std::string& name, Vec2 at, float radius) {
    GameObject* go = s.createObject(name);
    go->transform().setPosition(Vec3{at, 0.0f});
    go->addComponent<CircleArea>(radius);
    go->addComponent<Listener>();
    return go;
  }
};

TEST_F(TriggerAreaTest, EnterOnceWhileOverlappingAndLeaveWhenApartOrDeactivated) {
  GameObject *turret = nullptr, *enemy = nullptr;
  f.load([&](Scene& s) {
    turret = make(s, "turret", {0, 0}, 2.0f);
    // The radii add up to 2.3, so at distance 5 the two are well apart.
    enemy = make(s, "enemy", {5, 0}, 0.3f);
  });
  f.step(2);
  EXPECT_TRUE(g_events.empty());
  enemy->transform().setPosition(Vec2{1.0f, 0.0f});
  f.step(3);
  // Three overlapping frames, yet each side hears a single enter.
  EXPECT_EQ(g_events, (std::vector<std::string>{"turret+enemy", "enemy+turret"}));
  enemy->transform().setPosition(Vec2{4.0f, 0.0f});
  f.step(1);
  // Distance 4 is beyond 2.3, so two leaves join the two enters.
  EXPECT_EQ(g_events.size(), 4u);
  EXPECT_EQ(g_events[2], "turret-enemy");

  g_events.clear();
  enemy->transform().setPosition(Vec2{1.0f, 0.0f});
  f.step(1);
  enemy->setActive(false);
  f.step(1);
  EXPECT_EQ(g_events, (std::vector<std::string>{"turret+enemy", "enemy+turret", "turret-enemy"}))
      << "a deactivated enemy leaves; it hears nothing itself";
}

// Areas push their shape only when something changed it: whatever changes it — a parent moved or
// scaled, the area's offset — must still count from the next frame.
TEST_F(TriggerAreaTest, AnAreaFollowsItsParentItsScaleAndItsOffset) {
  GameObject *carrier = nullptr, *turret = nullptr;
  f.load([&](Scene& s) {
    carrier = s.createObject("carrier");
    turret = s.createObject("turret", carrier);
    turret->addComponent<CircleArea>(1.0f);
    turret->addComponent<Listener>();
    // Radius 0.2 at x = 5 puts the enemy's near edge at 4.8, while the turret at rest reaches only
    // x = 1.
    make(s, "enemy", {5, 0}, 0.2f);
  });
  CircleArea* area = turret->getComponent<CircleArea>();
  struct Step {
    const char* what;
    std::function<void()> change;
    const char* event;  // what the turret hears next, "" for nothing
  };
  // Moving the parent by 4, scaling it by 5 or setting the offset to 4 each bring the turret's
  // edge to x = 5, past 4.8. Each change is undone before the next, so every one has to take
  // effect alone.
  const Step steps[] = {
      {"nothing yet", [] {}, ""},
      {"parent moved onto the enemy", [&] { carrier->transform().setPosition(Vec2{4.0f, 0.0f}); }, "turret+enemy"},
      {"parent moved back", [&] { carrier->transform().setPosition(Vec2{0.0f, 0.0f}); }, "turret-enemy"},
      {"parent scaled up", [&] { carrier->transform().setLocalScale({5.0f, 5.0f}); }, "turret+enemy"},
      {"parent scaled back", [&] { carrier->transform().setLocalScale({1.0f, 1.0f}); }, "turret-enemy"},
      {"offset onto the enemy", [&] { area->setOffset({4.0f, 0.0f}); }, "turret+enemy"},
      {"offset back", [&] { area->setOffset({0.0f, 0.0f}); }, "turret-enemy"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    g_events.clear();
    step.change();
    f.step(2);
    // Only the first event is compared, since the enemy has a listener too and adds its own event
    // after the turret's.
    const std::string heard = g_events.empty() ? "" : g_events.front();
    EXPECT_EQ(heard, step.event);
  }
}

TEST_F(TriggerAreaTest, GrowingAreasReachEnemiesAlreadyStandingThere) {
  // Neither area moves: only the new size tells the space.
  GameObject *turret = nullptr, *mine = nullptr;
  f.load([&](Scene& s) {
    turret = make(s, "turret", {0, 0}, 1.0f);
    // The near edge is at 2.3: out of reach for radius 1, within reach once the radius is 2.5.
    make(s, "enemy", {2.5f, 0}, 0.2f);
    mine = s.createObject("mine");
    mine->transform().setPosition(Vec2{0.0f, 10.0f});
    mine->addComponent<BoxArea>(Vec2{1.0f, 1.0f});
    mine->addComponent<Listener>();
    // The runner's lower edge is at y = 11.8, above the mine's box around y = 10.
    make(s, "runner", {0.0f, 12.0f}, 0.2f);
  });
  f.step(1);
  turret->getComponent<CircleArea>()->setRadius(2.5f);
  f.step(1);
  EXPECT_EQ(g_events, (std::vector<std::string>{"turret+enemy", "enemy+turret"}));
  g_events.clear();
  // Half of 3.8 above y = 10 is 11.9, just past the runner's edge at 11.8.
  mine->getComponent<BoxArea>()->setSize(Vec2{1.0f, 3.8f});
  f.step(1);
  EXPECT_EQ(g_events, (std::vector<std::string>{"mine+runner", "runner+mine"}));
}

TEST_F(TriggerAreaTest, HandlersMaySwitchObjectsOffDuringTheWalk) {
  std::vector<GameObject*> enemies;
  GameObject* mine = nullptr;
  f.load([&](Scene& s) {
    mine = make(s, "mine", {0, 0}, 3.0f);
    // The enemies wait at y = 10, far outside the mine's radius of 3, with x from 0 to 2 in steps
    // of 0.5.
    for (int i = 0; i < 5; ++i) enemies.push_back(make(s, "e" + std::to_string(i), {0.5f * i, 10.0f}, 0.2f));
  });
  // The mine blows on its first contact and takes every enemy out of play at once.
  mine->getComponent<Listener>()->onEnter = [&](TriggerArea&) {
    // This runs in the middle of delivery, so it switches off the receiver itself as well as
    // enemies whose own contacts are still due.
    for (GameObject* e : enemies) e->setActive(false);
    mine->setActive(false);
  };
  f.step(1);
  // Only y changes. The farthest enemy is then 2 from the mine, so all five touch it in the same
  // frame and five enters compete.
  for (GameObject* e : enemies) e->transform().setPosition(Vec2{e->transform().position().x, 0.0f});
  f.step(3);
  int mineEnters = 0;
  // rfind from position 0 matches only at the start, so this counts what the mine heard and skips
  // events such as "e0+mine".
  for (const auto& e : g_events) mineEnters += e.rfind("mine+", 0) == 0 ? 1 : 0;
  EXPECT_EQ(mineEnters, 1) << "after the blast nothing more may reach the inactive mine";
  // No object name here contains a dash, so finding one would mean a leave was delivered.
  for (const auto& e : g_events) EXPECT_EQ(e.find("-"), std::string::npos) << "nobody active is left to hear a leave";
}

}  // namespace
}  // namespace engine
