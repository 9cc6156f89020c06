#pragma once
// Level: the controller of one running level (static `ins`, one per level scene).
//
// Owns the level's economy (coins, the experience earned here, lives), pause and speed, the
// registries of enemies and turrets in play, the six level states with their menus, and the level's
// pools. It starts the level's managers once the scene has started, answers the buttons of the
// level's interface, and leaves by loading the map or reloading the level.
//
// Pause is the flag `bPaused`, read by every moving object of the level in its update; the time scale
// carries only the speed (1 or 2) and is 1 in every menu state. Calls into managers of other
// subsystems go through their `ins` and are skipped while a manager is absent from the scene.
//
// The scene builder fills the scene references (menus, labels, images, pools) before the scene
// starts.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "ads/AdmobInterMngr.h"
#include "platform/core/Component.h"
#include "level/LevelStats.h"
#include "platform/core/Math.h"

namespace engine {
class GameObject;
class UiText;
class UiImage;
class Sprite;
}  // namespace engine

class Enemy;
class Turret;
class Pooler;
class MenuAnim;
class GameEnd;

class Level : public engine::Component, public AdmobInterMngrCallback {
 public:
  enum class LevelStates { None = -1, Game = 0, GameEnd = 1, GameFailed = 2, PauseMenu = 3, UpgMenu = 4, WarningUpgrade = 5 };

  static inline Level* ins = nullptr;
  static constexpr int iTagAdmobInter = 101;

  // ---- Economy and lives -----------------------------------------------------------------------
  // Set at start() from the level's wave parameters (coins, lives; one life in a single-life game).
  // Kills and purchases go through AddCoin()/AddExp(), which move the targets; iCoin and iExp are
  // the figures shown, which count towards their targets each frame (also while paused), and the
  // end screen and the run report take the targets. The experience weapons pay from the shown iExp
  // and the store (InputMngr::PayExp). iLife is the level's start, iLifeRem what is left; at the
  // level's end the end screen scores them.
  int iCoin = 0;
  int iCoinTarget = 0;
  int iExp = 0;  // experience earned in this level, not yet stored
  int iExpTarget = 0;
  int iLife = 10;
  int iLifeRem = 0;

  // ---- State, pause and speed --------------------------------------------------------------------
  // Written only by ChangeLevelState() and the play buttons. Every moving object of the level reads
  // bPaused in its update and stands still while it is set; every state but Game sets it. iSpeed is
  // the time scale in play (1 or 2); iSpeedLast the speed that pausing returns to.
  LevelStates levelState = LevelStates::Game;
  bool bPaused = false;
  int iSpeed = 1;
  int iSpeedLast = 1;
  // False on the first level until the first turret is bought, which shows the upgrade warning once.
  bool bUpgradeWarningShown = true;

  // ---- In play ---------------------------------------------------------------------------------
  // The enemies and turrets now in play, kept by the registry calls below, in the order they came
  // in; the pointers are pooled objects and stay valid for the scene's life. Walked by the turrets,
  // the bombs and the input menus; never change them while walking (see OnEnemyHide). The main
  // target is the player's chosen enemy, set by MainTarget and cleared when it leaves play; null when none.
  std::vector<Enemy*> listEnemyInGame;
  std::vector<Turret*> listTurretInGame;
  Enemy* enemyMainTarget = nullptr;

  // ---- Run statistics ----------------------------------------------------------------------------
  // For the headless summary and the balance reports: enemies killed, and enemies that reached the
  // end of their way (whether or not that still cost a life).
  int iEnemyKilledCount = 0;
  int iEnemyExitedCount = 0;
  // Per turret type: damage dealt, kills, coins spent and refunded; per enemy type: leaks (LevelStats).
  LevelStats stats;

  // ---- Pools (the scene builder fills them) --------------------------------------------------------
  // Sized from the level file and owned by the scene. The wave manager takes enemies and way arrows
  // from them, the turrets their projectiles and sprays, the parcels their mines. A null pool is a
  // scene without that kind; its users skip it (a turret logs it once).
  Pooler* poolerEnemy = nullptr;
  Pooler* poolerEnemyAir = nullptr;
  Pooler* poolerWayArrow = nullptr;
  Pooler* poolerBulletIce = nullptr;
  Pooler* poolerRocket = nullptr;
  Pooler* poolerPlasma = nullptr;
  Pooler* poolerFlame = nullptr;
  // The acid spray, a pool of its own beside the flame's (its art differs).
  Pooler* poolerAcid = nullptr;
  Pooler* poolerGroundBomb = nullptr;

