/*
 * Builds a scene that runs by itself and keeps count of what happens in it. The build function
 * makes the director first, then gates that hold a pointer to its change flag, then the runners,
 * and last the pictures, button and music. While the scene runs, the gates count in their trigger
 * callbacks and raise the flag, as does the director's routine; the director's next update clears
 * it and writes the totals to the run report.
 */
#include "scenes/DemoScene.h"

#include <cmath>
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
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UiButton.h"
#include "platform/render/UiText.h"
#include "scenes/SceneKit.h"

namespace scenes {
namespace {

using engine::Vec2;
using engine::Vec3;

// Half the field's size: x runs from -8 to 8 and y from -5 to 5, the same area that the 16 by 10
// grass tiles cover.
constexpr float kHalfWidth = 8.0f;
constexpr float kHalfHeight = 5.0f;
// Gates and runners pass these two bits to setFilter in opposite order, which pairs runners with
// gates and not with their own kind.
constexpr std::uint32_t kRunnerBit = 1u << 0;
constexpr std::uint32_t kGateBit = 1u << 1;

// Walks a horizontal lane and turns at the field's edges.
class DemoRunner : public engine::Component {
 public:
  // Units per second, with the sign as the direction: positive walks right, negative left.
  float fSpeed = 1.0f;

 protected:
  void update() override {
    engine::Transform& t = transform();
    Vec3 p = t.position();
    p.x += fSpeed * engine::Time::deltaTime();
    // The position is put back on the edge as well as the speed reversed. Otherwise a runner that
    // overshot in a long frame could still be outside after a shorter one and turn again, stuck at
    // the border. At 7.95 with speed 3 and a 0.1 second frame it reaches 8.25, is set to 8 and
    // leaves at -3.
    if (p.x > kHalfWidth || p.x < -kHalfWidth) {
      fSpeed = -fSpeed;
      p.x = p.x > 0 ? kHalfWidth : -kHalfWidth;
    }
    t.setPosition(p);
    t.setLocalRotation(fSpeed > 0 ? 0.0f : 180.0f);
  }
};

// Turns its object at a steady rate and breathes its scale: the showcase of rotation and scale.
class DemoSpinner : public engine::Component {
 public:
  float fDegPerSec = 45.0f;
  float fBaseScale = 1.0f;

 protected:
  void update() override {
    engine::Transform& t = transform();
    t.setLocalRotation(t.localRotation() + fDegPerSec * engine::Time::deltaTime());
    // The scale swings between 0.85 and 1.15 times the base, one full breath taking about 3.14
    // seconds. It is computed from the clock and not from the last scale, so no error builds up.
    const float s = fBaseScale * (1.0f + 0.15f * std::sin(engine::Time::time() * 2.0f));
    t.setLocalScale({s, s});
  }
};

// Starts the looping music once the scene runs.
class DemoMusicStarter : public engine::Component {
 protected:
  void start() override {
    if (auto* source = gameObject()->getComponent<engine::AudioSource>()) source->play();
  }
};

// The showcase's button: each press plays a sound and shows the count.
class DemoButton : public engine::Component {
 public:
  // Both pointers are filled in by buildShowcase. Either may stay null: the press is still
  // counted, just without sound or text.
  engine::AudioSource* audioClick = nullptr;
  engine::UiText* txCount = nullptr;
  int iPresses = 0;

  void BtnPressClick() {
    ++iPresses;
    if (audioClick) audioClick->play();
    if (txCount) txCount->setText("Pressed " + std::to_string(iPresses) + (iPresses == 1 ? " time" : " times"));
  }
};

// Counts what enters and leaves its area.
class DemoGate : public engine::Component {
 public:
  int iEnter = 0;
  int iLeave = 0;
  // Equals iEnter minus iLeave, kept up to date by the two trigger callbacks.
  int iInside = 0;
  bool* bChanged = nullptr;  // the director's flag: the figures must be reported again

 protected:
  void onTriggerEnter(engine::TriggerArea&) override {
    ++iEnter;
    ++iInside;
    if (bChanged) *bChanged = true;
  }
  void onTriggerLeave(engine::TriggerArea&) override {
    ++iLeave;
    --iInside;
    if (bChanged) *bChanged = true;
  }
};

// Holds the runners and gates that the build function hands over, changes the runners' activity
// from its routine and sums the gates' counts for the report.
class DemoDirector : public engine::Component {
 public:
  // Must not be empty once the routine runs, since Pulse picks indices from its size.
  std::vector<engine::GameObject*> listRunners;
  std::vector<DemoGate*> listGates;
  int iPulse = 0;
  bool bChanged = true;  // set by the gates and the pulses; the report is rewritten only then

