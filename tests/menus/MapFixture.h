#pragma once
// A small world map for the menus' tests: a camera of half-height 5 over a 2048 × 1280 screen
// (128 pixels a world unit), the save data, the map manager and its input, and one parcel per
// entry of `parcels`, each a list of buttons at world positions. Presses go through the engine's
// input, as the player's would.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

#include "menus/InputMngrMap.h"
#include "menus/MapButton.h"
#include "menus/MapMngr.h"
#include "menus/MapParcel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Assets.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Clock.h"
#include "platform/services/Services.h"
#include "platform/services/SettingsStore.h"
#include "platform/core/Log.h"
#include "progression/US.h"
#include "scenes/SceneKit.h"
#include "support/EngineFixture.h"

namespace menus_test {

struct ButtonSpec {
  MapButton::MapButtonTypes type;
  int iLevelNo;
  engine::Vec2 pos;  // world units
};

class MapFixture {
 public:
  static constexpr float kPixelsPerUnit = 128.0f;

  // `prepare` runs on the store before the scene's save data loads it.
  explicit MapFixture(std::vector<std::vector<ButtonSpec>> parcels, int iLevelUserMax = 0) {
    engine::Assets::setRoot(std::string(BM_BINARY_DIR) + "/assets");
    f.engine().services().setClock(std::make_unique<engine::FakeClock>(engine::DateTime{1'700'000'000, 0}));
    engine::Services::settings().setInt("Slot_00_iLevelUserMax", iLevelUserMax);
    MapMngr::bFirstInit = false;
    f.load([this, parcels](engine::Scene& s) {
      s.createObject("US")->addComponent<US>();
      cam = scenes::kit::mainCamera(s, 5.0f);
      engine::GameObject* managers = s.createObject("Managers");
      map = managers->addComponent<MapMngr>();
      input = managers->addComponent<InputMngrMap>();
      for (std::size_t p = 0; p < parcels.size(); ++p) {
        engine::GameObject* go = s.createObject("Parcel" + std::to_string(p));
        auto* parcel = go->addComponent<MapParcel>();
        for (const ButtonSpec& b : parcels[p]) {
          engine::SpriteRenderer* sr = scenes::kit::sprite(
              s, "Button", b.type == MapButton::MapButtonTypes::Level ? "map/lvl_star0" : "map/chest_closed",
              engine::Vec3{b.pos, 0.0f}, engine::SortingLayer::World, go);
          auto* button = sr->gameObject()->addComponent<MapButton>();
          button->mapButtonType = b.type;
          button->iLevelNo = b.iLevelNo;
          parcel->listMapButtons.push_back(button);
          listButton.push_back(button);
        }
        map->listMapParcel.push_back(parcel);
      }
    });
    step(2);
  }

  // Input events are delivered in the next frame's input phase, as a back end delivers them.
  class Events final : public engine::FrameHooks {
   public:
    explicit Events(engine::Engine& e) : engine_(e) {}
    std::vector<std::function<void(engine::InputState&)>> listPending;
    void readInput() override {
      for (auto& event : listPending) event(engine_.input());
      listPending.clear();
    }

   private:
    engine::Engine& engine_;
  };
  struct Queue {
    Events& events;
    void mouseDown(engine::MouseButton b, engine::Vec2 p) {
      events.listPending.push_back([b, p](engine::InputState& i) { i.mouseDown(b, p); });
    }
    void mouseUp(engine::MouseButton b, engine::Vec2 p) {
      events.listPending.push_back([b, p](engine::InputState& i) { i.mouseUp(b, p); });
    }
    void mouseMove(engine::Vec2 p) {
      events.listPending.push_back([p](engine::InputState& i) { i.mouseMove(p); });
    }
    void touchDown(engine::Vec2 p) {
      events.listPending.push_back([p](engine::InputState& i) { i.touchDown(1, p); });
    }
    void touchMove(engine::Vec2 p) {
      events.listPending.push_back([p](engine::InputState& i) { i.touchMove(1, p); });
    }
    void touchUp(engine::Vec2 p) {
      events.listPending.push_back([p](engine::InputState& i) { i.touchUp(1, p); });
    }
    void mouseWheel(float n) {
      events.listPending.push_back([n](engine::InputState& i) { i.mouseWheel(n); });
    }
  };
  Queue in() { return Queue{events}; }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) f.engine().runFrame(testing_support::EngineFixture::kStep, &events);
  }
  void stepSeconds(float seconds) { step(static_cast<int>(seconds / testing_support::EngineFixture::kStep + 0.5f)); }
  float camX() const { return cam->transform().position().x; }
  // The screen point of a world point under the current camera.
  engine::Vec2 screenOf(engine::Vec2 world) const { return cam->worldToScreen(engine::Vec3{world, 0.0f}); }

  // Presses at `from`, drags by `dragPixels` in `steps` frames, releases there.
  void Drag(engine::Vec2 from, engine::Vec2 dragPixels, int steps = 6) {
    in().mouseMove(from);
    in().mouseDown(engine::MouseButton::Left, from);
    step();
    for (int i = 1; i <= steps; ++i) {
      in().mouseMove(from + dragPixels * (static_cast<float>(i) / static_cast<float>(steps)));
      step();
    }
    in().mouseUp(engine::MouseButton::Left, from + dragPixels);
    step();
  }
  void Tap(engine::Vec2 world) { Drag(screenOf(world), {0, 0}, 1); }

  testing_support::EngineFixture f;
  Events events{f.engine()};
  engine::Camera* cam = nullptr;
  MapMngr* map = nullptr;
  InputMngrMap* input = nullptr;
  std::vector<MapButton*> listButton;
};

}  // namespace menus_test
