/*
 * Runs one level from its start to the scene change that ends it. start() takes coins and lives
 * from WaveMngr and enters the first state; from then on ChangeLevelState() switches the menus and
 * sets bPaused. Coins and experience are each held as a shown figure and a target: the Add calls
 * move the target, and update() walks the shown figure after it. Lives have no such counter;
 * LifeLose() changes them at once and fails the level at zero. The ways out load a scene, and one
 * of them may wait for an interstitial that reports back through GoogleInterstitialClose().
 */
#include "level/Level.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/AdmobMngr.h"
#include "ads/ReelAdsMngr.h"
#include "analytics/ZarnoAnalytics.h"
#include "battlefield/Parcel.h"
#include "combat/GroundBomb.h"
#include "input/HelpMngr.h"
#include "input/HoverMenuMngr.h"
#include "input/InputMngr.h"
#include "input/TurretPreInfMngr.h"
#include "level/DepthRule.h"
#include "level/GameEnd.h"
#include "level/MenuAnim.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiText.h"
#include "progression/MenuUpgMngr.h"
#include "progression/US.h"
#include "sound/SoundMngr.h"
#include "waves/WaveMngr.h"

namespace {

// One step of a displayed counter towards its target: the linear interpolation at the fraction
// (frame time × factor), truncated towards zero; the last step lands exactly on the target.
bool StepCounter(int& iShown, int iTarget, float fFactorUp, float fFactorDown) {
  // The false return tells update() that nothing moved, so labels and menu buttons are not
  // rewritten on idle frames.
  if (iShown == iTarget) return false;
  const bool bUp = iShown < iTarget;
  // The clamp keeps a long frame from overshooting: at factor 15 a frame of 0.1 s would give 1.5,
  // which is cut to 1 and lands on the target.
  const float t = std::clamp(engine::Time::deltaTime() * (bUp ? fFactorUp : fFactorDown), 0.0f, 1.0f);
  const float fLerp = static_cast<float>(iShown) + (static_cast<float>(iTarget) - static_cast<float>(iShown)) * t;
  const int v = static_cast<int>(fLerp);
  const bool bShort = bUp ? v < iTarget : v > iTarget;
  // Truncation can leave a small upward step where it was, so an unchanged value jumps to the
  // target instead of sticking. With t = 0.25, 100 towards 200 shows 125, but 100 towards 103
  // gives 100.75, truncated to 100, and so goes straight to 103.
  iShown = (bShort && v != iShown) ? v : iTarget;
  return true;
}

}  // namespace

const char* Level::StateName(LevelStates state) {
  switch (state) {
    case LevelStates::None: return "None";
    case LevelStates::Game: return "Game";
    case LevelStates::GameEnd: return "GameEnd";
    case LevelStates::GameFailed: return "GameFailed";
    case LevelStates::PauseMenu: return "PauseMenu";
    case LevelStates::UpgMenu: return "UpgMenu";
    case LevelStates::WarningUpgrade: return "WarningUpgrade";
  }
  return "?";
}

void Level::Show(engine::GameObject* go, bool bShow) {
  if (go) go->setActive(bShow);
}

void Level::ShowImage(engine::UiImage* img, bool bShow) {
  if (img) img->gameObject()->setActive(bShow);
}

// Sets `ins` before start() runs, so the managers started there can already reach the level. The
// reserved room lets the registries grow to 512 enemies and 256 turrets without moving their
// storage.
void Level::awake() {
  ins = this;
  listEnemyInGame.clear();
  listEnemyInGame.reserve(512);
  listTurretInGame.reserve(256);
  if (txWaveSec) txWaveSec->gameObject()->setActive(false);
  // Mines come from this level's pool: the parcels reach it while the level lives.
  Parcel::layGroundBomb = &GroundBomb::LayOnParcel;
}

void Level::onDestroy() {
  // The interstitial manager outlives the scene: it must not call back into a level that is gone.
  if (AdmobInterMngr::ins) AdmobInterMngr::ins->ForgetCallback(this);
  // If another level has already put itself in `ins`, the static pointer and the mine hook belong
  // to that one and must be left alone.
  if (ins != this) return;
  ins = nullptr;
  if (Parcel::layGroundBomb == &GroundBomb::LayOnParcel) Parcel::layGroundBomb = nullptr;
}