 protected:
  void start() override {
    engine::SettingsStore& store = engine::Services::settings();
    // The default of 0 makes the first launch store 1.
    store.setInt("demo.launches", store.getInt("demo.launches", 0) + 1);
    startRoutine(Pulse());
  }

  void update() override {
    // The flag starts true, so the first update writes a report even before a gate has fired.
    // Several changes between two updates lead to a single report.
    if (!bChanged) return;
    bChanged = false;
    report();
  }

 private:
  // An endless routine: the wait at the top hands control back to the engine, and without it the
  // loop would never let a frame finish.
  engine::Routine Pulse() {
    while (true) {
      co_await engine::WaitSeconds(2.0f);
      ++iPulse;
      bChanged = true;
      // Park one runner and wake another: the gates hear the parked one leave.
      const int park = engine::Random::range(0, static_cast<int>(listRunners.size()));
      // The two draws are independent and may name the same runner. Because parking comes before
      // waking, that runner ends up active; the other order would leave it parked. A draw may also
      // hit a runner already in the wanted state, so the active number can drift by one per pulse.
      const int wake = engine::Random::range(0, static_cast<int>(listRunners.size()));
      listRunners[static_cast<std::size_t>(park)]->setActive(false);
      listRunners[static_cast<std::size_t>(wake)]->setActive(true);
      // This tally goes on from the stored value, while iPulse starts at zero with each director.
      engine::Services::settings().setInt("demo.pulses", engine::Services::settings().getInt("demo.pulses", 0) + 1);
    }
  }

  // Sums everything afresh from the gates and runners, so calling it again never counts twice. A
  // runner inside two overlapping gates adds two to the inside figure.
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

namespace {

// What a player sees of the demo: the field's art, text in three sizes, a button with a sound, and
// music. None of it changes the run's figures.
void buildShowcase(engine::Scene& scene, DemoDirector* dir) {
  namespace k = kit;
  k::mainCamera(scene, 5.0f)->setBackgroundColor({0.18f, 0.3f, 0.15f, 1.0f});
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 16; ++x) {
      // The picture number comes from the tile's position and not from the random generator, so
      // the art leaves the runners' draws alone. It lies between 1 and 4: x = 2, y = 1 gives 17 %
      // 4 = 1 and so grass_2.
      k::sprite(scene, "Grass", "battlefield/grass_" + std::to_string(1 + (x * 7 + y * 3) % 4),
                Vec3{x - 7.5f, y - 4.5f, 5.0f}, engine::SortingLayer::Ground);
    }
  }
  for (engine::GameObject* r : dir->listRunners) {
    r->addComponent<engine::SpriteRenderer>(engine::Assets::sprite("demo/demo_vehicle"));
  }
  // Orb and turret are children of the gate, so their positions are relative to it. For gates 0, 1
  // and 2 the orb's scale is 1.4, 1.7 and 2.0, and the turret turns at 30, 55 and 80 degrees per
  // second.
  for (std::size_t i = 0; i < dir->listGates.size(); ++i) {
    engine::GameObject* g = dir->listGates[i]->gameObject();
    engine::SpriteRenderer* orb = k::sprite(scene, "Orb", "demo/demo_orb", Vec3{0, 0, 1.0f},
                                            engine::SortingLayer::Ground, g);
    orb->setColor({1, 1, 1, 0.45f});
    orb->transform().setLocalScale({1.4f + 0.3f * static_cast<float>(i), 1.4f + 0.3f * static_cast<float>(i)});
    engine::SpriteRenderer* turret = k::sprite(scene, "Turret", "demo/demo_turret", Vec3{0, 0, -1.0f},
                                               engine::SortingLayer::World, g);
    auto* spin = turret->gameObject()->addComponent<DemoSpinner>();
    spin->fDegPerSec = 30.0f + 25.0f * static_cast<float>(i);
  }
  // A row of arrows and coins: rotations, scales and alphas side by side.
  for (int i = 0; i < 6; ++i) {
    engine::SpriteRenderer* arrow = k::sprite(scene, "Arrow", "demo/demo_arrow", Vec3{-5.0f + 2.0f * i, -3.9f, 0.0f});
    // The six arrows are turned by 0 to 300 degrees in steps of 60 and grow from 0.6 to 1.35.
    arrow->transform().setLocalRotation(60.0f * static_cast<float>(i));
    arrow->transform().setLocalScale({0.6f + 0.15f * static_cast<float>(i), 0.6f + 0.15f * static_cast<float>(i)});
    engine::SpriteRenderer* coin = k::sprite(scene, "Coin", "demo/demo_coin", Vec3{-5.0f + 2.0f * i, 4.0f, 0.0f});
    // Alpha falls from 1.0 for the first coin to 0.2 for the sixth.
    coin->setColor({1, 1, 1, 1.0f - 0.16f * static_cast<float>(i)});
  }

