#include "scenes/DemoScene.h"

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics2d/TriggerArea.h"
#include "platform/services/Services.h"
#include "platform/services/SettingsStore.h"

namespace scenes {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kHalfWidth = 8.0f;
constexpr float kHalfHeight = 5.0f;
constexpr std::uint32_t kRunnerBit = 1u << 0;
constexpr std::uint32_t kGateBit = 1u << 1;

// Walks a horizontal lane and turns at the field's edges.
class DemoRunner : public engine::Component {
 public:
  float fSpeed = 1.0f;

 protected:
  void update() override {
    engine::Transform& t = transform();
    Vec3 p = t.position();
    p.x += fSpeed * engine::Time::deltaTime();
    if (p.x > kHalfWidth || p.x < -kHalfWidth) {
      fSpeed = -fSpeed;
      p.x = p.x > 0 ? kHalfWidth : -kHalfWidth;
    }
    t.setPosition(p);
  }
};

// Counts what enters and leaves its area.
class DemoGate : public engine::Component {
 public:
  int iEnter = 0;
  int iLeave = 0;
  int iInside = 0;

 protected:
  void onTriggerEnter(engine::TriggerArea&) override {
    ++iEnter;
    ++iInside;
  }
  void onTriggerLeave(engine::TriggerArea&) override {
    ++iLeave;
    --iInside;
  }
};

class DemoDirector : public engine::Component {
 public:
  std::vector<engine::GameObject*> listRunners;
  std::vector<DemoGate*> listGates;
  int iPulse = 0;

 protected:
  void start() override {
    engine::SettingsStore& store = engine::Services::settings();
    store.setInt("demo.launches", store.getInt("demo.launches", 0) + 1);
    startRoutine(Pulse());
  }

  void update() override { report(); }

 private:
  engine::Routine Pulse() {
    while (true) {
      co_await engine::WaitSeconds(2.0f);
      ++iPulse;
      // Park one runner and wake another: the gates hear the parked one leave.
      const int park = engine::Random::range(0, static_cast<int>(listRunners.size()));
      const int wake = engine::Random::range(0, static_cast<int>(listRunners.size()));
      listRunners[static_cast<std::size_t>(park)]->setActive(false);
      listRunners[static_cast<std::size_t>(wake)]->setActive(true);
      engine::Services::settings().setInt("demo.pulses", engine::Services::settings().getInt("demo.pulses", 0) + 1);
    }
  }

  void report() {
    int enters = 0, leaves = 0, inside = 0, active = 0;
    for (const DemoGate* g : listGates) {
      enters += g->iEnter;
      leaves += g->iLeave;
      inside += g->iInside;
    }
    for (const engine::GameObject* r : listRunners) active += r->activeInHierarchy() ? 1 : 0;
    engine::RunReport& rep = engine::Engine::current().report();
    rep.set("runners_active", active);
    rep.set("gate_enters", enters);
    rep.set("gate_leaves", leaves);
    rep.set("inside", inside);
    rep.set("pulses", iPulse);
  }
};

}  // namespace

void DemoScene::build(engine::Scene& scene) {
  engine::GameObject* director = scene.createObject("Director");
  auto* dir = director->addComponent<DemoDirector>();

  const Vec2 gates[] = {{-4.0f, 0.0f}, {0.0f, 2.0f}, {4.0f, -1.5f}};
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* g = scene.createObject("Gate" + std::to_string(i));
    g->transform().setPosition(Vec3{gates[i], 0.0f});
    g->addComponent<engine::CircleArea>(1.5f + static_cast<float>(i))->setFilter(kGateBit, kRunnerBit);
    dir->listGates.push_back(g->addComponent<DemoGate>());
  }

  for (int i = 0; i < 24; ++i) {
    engine::GameObject* r = scene.createObject("Runner" + std::to_string(i));
    const float lane = -kHalfHeight + 0.5f + static_cast<float>(i % 10);
    r->transform().setPosition(Vec3{engine::Random::range(-kHalfWidth, kHalfWidth), lane, 0.0f});
    auto* runner = r->addComponent<DemoRunner>();
    runner->fSpeed = engine::Random::range(0.5f, 3.0f) * (i % 2 == 0 ? 1.0f : -1.0f);
    r->addComponent<engine::CircleArea>(0.3f)->setFilter(kRunnerBit, kGateBit);
    dir->listRunners.push_back(r);
  }
}

}  // namespace scenes
