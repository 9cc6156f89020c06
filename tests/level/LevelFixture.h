#pragma once
// A level scene reduced to what the level controller touches: save data, the controller, its menus
// as plain objects, the play-button faces, the two sliding panels and the scoring screen.

#include "level/GameEnd.h"
#include "level/Level.h"
#include "level/MenuAnim.h"
#include "platform/core/GameObject.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiRect.h"
#include "platform/render/UiText.h"
#include "progression/US.h"
#include "support/EngineFixture.h"

namespace testing_support {

struct LevelFixture {
  EngineFixture f;
  Level* level = nullptr;

  // Builds the scene; `iLevel` is the level index the save data says is being played.
  explicit LevelFixture(int iLevel = 3, US::GameTypes gameType = US::GameTypes::Normal) {
    f.load([&](engine::Scene& s) {
      s.createObject("US")->addComponent<US>();
      engine::GameObject* goLevel = s.createObject("Level");
      level = goLevel->addComponent<Level>();
      auto menu = [&s](const char* name) { return s.createObject(name); };
      level->goMenuGame = menu("MenuGame");
      level->goMenuBottom = menu("MenuBottom");
      level->goMenuBg = menu("MenuBg");
      level->goMenuLoading = menu("MenuLoading");
      level->goMenuUpgrade = menu("MenuUpgrade");
      level->goMenuFailed = menu("MenuFailed");
      level->goMenuPaused = menu("MenuPaused");
      auto panel = [&s](const char* name) {
        engine::GameObject* go = s.createObject(name);
        go->addComponent<engine::UiRect>();
        return go->addComponent<MenuAnim>();
      };
      level->menuAnimUpgrage = panel("UpgradeAnim");
      level->menuAnimWarningUpgrage = panel("WarningAnim");
      level->gameEndScr = s.createObject("GameEnd")->addComponent<GameEnd>();
      auto label = [&s](const char* name) { return s.createObject(name)->addComponent<engine::UiText>(); };
      level->txCoin = label("txCoin");
      level->txExp = label("txExp");
      level->txLife = label("txLife");
      level->txWaveSec = label("txWaveSec");
      auto image = [&s](const char* name) { return s.createObject(name)->addComponent<engine::UiImage>(); };
      level->imgPauseSel = image("PauseSel");
      level->imgPauseUnsel = image("PauseUnsel");
      level->imgPlaySel = image("PlaySel");
      level->imgPlayUnsel = image("PlayUnsel");
      level->imgPlayForwardSel = image("ForwardSel");
      level->imgPlayForwardUnsel = image("ForwardUnsel");
    });
    US::ins->iLevel = iLevel;
    US::ins->gameType = gameType;
    f.step(1);  // the scene starts: the controller's start-up runs
  }

  static bool shown(engine::GameObject* go) { return go->activeInHierarchy(); }
  static bool shown(engine::Component* c) { return c->gameObject()->activeInHierarchy(); }
};

}  // namespace testing_support