void Level::start() {
  US* us = US::ins;
  const int iLevel = us ? us->iLevel : 0;
  // Only level 0 leaves the upgrade warning pending; OnTurretSpawn() shows it at the first turret
  // and sets the flag.
  bUpgradeWarningShown = iLevel != 0;
  if (us && us->bLevelTest) us->UpdateUpgradesForDebug(us->iLevel);
  if (WaveMngr::ins) WaveMngr::ins->StartGame();
  if (us) {
    // Counted and saved at the start, so a run that is abandoned or lost still counts as a started
    // level.
    us->iStartedLevelCount = US::AddSaturated(us->iStartedLevelCount, 1, US::iCountMax);
    us->SaveSettings();
  }
  if (SoundMngr::ins) SoundMngr::ins->StartGame();
  if (HoverMenuMngr::ins) HoverMenuMngr::ins->HideMenu(HoverMenuMngr::HoverMenuTypes::All);
  if (InputMngr::ins) InputMngr::ins->StartGame();
  enemyMainTarget = nullptr;
  if (WaveMngr::ins) {
    iCoin = iCoinTarget = WaveMngr::ins->lwi.iLevelStartCoin;
    iLife = WaveMngr::ins->lwi.iLevelStartLife;
  } else {
    // Without a wave manager the coins and lives already in the fields stay; matching the target
    // to the shown coins keeps the counter from running.
    iCoinTarget = iCoin;
  }
  UpdateCoinText();
  iExp = iExpTarget = 0;
  UpdateExpText();
  bPaused = false;
  iSpeed = iSpeedLast = 1;
  // Must come after the lives are read and before iLifeRem is copied, so that a single-life game
  // starts with 1 of 1 and the end screen is given the same pair.
  if (us && us->gameType == US::GameTypes::SingleLife) iLife = 1;
  iLifeRem = iLife;
  UpdatePlayButtons();
  UpdateLifeText();
  Show(goMenuLoading, false);
  Show(goMenuUpgrade, false);
  Show(goMenuFailed, false);
  if (menuAnimWarningUpgrage) Show(menuAnimWarningUpgrage->gameObject(), false);
  if (TurretPreInfMngr::ins) TurretPreInfMngr::ins->HideMenu();
  ChangeLevelState(LevelStates::Game);
  if (HelpMngr::ins) HelpMngr::ins->HideAll();
  // ChangeLevelState() hides all help pages, so page 0 can only be shown after the change to Game
  // above. Later levels open the upgrade menu instead and stay paused until it is left.
  if (iLevel != 0) {
    ChangeLevelState(LevelStates::UpgMenu);
  } else if (HelpMngr::ins) {
    HelpMngr::ins->ShowScr(0);
  }
  UpdateSoundImages();
}

void Level::update() {
  // The app went to the background (the window lost its focus, the page's tab was hidden): a
  // level in play stops as with the pause button, and waits for the player to come back to it.
  if (engine::Input::pauseRequested() && levelState == LevelStates::Game && !bPaused) BtnPauseClick();
  // Also while paused and in menus: the counters follow their targets on frame time.
  if (StepCounter(iCoin, iCoinTarget, 15.0f, 5.0f)) {
    UpdateCoinText();
    if (HoverMenuMngr::ins) HoverMenuMngr::ins->UpdateMenuButtons();
    if (InputMngr::ins) InputMngr::ins->UpdateMenuButtons();
  }
  if (StepCounter(iExp, iExpTarget, 5.0f, 5.0f)) {
    UpdateExpText();
    if (InputMngr::ins) InputMngr::ins->UpdateMenuButtons();
  }
}

// No check for duplicates: an enemy entered twice would need two OnEnemyHide() calls, since each
// removes one entry.
void Level::OnEnemySpawn(Enemy* enemy) { listEnemyInGame.push_back(enemy); }

void Level::OnEnemyHide(Enemy* enemy) {
  auto it = std::find(listEnemyInGame.begin(), listEnemyInGame.end(), enemy);
  // erase() keeps the order of the others but shifts them down, which invalidates iterators from
  // this position on. A loop over the list must therefore not reach this call.
  if (it != listEnemyInGame.end()) listEnemyInGame.erase(it);
}

void Level::OnTurretSpawn(Turret* turret) {
  listTurretInGame.push_back(turret);
  if (!bUpgradeWarningShown) {
    // Set before the state change, so the warning cannot be triggered again by another turret.
    bUpgradeWarningShown = true;
    ChangeLevelState(LevelStates::WarningUpgrade);
  }
}

void Level::OnTurretHide(Turret* turret) {
  auto it = std::find(listTurretInGame.begin(), listTurretInGame.end(), turret);
  if (it != listTurretInGame.end()) listTurretInGame.erase(it);
}

void Level::LevelEnd() { ChangeLevelState(LevelStates::GameEnd); }

