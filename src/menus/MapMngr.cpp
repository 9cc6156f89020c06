/*
 * Runs the map scene's panels: ChangeMapState slides the old panel out and the new one in, and
 * button clicks, taps and the back key lead to it. Leaving the scene takes two steps: a button
 * stores the target in nextScreen and enters Loading, then the end of that panel's slide calls
 * MenuAnimFinished, which loads the target. A level may first wait for the art, with update
 * polling until it is ready. Apart from the panels, OnCameraMoved keeps just the parcels near the
 * view active.
 */
#include "menus/MapMngr.h"

#include <string>

#include "combat/TurUpgMngr.h"
#include "menus/InputMngrMap.h"
#include "menus/MapParcel.h"
#include "menus/MenuLevel.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/ArtWarmUp.h"
#include "platform/render/Camera.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiText.h"
#include "progression/US.h"

using MAT = MenuAnim::MenuAnimTypes;

void MapMngr::awake() {
  ins = this;
  // A mismatch is only logged; CheckTowerUnlock tests the index before it uses the list, so a
  // short list leaves the notice's picture unchanged.
  if (static_cast<int>(listSpriteTowerUnlock.size()) != TurUpgMngr::iTurretCount) {
    engine::Log::write("MapMngr:Awake -> listSpriteTowerUnlock.Length != TurUpgMngr.iTurretCount : " +
                       std::to_string(listSpriteTowerUnlock.size()));
  }
}

void MapMngr::onDestroy() {
  // The test keeps a newer instance that has already taken over `ins` from being cleared by the
  // old one.
  if (ins == this) ins = nullptr;
}

void MapMngr::start() {
  for (MenuAnim* anim : {menuAnimLevelStart, menuAnimDailyReward, menuAnimRewardInfo, menuAnimLoading, menuAnimInfo,
                         menuAnimTowerUnlock}) {
    if (anim) anim->gameObject()->setActive(false);
  }
  if (menuAnimLevelMap) {
    menuAnimLevelMap->gameObject()->setActive(true);
    menuAnimLevelMap->SetCenterPos();
  }
  // Parcels start switched off because OnCameraMoved calls a parcel's StartGame only when it turns
  // from off to on; one left on would miss that refresh.
  for (MapParcel* parcel : listMapParcel) parcel->gameObject()->setActive(false);
  if (InputMngrMap::ins) InputMngrMap::ins->StartGame();
  UpdateExpText();

  // Clearing bFirstInit afterwards makes later visits start on the map, until something sets it
  // again.
  ChangeMapState(bFirstInit ? MapStates::DailyReward : MapStates::Map);
  bFirstInit = false;
}

void MapMngr::update() {
  UpdateExpText();
  if (bWaitForArt_) UpdateLoadingProgress();
  // The back key (Escape, Android's back) closes the open panel, or leaves for the main menu.
  if (!engine::Input::backPressed()) return;
  // Back does nothing during Loading, as the next scene has been chosen by then.
  switch (mapState) {
    case MapStates::Map: BtnMapMainScreenClick(); break;
    case MapStates::Loading: break;
    default: ChangeMapState(MapStates::Map); break;
  }
}

// Cheap enough to call every frame, since the text is rebuilt only when the value changes.
// iExpShown_ starts at -1, so a stored experience of 0 is still written the first time.
void MapMngr::UpdateExpText() {
  if (!txExp || !US::ins || US::ins->iExp == iExpShown_) return;
  iExpShown_ = US::ins->iExp;
  txExp->setText(std::to_string(iExpShown_));
}

void MapMngr::Slide(MenuAnim* anim, MAT type, MenuAnimCallBack* callBack) {
  if (anim) anim->StartAnim(type, callBack, 0.4f);
}

// The first switch sends out the panel of the state being left, the second brings in the new one.
// mapState must therefore still hold the old state on entry.
void MapMngr::ChangeMapState(MapStates mapStateNew) {
  switch (mapState) {
    case MapStates::Map: Slide(menuAnimLevelMap, MAT::CenterToBottom); break;
    case MapStates::LevelStart: Slide(menuAnimLevelStart, MAT::CenterToTop); break;
    case MapStates::DailyReward: Slide(menuAnimDailyReward, MAT::CenterToTop); break;
    case MapStates::RewardInfo: Slide(menuAnimRewardInfo, MAT::CenterToTop); break;
    case MapStates::Info: Slide(menuAnimInfo, MAT::CenterToTop); break;
    case MapStates::TowerUnlock: Slide(menuAnimTowerUnlock, MAT::CenterToTop); break;
    case MapStates::Loading: break;
  }

  switch (mapStateNew) {
    case MapStates::Map:
      Slide(menuAnimLevelMap, MAT::BottomToCenter);
      // Set before the check, because CheckTowerUnlock may call ChangeMapState again, and that
      // nested call must see Map as the state to leave. It ends with mapState at TowerUnlock; the
      // early return keeps the last line from overwriting it with Map.
      mapState = MapStates::Map;
      if (CheckTowerUnlock()) return;
      break;
    case MapStates::LevelStart:
      Slide(menuAnimLevelStart, MAT::TopToCenter);
      // Levels are counted from 0 in code and from 1 on screen: index 0 reads "Level 1".
      if (txLevelStartInfo) txLevelStartInfo->setText("Level " + std::to_string(iLevelSelected + 1));
      if (menuLevel) {
        // The focus has to be set first, as StartGame picks the page to show from it.
        menuLevel->iLevelFocus = iLevelSelected;
        menuLevel->StartGame();
      }
      break;
    case MapStates::DailyReward: Slide(menuAnimDailyReward, MAT::TopToCenter); break;
    case MapStates::Loading:
      if (menuAnimLevelStart) menuAnimLevelStart->gameObject()->setActive(false);
      if (menuAnimDailyReward) menuAnimDailyReward->gameObject()->setActive(false);
      if (menuAnimLevelMap) menuAnimLevelMap->gameObject()->setActive(true);
      // This is the one slide that passes `this`, so MenuAnimFinished runs for the loading panel
      // alone.
      Slide(menuAnimLoading, MAT::RightToCenter, this);
      break;
    case MapStates::RewardInfo: Slide(menuAnimRewardInfo, MAT::BottomToCenter); break;
    case MapStates::Info: Slide(menuAnimInfo, MAT::BottomToCenter); break;
    case MapStates::TowerUnlock: Slide(menuAnimTowerUnlock, MAT::BottomToCenter); break;
  }
  mapState = mapStateNew;
}

