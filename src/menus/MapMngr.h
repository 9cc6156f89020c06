#pragma once
// MapMngr: the world map scene's panels as a small state machine (static `ins`).
//
// The map is a long strip of map parcels holding the level buttons and treasure chests of the whole
// game (MapParcel, MapButton); the map input (InputMngrMap) scrolls it and reports taps. MapMngr
// opens one panel at a time — the level start panel, the daily reward, the reward and message
// panels, the turret unlock notice, the loading panel — each sliding in and out with its MenuAnim,
// and shows the map's own controls while none is open. The back key closes the open panel, and on
// the bare map leaves for the main menu. Entering `Map` checks whether a turret type
// has become available and announces it once per save slot.
//
// Built by the map scene, which fills the scene references. Everything it changes in the save data
// is saved before the scene changes (the loading panel's slide ends a frame after the save at the
// earliest, and the store commits at the end of every frame).

#include <vector>

#include "level/MenuAnim.h"
#include "platform/core/Component.h"

namespace engine {
class Sprite;
class UiImage;
class UiText;
}  // namespace engine

class MapParcel;
class MenuLevel;

class MapMngr : public engine::Component, public MenuAnimCallBack {
 public:
  enum class MapStates { Map = 0, LevelStart = 1, DailyReward = 2, Loading = 3, RewardInfo = 4, Info = 5, TowerUnlock = 6 };
  enum class NextScreens { None = 0, Level = 1, MainMenu = 2 };

  static inline MapMngr* ins = nullptr;
  // Set at program start and by the main menu: the next map visit opens the daily reward.
  static inline bool bFirstInit = true;

  MapStates mapState = MapStates::Map;
  NextScreens nextScreen = NextScreens::None;
  int iLevelSelected = 0;

  // ---- scene references ----
  std::vector<MapParcel*> listMapParcel;  // left to right
  MenuAnim* menuAnimLevelStart = nullptr;
  MenuAnim* menuAnimLevelMap = nullptr;
  MenuAnim* menuAnimDailyReward = nullptr;
  MenuAnim* menuAnimRewardInfo = nullptr;
  MenuAnim* menuAnimInfo = nullptr;
  MenuAnim* menuAnimLoading = nullptr;
  MenuAnim* menuAnimTowerUnlock = nullptr;
  engine::UiText* txLevelStartInfo = nullptr;
  engine::UiImage* imgTowerUnlock = nullptr;
  engine::UiText* txTowerUnlockName = nullptr;  // optional: the turret's name on the notice
  std::vector<const engine::Sprite*> listSpriteTowerUnlock;  // by TurretTypes
  engine::UiText* txRewardInfoExp = nullptr;
  engine::UiText* txInfoText = nullptr;
  engine::UiText* txExp = nullptr;  // the stored experience on the map's controls
  const engine::Sprite* spLvlBtnEmpty = nullptr;
  const engine::Sprite* spLvlBtnStar0 = nullptr;
  const engine::Sprite* spLvlBtnStar1 = nullptr;
  const engine::Sprite* spLvlBtnStar2 = nullptr;
  const engine::Sprite* spLvlBtnStar3 = nullptr;
  const engine::Sprite* spTreasureClosed = nullptr;
  const engine::Sprite* spTreasureOpen = nullptr;
  MenuLevel* menuLevel = nullptr;  // the stage view inside the level start panel
  // On the loading panel: while the window's art is still being made ready for its size
  // (engine::ArtWarmUp) a progress bar takes the spinner's place and the text counts the percent;
  // the level is loaded once that is done, so it opens at once.
  engine::GameObject* goLoadingProgress = nullptr;
  engine::UiImage* imgLoadingProgressFill = nullptr;
  engine::GameObject* goLoadingSpinner = nullptr;
  engine::UiText* txLoading = nullptr;

  void ChangeMapState(MapStates mapStateNew);
  void ShowLevelStart(int iLevelStart);
  // The map input moved the camera: parcels far from the view are switched off, near ones on.
  void OnCameraMoved();
  // Shows the stored experience on the map's controls (after a chest or a daily reward).
  void UpdateExpText();

  // ---- buttons ----
  void BtnLevelStartPlayClick();
  void BtnLevelStartCloseClick() { ChangeMapState(MapStates::Map); }
  void BtnDailyRewardCloseClick() { ChangeMapState(MapStates::Map); }
  void BtnRewardInfoCloseClick() { ChangeMapState(MapStates::Map); }
  void BtnInfoCloseClick() { ChangeMapState(MapStates::Map); }
  void BtnMapDailyRewardClick() { ChangeMapState(MapStates::DailyReward); }
  void BtnMapMainScreenClick();

  void MenuAnimFinished() override;

  static const char* StateName(MapStates state);

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  // Returns true when a notice was opened.
  bool CheckTowerUnlock();
  // While the loading panel waits for the art: shows how far it is; loads the level when done.
  void UpdateLoadingProgress();
  static void Slide(MenuAnim* anim, MenuAnim::MenuAnimTypes type, MenuAnimCallBack* callBack = nullptr);
  int iExpShown_ = -1;
  bool bWaitForArt_ = false;
};