void Level::ChangeLevelState(LevelStates levelStateNew) {
  // levelState keeps the old value until the last line of this method. Code called from here that
  // reads it still sees the state being left, which is why the steps below compare the old and new
  // values explicitly.
  const LevelStates levelStateOld = levelState;
  US* us = US::ins;

  // Reported only for the furthest level the player has reached, so replays of earlier levels send
  // nothing. The value is 0 because a failed level has no lives left.
  if (levelStateNew == LevelStates::GameFailed && us && us->iLevel == us->iLevelUserMax && ZarnoAnalytics::ins) {
    ZarnoAnalytics::ins->SendEvent(ZarnoAnalytics::GetMainGroupName(),
                                   std::string("Life_Rem_Percent_") + US::LevelDifficultyName(us->levelDifficulty) +
                                       "_" + us->GetLevelStringForAnalytics(us->iLevel),
                                   0);
  }
  if (levelStateNew == LevelStates::UpgMenu) {
    Show(goMenuUpgrade, true);
    if (MenuUpgMngr::ins) MenuUpgMngr::ins->UpdateScr(true);
    if (menuAnimUpgrage) menuAnimUpgrage->StartAnim(MenuAnim::MenuAnimTypes::RightToCenter, nullptr, 0.4f);
  }
  // The panel is not hidden directly when its state ends: the slide to the left switches it off
  // when it finishes.
  if (levelStateOld == LevelStates::UpgMenu && menuAnimUpgrage) {
    menuAnimUpgrage->StartAnim(MenuAnim::MenuAnimTypes::CenterToLeft, nullptr, 0.4f);
  }
  if (AdmobMngr::ins) {
    if (levelStateNew == LevelStates::Game) {
      AdmobMngr::ins->HideAds();
    } else {
      AdmobMngr::ins->StartShowingAds();
    }
  }
  if (HelpMngr::ins) HelpMngr::ins->HideAll();
  if (levelStateNew != LevelStates::Game) {
    if (SoundMngr::ins) SoundMngr::ins->SetMusicVolume(SoundMngr::fVolumeMenu);
    if (HoverMenuMngr::ins) HoverMenuMngr::ins->HideMenu(HoverMenuMngr::HoverMenuTypes::All);
    if (InputMngr::ins) InputMngr::ins->HideAll();
    // Objects in play stop through this flag, not through a time scale of zero, so menu slides and
    // the coin and experience counters go on moving.
    bPaused = true;
    engine::Time::setTimeScale(1.0f);
  } else {
    if (SoundMngr::ins) SoundMngr::ins->SetMusicVolume(SoundMngr::fVolumeGame);
    bPaused = false;
  }

  const bool bGame = levelStateNew == LevelStates::Game;
  // The upgrade menu and the upgrade warning are left out: they slide in without this background.
  const bool bMenuWithBg = levelStateNew == LevelStates::GameEnd || levelStateNew == LevelStates::GameFailed ||
                           levelStateNew == LevelStates::PauseMenu;
  Show(goMenuGame, bGame);
  Show(goMenuBottom, bGame);
  Show(goMenuBg, bMenuWithBg);
  Show(goMenuFailed, levelStateNew == LevelStates::GameFailed);
  Show(goMenuPaused, levelStateNew == LevelStates::PauseMenu);
  if (gameEndScr) {
    Show(gameEndScr->gameObject(), levelStateNew == LevelStates::GameEnd);
    if (levelStateNew == LevelStates::GameEnd) {
      // The last kills' experience may still be counting up: score and save what was earned.
      iExp = iExpTarget;
      UpdateExpText();
      // iLife is the starting number and iLifeRem what is left; the end screen needs both, the
      // first for its star thresholds and the second for the points.
      gameEndScr->StartGame(iLife, iLifeRem, WaveMngr::ins ? WaveMngr::ins->iExpLevelTotal : 0, iExpTarget);
    }
  }

  if (levelStateNew == LevelStates::PauseMenu) UpdateSoundImages();
  // Must follow the change of bPaused above, since the button images are chosen from it.
  UpdatePlayButtons();
  if (levelStateNew == LevelStates::WarningUpgrade) {
    Show(goMenuBg, false);
    if (txWaveSec) txWaveSec->gameObject()->setActive(false);
    if (menuAnimWarningUpgrage) {
      menuAnimWarningUpgrage->StartAnim(MenuAnim::MenuAnimTypes::RightToCenter, nullptr, 0.4f);
    }
  }
  if (levelStateOld == LevelStates::WarningUpgrade && menuAnimWarningUpgrage) {
    menuAnimWarningUpgrage->StartAnim(MenuAnim::MenuAnimTypes::CenterToLeft, nullptr, 0.4f);
  }
  levelState = levelStateNew;
}

