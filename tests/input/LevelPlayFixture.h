#pragma once
// A real level scene played through the headless input queue, as a player's mouse or finger would:
// taps and drags in screen pixels, aimed at world points and at the scene's own buttons.
//
//   LevelPlay p;                         // Level_001 from its file, the opening help page closed
//   p.drag(p.item(HIT::Turret, TT::Gun), p.fingerFor(5, 6));
//   EXPECT_EQ(p.parcel(5, 6).state, ParcelStates::Turret);

#include <gtest/gtest.h>

#include <string>

#include "battlefield/Parcel.h"
#include "battlefield/ParcelRow.h"
#include "input/HelpMngr.h"
#include "input/HoverMenuMngr.h"
#include "input/HoverTurret.h"
#include "input/InputMngr.h"
#include "level/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/headless/InputQueue.h"
#include "platform/render/Assets.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UiButton.h"
#include "platform/render/UiRect.h"
#include "progression/US.h"
#include "scenes/GameScenes.h"
#include "support/EngineFixture.h"

namespace testing_support {

class LevelPlay {
 public:
  using HIT = InputMngr::HoverItemTypes;
  using TT = TurUpgMngr::TurretTypes;
  using Vec2 = engine::Vec2;

  explicit LevelPlay(const std::string& scene = "Level_001", bool bCloseHelp = true) {
    testing_support::EngineFixture::useGameAssets();
    scenes::registerGameScenes(f.engine().scenes());
    f.engine().scenes().loadSceneNow(scene);
    step(70);  // the opening help page slides in
    // The one-time upgrade notice of the first level is the level's business, not the input's.
    if (Level::ins) Level::ins->bUpgradeWarningShown = true;
    if (bCloseHelp && HelpMngr::ins && HelpMngr::ins->iCurScr >= 0) press("BtnHelpClose" + std::to_string(HelpMngr::ins->iCurScr));
  }

  EngineFixture f;
  engine::InputQueue q;

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) f.engine().runFrame(EngineFixture::kStep, &q);
  }
  // Runs until the queue is empty and the shown coins and experience have reached their targets.
  void settle(int extra = 2) {
    for (int i = 0; i < 600 && (q.pending() > 0 || Level::ins->iCoin != Level::ins->iCoinTarget ||
                                Level::ins->iExp != Level::ins->iExpTarget); ++i) {
      step();
    }
    step(extra);
  }

  static Vec2 screen(Vec2 world) { return engine::InputQueue::screenOfWorld(world); }
  // The finger point whose preview (one parcel up) lands on parcel (c, r).
  static Vec2 fingerFor(int c, int r) {
    const int cols = ParcelMngr::ins->GetColCount();
    const int rows = ParcelMngr::ins->GetRowCount();
    return {static_cast<float>(c) - cols * 0.5f + 1.0f, static_cast<float>(r) - rows * 0.5f - 0.5f};
  }
  static Vec2 parcelCentre(int c, int r) {
    const int cols = ParcelMngr::ins->GetColCount();
    const int rows = ParcelMngr::ins->GetRowCount();
    return {static_cast<float>(c) - cols * 0.5f + 0.5f, static_cast<float>(r) - rows * 0.5f + 0.5f};
  }
  static Parcel& parcel(int c, int r) { return *ParcelMngr::ins->GetParcel(c, r); }

  InputMngr::HoverItem& item(HIT type, TT turret = TT::None) {
    for (InputMngr::HoverItem& i : InputMngr::ins->listHoverItems) {
      if (i.type == type && (type != HIT::Turret || i.turretType == turret)) return i;
    }
    ADD_FAILURE() << "no bar item";
    return InputMngr::ins->listHoverItems.front();
  }
  static Vec2 itemWorld(const InputMngr::HoverItem& i) { return i.spriteRendererButton->transform().position().xy(); }

  engine::UiButton* button(const std::string& name) {
    engine::GameObject* go = f.engine().scenes().activeScene()->find(name);
    return go ? go->getComponent<engine::UiButton>() : nullptr;
  }
  // A mouse tap on a button of the scene's interface.
  void press(const std::string& name) {
    step(65);  // menus grow or slide into place first (help pages take a second)
    engine::UiButton* b = button(name);
    ASSERT_NE(b, nullptr) << name;
    q.tap(b->rect()->screenRect().center());
    settle();
  }
  void tapWorld(Vec2 world) {
    q.tap(screen(world));
    settle();
  }
  void drag(const InputMngr::HoverItem& from, Vec2 toWorld, bool bTouch = false) {
    if (bTouch) {
      q.touchDrag(1, screen(itemWorld(from)), screen(toWorld));
    } else {
      q.drag(screen(itemWorld(from)), screen(toWorld));
    }
    settle();
  }
  // Steps until enemies walk (at most a minute of play).
  void waitForEnemies(std::size_t iCount = 1) {
    for (int i = 0; i < 3600 && Level::ins->listEnemyInGame.size() < iCount; ++i) step();
    ASSERT_GE(Level::ins->listEnemyInGame.size(), iCount);
  }
};

}  // namespace testing_support