// Opens at most one notice per call, for the first turret type that is due. Closing it enters Map
// and checks again, so the next one follows: with unlock levels 5 and 8 and iLevelUserMax 10, two
// notices appear in turn. The flag kept per slot stops a repeat; an unlock level of 0 or less is
// never announced.
bool MapMngr::CheckTowerUnlock() {
  US* us = US::ins;
  if (!us || us->bLevelTest || !TurUpgMngr::ins) return false;
  for (int t = 0; t < TurUpgMngr::iTurretCount; ++t) {
    const int u = TurUpgMngr::ins->GetTurretUnlockLevel(t);
    const std::string sKey = "iTurUnlockInfoShown_" + std::to_string(t);
    if (u > 0 && us->iLevelUserMax >= u && us->GetIntForSlot(sKey, 0) != 1) {
      if (imgTowerUnlock && t < static_cast<int>(listSpriteTowerUnlock.size())) {
        imgTowerUnlock->setSprite(listSpriteTowerUnlock[static_cast<std::size_t>(t)]);
      }
      if (txTowerUnlockName) txTowerUnlockName->setText(TurUpgMngr::TurretTypeName(t));
      ChangeMapState(MapStates::TowerUnlock);
      us->SetIntForSlot(sKey, 1);
      return true;
    }
  }
  return false;
}

void MapMngr::ShowLevelStart(int iLevelStart) {
  iLevelSelected = iLevelStart;
  ChangeMapState(MapStates::LevelStart);
}

void MapMngr::BtnLevelStartPlayClick() {
  if (mapState != MapStates::LevelStart) return;  // a second press while the panel slides away
  if (US::ins) {
    US::ins->iLevel = iLevelSelected;
    US::ins->SaveSettings();
  }
  // Must be set before the state change, since MenuAnimFinished reads it to choose the scene.
  nextScreen = NextScreens::Level;
  ChangeMapState(MapStates::Loading);
}

void MapMngr::BtnMapMainScreenClick() {
  // Without this test, a press during the loading slide would turn a chosen level into a trip to
  // the main menu.
  if (mapState == MapStates::Loading) return;
  nextScreen = NextScreens::MainMenu;
  ChangeMapState(MapStates::Loading);
}

void MapMngr::MenuAnimFinished() {
  if (nextScreen == NextScreens::MainMenu) {
    engine::Engine::current().scenes().loadScene("MainMenu");
  } else if (nextScreen == NextScreens::Level && US::ins) {
    if (engine::ArtWarmUp::busy()) {
      // Raised before the call, which may find the art ready, clear the flag and load the level.
      // Raised afterwards, it would stay set and update would load the level a second time.
      bWaitForArt_ = true;
      UpdateLoadingProgress();
      return;
    }
    US::ins->LoadLevel();
  }
}

void MapMngr::UpdateLoadingProgress() {
  const bool bBusy = engine::ArtWarmUp::busy();
  const float fDone = engine::ArtWarmUp::progress();
  if (goLoadingProgress) goLoadingProgress->setActive(bBusy);
  if (goLoadingSpinner) goLoadingSpinner->setActive(!bBusy);
  if (imgLoadingProgressFill) imgLoadingProgressFill->setFillAmount(fDone);
  if (txLoading) {
    // The cast cuts the fraction off: a progress of 0.429 shows as 42%.
    txLoading->setText(bBusy ? "Loading... " + std::to_string(static_cast<int>(fDone * 100.0f)) + "%" : "Loading...");
  }
  if (bBusy) return;
  // Lowered before loading, so that update does not come back here and load again.
  bWaitForArt_ = false;
  if (US::ins) US::ins->LoadLevel();
}

void MapMngr::OnCameraMoved() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  const float cx = cam->transform().position().x;
  const float h = cam->orthographicSize();
  const float q = cam->aspect();
  // orthographicSize is half the view's height, so 2 * h * q is its full width and b is one and a
  // half widths to each side of the camera. With h 5 and q 1.6 that is 24 units, 16 past the
  // view's edge, which leaves room for a parcel to be wider than its centre point suggests.
  const float b = 2.0f * h * q * 1.5f;
  for (MapParcel* parcel : listMapParcel) {
    engine::GameObject* go = parcel->gameObject();
    const float x = go->transform().position().x;
    if (x < cx - b || x > cx + b) {
      if (go->activeSelf()) go->setActive(false);
    } else if (!go->activeSelf()) {
      go->setActive(true);
      // Called only on the switch from off to on, so parcels that stay in range are not set up
      // again at every camera move.
      parcel->StartGame();
    }
  }
}

const char* MapMngr::StateName(MapStates state) {
  switch (state) {
    case MapStates::Map: return "Map";
    case MapStates::LevelStart: return "LevelStart";
    case MapStates::DailyReward: return "DailyReward";
    case MapStates::Loading: return "Loading";
    case MapStates::RewardInfo: return "RewardInfo";
    case MapStates::Info: return "Info";
    case MapStates::TowerUnlock: return "TowerUnlock";
  }
  return "?";
}