void Level::AddCoin(int iCoinAdd) {
  iCoinTarget += iCoinAdd;
  // When the target comes back to the shown figure, StepCounter() sees nothing to do and update()
  // will not write the label, so it is written here. For example, -50 and then +50 within one
  // frame ends this way.
  if (iCoinTarget == iCoin) UpdateCoinText();
}

void Level::SetCoin(int iNewCoin) {
  iCoin = iCoinTarget = iNewCoin;
  UpdateCoinText();
}

void Level::AddExp(int iExpAdd) {
  iExpTarget += iExpAdd;
  if (iExpTarget == iExp) UpdateExpText();
}

void Level::SetExp(int iNewExp) {
  iExp = iExpTarget = iNewExp;
  UpdateExpText();
}

void Level::LifeLose(int iLifeLose) {
  // Once the level has failed or ended, further losses are ignored. With 2 lives left, a loss of 5
  // stores 0 and enters GameFailed; a second enemy getting through in the same frame then returns
  // here and cannot fail the level twice.
  if (levelState != LevelStates::Game) return;
  iLifeRem -= iLifeLose;
  if (iLifeRem <= 0) {
    iLifeRem = 0;
    ChangeLevelState(LevelStates::GameFailed);
  }
  UpdateLifeText();
}

void Level::UpdateCoinText() {
  if (txCoin) txCoin->setText(std::to_string(iCoin));
}

void Level::UpdateExpText() {
  if (!txExp) return;
  const int iStored = US::ins ? US::ins->iExp : 0;
  // Shows the saved experience and this level's share separately, for example "1200+35"; the
  // second figure is the shown one, which may still be counting.
  txExp->setText(std::to_string(iStored) + "+" + std::to_string(iExp));
}

void Level::UpdateLifeText() {
  if (txLife) txLife->setText(std::to_string(iLifeRem));
}

void Level::UpdatePlayButtons() {
  // Each button is a pair of images of which one is visible. While paused, both speed buttons show
  // their unselected image whatever iSpeed holds.
  ShowImage(imgPauseSel, bPaused);
  ShowImage(imgPauseUnsel, !bPaused);
  ShowImage(imgPlaySel, !bPaused && iSpeed == 1);
  ShowImage(imgPlayUnsel, !(!bPaused && iSpeed == 1));
  ShowImage(imgPlayForwardSel, !bPaused && iSpeed == 2);
  ShowImage(imgPlayForwardUnsel, !(!bPaused && iSpeed == 2));
}

void Level::UpdateSoundImages() {
  if (!imgBtnSound) return;
  // Without a sound manager the icon falls back to the saved music setting, and to "on" when there
  // are no settings either.
  const bool bOn = SoundMngr::ins ? SoundMngr::ins->IsSoundEnabled() : (US::ins ? US::ins->bMusic : true);
  imgBtnSound->setSprite(bOn ? spSoundOn : spSoundOff);
}

engine::Vec3 Level::GetFixedPosZ(engine::Vec3 v) { return DepthRule::GetFixedPosZ(v); }

engine::Vec3 Level::GetFixedPosXYZ(engine::Vec3 v) {
  // The two branches mirror each other around zero: 2.3 becomes 2.5 and -2.3 becomes -2.5. Whole
  // numbers move away from zero, so 2 gives 2.5 and -2 gives -2.5, while 0 gives 0.5.
  auto centre = [](float f) { return f >= 0.0f ? std::floor(f) + 0.5f : std::ceil(f) - 0.5f; };
  // The depth is taken from the snapped x and y, so objects placed anywhere in one cell get the
  // same depth.
  return GetFixedPosZ(engine::Vec3{centre(v.x), centre(v.y), v.z});
}

void Level::GoogleInterstitialClose(int iTag) {
  // The tag was handed over with ShowAd(); a close reported under another tag must not load the
  // map.
  if (iTag == iTagAdmobInter) LoadMap();
}

void Level::BtnPauseClick() {
  // A toggle: the same button pauses and resumes, so a caller that only wants to pause has to
  // check bPaused first, as update() does.
  bPaused = !bPaused;
  // The speed returns to iSpeedLast already when pausing, so resuming has nothing left to restore.
  iSpeed = iSpeedLast;
  engine::Time::setTimeScale(static_cast<float>(iSpeedLast));
  UpdatePlayButtons();
}

