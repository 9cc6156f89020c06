/*
 * Shows one page of level buttons with the difficulty marks and the wave count. iLevelStart, the
 * first level of the page, drives it: the stage buttons move it by one page and UpdateLevelInf
 * brings it into range and redraws. The focused level is separate and changes through
 * BtnLevelClick or from MapMngr, which sets iLevelFocus and then calls StartGame.
 */
#include "menus/MenuLevel.h"

#include <algorithm>
#include <string>

#include "menus/BtnLevel.h"
#include "menus/MapMngr.h"
#include "platform/core/GameObject.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiText.h"
#include "progression/LevelSaveObj.h"
#include "progression/US.h"
#include "waves/LevelInfoHelper.h"

namespace {
// Both overloads accept null, so a scene may leave out any of these references.
void Show(engine::GameObject* go, bool bShow) {
  if (go) go->setActive(bShow);
}
void Show(engine::UiImage* img, bool bShow) {
  if (img) img->gameObject()->setActive(bShow);
}
}  // namespace

void MenuLevel::awake() { ins = this; }

void MenuLevel::onDestroy() {
  if (ins == this) ins = nullptr;
}

void MenuLevel::start() { StartGame(); }

void MenuLevel::StartGame() {
  // A negative start tells UpdateLevelInf to open the page that holds the focused level.
  iLevelStart = -1;
  UpdateLevelInf();
  UpdateWaveInf();
}

// A negative iLevelFocus means that none was chosen here, and the level stored in US is used.
int MenuLevel::FocusLevel() const {
  if (iLevelFocus >= 0) return iLevelFocus;
  return US::ins ? US::ins->iLevel : 0;
}

void MenuLevel::UpdateLevelInf() {
  const US* us = US::ins;
  const int n = static_cast<int>(listButtons.size());
  if (!us || n == 0) return;
  const int m = us->iLevelUserMax;

  if (iLevelStart < 0) iLevelStart = FocusLevel();
  if (iLevelStart > US::iLevelCount - 1) iLevelStart = US::iLevelCount - 1;
  // Rounds down to the first level of a page: with ten buttons, 37 becomes 30. The clamp above
  // keeps the result on an existing page.
  iLevelStart = (iLevelStart / n) * n;

  // m - (m % n) is the start of the page holding the highest level reached, so the pages after it
  // are locked. With n 10 and m 23, the page at 20 is open and the one at 30 is locked. Next stays
  // visible on page 20 and is hidden on 30, so the player can look just one page ahead.
  const bool bLocked = iLevelStart >= m - (m % n) + n;
  Show(goBtnStagePrev, iLevelStart > 0);
  Show(goBtnStageNext, !bLocked && iLevelStart + n < US::iLevelCount);
  if (txLevelClear) {
    // iLevelStart without + 1 is right here: on the page starting at index 30, the level to clear
    // is index 29, shown to the player as Level 30.
    txLevelClear->setText("Please clear Level " + std::to_string(iLevelStart) + " first");
    txLevelClear->gameObject()->setActive(bLocked);
  }

  const int iFocus = FocusLevel();
  for (int i = 0; i < n; ++i) {
    BtnLevel* btn = listButtons[static_cast<std::size_t>(i)];
    const int iLevel = iLevelStart + i;
    const bool bShown = !bLocked && iLevel < US::iLevelCount;
    btn->gameObject()->setActive(bShown);
    if (!bShown) continue;
    const LevelSaveObj lso = us->GetLevelSaveObj(iLevel, us->levelDifficulty);
    btn->SetButtonInf(iLevel, std::clamp(lso.iStarCount, 0, 3), lso.bLocked);
    if (btn->imgSelected) btn->imgSelected->gameObject()->setActive(iLevel == iFocus);
  }

  const auto d = us->levelDifficulty;
  Show(imgCasualSelected, d == US::LevelDifficulties::Casual);
  Show(imgCasualUnselected, d != US::LevelDifficulties::Casual);
  Show(imgNormalSelected, d == US::LevelDifficulties::Normal);
  Show(imgNormalUnselected, d != US::LevelDifficulties::Normal);
  Show(imgVeteranSelected, d == US::LevelDifficulties::Veteran);
  Show(imgVeteranUnselected, d != US::LevelDifficulties::Veteran);
  Show(imgHellSelected, d == US::LevelDifficulties::Hell);
  Show(imgHellUnselected, d != US::LevelDifficulties::Hell);

  if (txStage) txStage->setText("Stage " + std::to_string(iLevelStart / n + 1));
}

// Returns -1 for the endless mode, which UpdateWaveInf shows as text instead of a number.
int MenuLevel::GetWaveCount(int iLevel) {
  if (US::ins && US::ins->gameType == US::GameTypes::Endless) return -1;
  return LevelInfoHelper::GetLevelWaveCount(iLevel);
}

void MenuLevel::UpdateWaveInf() {
  const int c = GetWaveCount(FocusLevel());
  if (txWaveCount) txWaveCount->setText(c == -1 ? std::string("Endless Wave") : "Wave Count : " + std::to_string(c));
  Show(goBtnWaveNext, c != -1);
  Show(goBtnWavePrev, c > 20 || c == -1);
}

void MenuLevel::BtnStageNextClick() {
  // Needs no upper limit, as UpdateLevelInf pulls it back: with ten buttons, 90 becomes 100, is
  // clamped to 99 and rounded to 90.
  iLevelStart += static_cast<int>(listButtons.size());
  UpdateLevelInf();
}

void MenuLevel::BtnStagePrevClick() {
  iLevelStart -= static_cast<int>(listButtons.size());
  // A negative value would make UpdateLevelInf jump to the focused level's page instead of staying
  // on the first.
  if (iLevelStart < 0) iLevelStart = 0;
  UpdateLevelInf();
}

// The number is cast unchecked, so callers must pass a valid LevelDifficulties value. The page is
// redrawn because the stars are stored per difficulty.
void MenuLevel::SetDifficulty(int iDifficulty) {
  if (!US::ins) return;
  US::ins->levelDifficulty = static_cast<US::LevelDifficulties>(iDifficulty);
  US::ins->SaveSettings();
  UpdateLevelInf();
}

void MenuLevel::BtnCasualClick() { SetDifficulty(0); }
void MenuLevel::BtnNormalClick() { SetDifficulty(1); }
void MenuLevel::BtnVeteranClick() { SetDifficulty(2); }
void MenuLevel::BtnHellClick() { SetDifficulty(3); }

void MenuLevel::BtnLevelClick(int iButton) {
  if (iButton < 0 || iButton >= static_cast<int>(listButtons.size())) return;
  const int iLevel = listButtons[static_cast<std::size_t>(iButton)]->iLevel;
  if (iLevel < 0) return;
  iLevelFocus = iLevel;
  if (MapMngr::ins) {
    // Passed on to the map, since its play button starts iLevelSelected and not this menu's focus.
    MapMngr::ins->iLevelSelected = iLevel;
    if (MapMngr::ins->txLevelStartInfo) MapMngr::ins->txLevelStartInfo->setText("Level " + std::to_string(iLevel + 1));
  }
  UpdateLevelInf();
  UpdateWaveInf();
}