  // ---- Interface (the scene builder fills it) ------------------------------------------------------
  // The level screen's labels, buttons and menus; any may be null in a headless or partial scene,
  // and every use here checks. The Update…Text operations write the labels, ChangeLevelState shows
  // and hides the menus. txWaveNo and txWaveSec belong to the wave manager, which writes them; the
  // damage icons (indexed by TurUpgMngr::DamageTypes) are read by the turrets and the info panel.
  engine::UiText* txCoin = nullptr;
  engine::UiText* txExp = nullptr;
  engine::UiText* txLife = nullptr;
  engine::UiText* txWaveNo = nullptr;
  engine::UiText* txWaveSec = nullptr;
  engine::UiImage* imgPauseUnsel = nullptr;
  engine::UiImage* imgPauseSel = nullptr;
  engine::UiImage* imgPlayUnsel = nullptr;
  engine::UiImage* imgPlaySel = nullptr;
  engine::UiImage* imgPlayForwardUnsel = nullptr;
  engine::UiImage* imgPlayForwardSel = nullptr;
  engine::UiImage* imgBtnSound = nullptr;
  const engine::Sprite* spSoundOn = nullptr;
  const engine::Sprite* spSoundOff = nullptr;
  std::vector<const engine::Sprite*> listSpriteTurretDamage;
  engine::GameObject* goMenuBottom = nullptr;
  engine::GameObject* goMenuGame = nullptr;
  engine::GameObject* goMenuBg = nullptr;
  engine::GameObject* goMenuLoading = nullptr;
  engine::GameObject* goMenuUpgrade = nullptr;
  engine::GameObject* goMenuFailed = nullptr;
  engine::GameObject* goMenuPaused = nullptr;
  MenuAnim* menuAnimUpgrage = nullptr;
  MenuAnim* menuAnimWarningUpgrage = nullptr;
  GameEnd* gameEndScr = nullptr;

  // ---- Registries --------------------------------------------------------------------------------
  // Enemies and turrets call these from their own start and removal (an enemy when it spawns and
  // when it dies or leaves its way, a turret on purchase and when sold or deactivated). Hiding
  // something not listed does nothing. The first turret of the first level opens the upgrade warning.
  void OnEnemySpawn(Enemy* enemy);
  void OnEnemyHide(Enemy* enemy);
  void OnTurretSpawn(Turret* turret);
  void OnTurretHide(Turret* turret);

  // ---- States ------------------------------------------------------------------------------------
  // The wave manager calls LevelEnd() after the last wave has cleared; LifeLose() enters GameFailed
  // by itself. ChangeLevelState() is the one way between states: it shows the state's menus, pauses
  // in every menu state (time scale back to 1), resumes in Game, and at GameEnd settles the
  // experience still counting and hands the results to the end screen. Call it from the frame loop
  // only (it starts menu animations and may show ads).
  void LevelEnd();
  void ChangeLevelState(LevelStates levelStateNew);

  // ---- Economy -----------------------------------------------------------------------------------
  // Add… moves the target and lets the shown figure count towards it; Set… jumps both at once (the
  // tests, the experience a rewarded video gives). LifeLose() counts only in state Game and never
  // below zero.
  void AddCoin(int iCoinAdd);
  // What a purchase may take: the shown coins, but never more than the target, so a buy made a
  // moment ago still counting down cannot be spent a second time.
  int CoinsToSpend() const { return std::min(iCoin, iCoinTarget); }
  void SetCoin(int iNewCoin);
  void AddExp(int iExpAdd);
  void SetExp(int iNewExp);
  void LifeLose(int iLifeLose);

  // ---- Display -----------------------------------------------------------------------------------
  // Rewrite one label or button set from the current figures; each does nothing without its
  // interface pieces. Safe to call at any time after awake.
  void UpdateCoinText();
  void UpdateExpText();
  void UpdateLifeText();
  void UpdatePlayButtons();
  void UpdateSoundImages();

  // ---- Placement -----------------------------------------------------------------------------------
  // Depth rule: z = 0.1 y − 0.0001 x, so lower objects, and at equal height those further right,
  // are drawn in front. GetFixedPosXYZ first snaps x and y to the centre of their unit cell.
  static engine::Vec3 GetFixedPosZ(engine::Vec3 v);
  static engine::Vec3 GetFixedPosXYZ(engine::Vec3 v);

  // ---- Buttons of the level scene ------------------------------------------------------------------
  // Wired by the scene builder and the input queue; each runs in the frame loop. The replay buttons
  // reload the level, the main-menu and finish buttons leave for the map (now and then behind an
  // interstitial, whose close comes back through GoogleInterstitialClose). Neither returns to the
  // level: the scene is replaced on the next frame.
  void BtnPauseClick();
  void BtnPlayClick();
  void BtnPlayForwardClick();
  void BtnMenuClick();
  void BtnPausedPlayClick();
  void BtnPausedReplayClick();
  void BtnPausedMainMenuClick();
  void BtnFailedReplayClick();
  void BtnFailedMainMenuClick();
  void BtnGameEndFinishClick();
  void UpgradeScrReplay();
  void BtnWarningUpgradeCloseClick();
  void BtnSoundClick();
  void GoogleInterstitialClose(int iTag) override;

  static const char* StateName(LevelStates state);

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void ReloadLevel(engine::GameObject* goMenuToHide);
  void LeaveToMapWithInterstitialChance(engine::GameObject* goMenuToHide);
  void LoadMap();
  static void Show(engine::GameObject* go, bool bShow);
  static void ShowImage(engine::UiImage* img, bool bShow);
};