void Level::BtnPlayClick() {
  if (HelpMngr::ins && HelpMngr::ins->iCurScr >= 0) HelpMngr::ins->CloseScr(HelpMngr::ins->iCurScr);
  bPaused = false;
  iSpeed = iSpeedLast = 1;
  engine::Time::setTimeScale(1.0f);
  UpdatePlayButtons();
}

void Level::BtnPlayForwardClick() {
  if (HelpMngr::ins && HelpMngr::ins->iCurScr >= 0) HelpMngr::ins->CloseScr(HelpMngr::ins->iCurScr);
  bPaused = false;
  if (US::ins && US::ins->bYoda) {
    engine::Log::info("----Yoda----");
    // With bYoda set, each click adds one: 1, 2, 3, 4 and so on. iSpeedLast stays 1, so a pause
    // drops back to normal speed.
    iSpeed = iSpeed < 2 ? 2 : iSpeed + 1;
    iSpeedLast = 1;
    engine::Time::setTimeScale(static_cast<float>(iSpeed));
  } else {
    iSpeed = iSpeedLast = 2;
    engine::Time::setTimeScale(2.0f);
  }
  UpdatePlayButtons();
}

void Level::BtnMenuClick() {
  if (HelpMngr::ins && HelpMngr::ins->iCurScr >= 0) HelpMngr::ins->HideAll();
  ChangeLevelState(LevelStates::PauseMenu);
}

void Level::BtnPausedPlayClick() { ChangeLevelState(LevelStates::Game); }

void Level::ReloadLevel(engine::GameObject* goMenuToHide) {
  Show(goMenuToHide, false);
  Show(goMenuLoading, true);
  if (US::ins) US::ins->LoadLevel();
}

void Level::BtnPausedReplayClick() { ReloadLevel(goMenuPaused); }
void Level::BtnFailedReplayClick() { ReloadLevel(goMenuFailed); }
void Level::UpgradeScrReplay() { ReloadLevel(goMenuUpgrade); }

void Level::LoadMap() { engine::Engine::current().scenes().loadScene("Map"); }

void Level::LeaveToMapWithInterstitialChance(engine::GameObject* goMenuToHide) {
  Show(goMenuToHide, false);
  Show(goMenuLoading, true);
  // The interstitial is tried only for a draw of 51 or more and only if one is ready; in the other
  // cases the player goes on without it.
  const int iChance = engine::Random::range(0, 100);
  if (iChance >= 51 && AdmobInterMngr::ins && AdmobInterMngr::ins->IsAdReady()) {
    // A false result means the ad has taken over and will call GoogleInterstitialClose(). Going on
    // here would replace the scene under it.
    if (!AdmobInterMngr::ins->ShowAd(this, iTagAdmobInter)) return;  // the map follows on close
  }
  if (ReelAdsMngr::ins) {
    ReelAdsMngr::ins->CheckVideoAndLoadMainScreen(true);
  } else {
    LoadMap();
  }
}

void Level::BtnFailedMainMenuClick() { LeaveToMapWithInterstitialChance(goMenuFailed); }

void Level::BtnGameEndFinishClick() {
  LeaveToMapWithInterstitialChance(gameEndScr ? gameEndScr->gameObject() : nullptr);
}

void Level::BtnPausedMainMenuClick() {
  Show(goMenuPaused, false);
  Show(goMenuLoading, true);
  // Unlike the other ways to the map there is no draw: a ready reel ad comes first, then a ready
  // interstitial. If neither is ready, a new interstitial is requested and the map loads without
  // waiting for it.
  if (ReelAdsMngr::ins && ReelAdsMngr::ins->IsCheckVideoAndLoadMainScreenReady()) {
    ReelAdsMngr::ins->CheckVideoAndLoadMainScreen(true);
    return;
  }
  if (AdmobInterMngr::ins) {
    if (AdmobInterMngr::ins->IsAdReady()) {
      if (!AdmobInterMngr::ins->ShowAd(this, iTagAdmobInter)) return;
    } else {
      AdmobInterMngr::ins->InitGoogleInterstitial();
    }
  }
  LoadMap();
}

void Level::BtnWarningUpgradeCloseClick() { ChangeLevelState(LevelStates::Game); }

void Level::BtnSoundClick() {
  if (SoundMngr::ins) {
    if (SoundMngr::ins->IsSoundEnabled()) {
      SoundMngr::ins->StopMusic();
      SoundMngr::ins->StopSoundEffects();
    } else {
      SoundMngr::ins->StartMusic();
      SoundMngr::ins->StartSoundEffects();
    }
  }
  // Comes last because the icon is read back from the sound manager after the switch.
  UpdateSoundImages();
}