  engine::GameObject* canvas = k::canvas(scene, "Canvas");
  k::text(canvas, "Title", "Brindlemoor", 96, k::kTop, {0, -80}, {1400, 130}, {1.0f, 0.95f, 0.82f, 1});
  k::text(canvas, "Subtitle", "Engine showcase", 56, k::kTop, {0, -170}, {1400, 80});
  k::text(canvas, "Hint", "Tap or click the button; runners pass through the gates", 32, k::kTop, {0, -230},
          {1400, 50}, {0.9f, 0.95f, 0.9f, 1}, engine::FontStyle::Regular);

  engine::GameObject* goButton = scene.createObject("ButtonLogic");
  auto* logic = goButton->addComponent<DemoButton>();
  auto* click = goButton->addComponent<engine::AudioSource>(engine::AudioClip::load("explosion"));
  click->setVolume(0.8f);
  logic->audioClick = click;
  engine::UiButton* btn = k::button(canvas, "BtnPress", "ui/btn_rect_normal", k::kBottomRight, {-230, 110}, {360, 112},
                                    [logic](int) { logic->BtnPressClick(); });
  btn->setPressedSprite(engine::Assets::sprite("ui/btn_rect_pressed"));
  k::text(btn->gameObject(), "Label", "Press me", 44, k::kCentre, {0, 8}, {320, 70});
  // Set after the button has been bound; the click handler reaches the label through the logic
  // object, so it sees this value when pressed.
  logic->txCount = k::text(canvas, "txCount", "Pressed 0 times", 40, k::kBottomRight, {-230, 210}, {420, 60});

  engine::GameObject* music = scene.createObject("Music");
  auto* track = music->addComponent<engine::AudioSource>(engine::AudioClip::load("music_menu"), true, 0.6f);
  track->setMusic(true);
  // Nothing plays while the scene is being built; this component starts the track from its
  // start().
  music->addComponent<DemoMusicStarter>();
}

}  // namespace

// The order matters: the gates need the director's flag, and buildShowcase walks the lists of
// runners and gates filled here.
void DemoScene::build(engine::Scene& scene) {
  engine::GameObject* director = scene.createObject("Director");
  auto* dir = director->addComponent<DemoDirector>();

  const Vec2 gates[] = {{-4.0f, 0.0f}, {0.0f, 2.0f}, {4.0f, -1.5f}};
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* g = scene.createObject("Gate" + std::to_string(i));
    g->transform().setPosition(Vec3{gates[i], 0.0f});
    // The radii are 1.5, 2.5 and 3.5. The second and third circles overlap, so a runner on the
    // lane y = 0.5 can be in both at once.
    g->addComponent<engine::CircleArea>(1.5f + static_cast<float>(i))->setFilter(kGateBit, kRunnerBit);
    DemoGate* gate = g->addComponent<DemoGate>();
    // Points into the director component, which therefore has to outlive the gates' callbacks.
    gate->bChanged = &dir->bChanged;
    dir->listGates.push_back(gate);
  }

  for (int i = 0; i < 24; ++i) {
    engine::GameObject* r = scene.createObject("Runner" + std::to_string(i));
    // Ten lanes from y = -4.5 to 4.5, shared round robin: runner 13 takes lane 3 at y = -1.5. With
    // 24 runners the lowest four lanes hold three each and the others two.
    const float lane = -kHalfHeight + 0.5f + static_cast<float>(i % 10);
    // Position and speed are drawn in turn for each runner; adding or reordering draws gives a
    // different crowd for the same seed.
    r->transform().setPosition(Vec3{engine::Random::range(-kHalfWidth, kHalfWidth), lane, 0.0f});
    auto* runner = r->addComponent<DemoRunner>();
    // Even runners start to the right and odd ones to the left. The lowest speed of 0.5 keeps any
    // from standing still.
    runner->fSpeed = engine::Random::range(0.5f, 3.0f) * (i % 2 == 0 ? 1.0f : -1.0f);
    r->addComponent<engine::CircleArea>(0.3f)->setFilter(kRunnerBit, kGateBit);
    dir->listRunners.push_back(r);
  }
  buildShowcase(scene, dir);
}

}  // namespace scenes
