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

#include <array>
#include <string>
#include <vector>

#include "ads/AdmobInterMngr.h"
#include "platform/core/Component.h"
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

  int iCoin = 0;
  int iExp = 0;
  int iLife = 10;
  int iLifeRem = 0;
  int iCoinTarget = 0;
  int iExpTarget = 0;
  bool bPaused = false;
  int iSpeed = 1;
  int iSpeedLast = 1;
  LevelStates levelState = LevelStates::Game;

  Pooler* poolerBulletIce = nullptr;
  Pooler* poolerRocket = nullptr;
  Pooler* poolerPlasma = nullptr;
  Pooler* poolerFlame = nullptr;
  Pooler* poolerGroundBomb = nullptr;
  // The acid spray, a pool of its own beside the flame's (its art differs).
  Pooler* poolerAcid = nullptr;
  engine::UiText* txCoin = nullptr;
  engine::UiText* txExp = nullptr;
  engine::UiText* txLife = nullptr;
  engine::UiImage* imgPauseUnsel = nullptr;
  engine::UiImage* imgPauseSel = nullptr;
  engine::UiImage* imgPlayUnsel = nullptr;
  engine::UiImage* imgPlaySel = nullptr;
  engine::UiImage* imgPlayForwardUnsel = nullptr;
  engine::UiImage* imgPlayForwardSel = nullptr;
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
  std::vector<Enemy*> listEnemyInGame;
  std::vector<Turret*> listTurretInGame;
  Pooler* poolerEnemy = nullptr;
  Pooler* poolerEnemyAir = nullptr;
  engine::UiText* txWaveNo = nullptr;
  Enemy* enemyMainTarget = nullptr;
  Pooler* poolerWayArrow = nullptr;
  engine::UiText* txWaveSec = nullptr;
  std::vector<const engine::Sprite*> listSpriteTurretDamage;
  engine::UiImage* imgBtnSound = nullptr;
  const engine::Sprite* spSoundOn = nullptr;
  const engine::Sprite* spSoundOff = nullptr;
  bool bUpgradeWarningShown = true;

  // Run statistics for the headless summary and the balance reports: enemies killed, and enemies
  // that reached the end of their way (whether or not that still cost a life).
  int iEnemyKilledCount = 0;
  int iEnemyExitedCount = 0;
  // Damage dealt per turret type (indexed by TurUpgMngr::TurretTypes): the health enemies lost to
  // it, counted where the health is lost (Enemy::Damage) — hits, projectiles on impact, sprays'
  // burn and acid over time — and never beyond an enemy's remaining health.
  std::array<float, 11> listDamageDealt{};

  // Registries (enemies and turrets call these from their own start and removal).
  void OnEnemySpawn(Enemy* enemy);
  void OnEnemyHide(Enemy* enemy);
  void OnTurretSpawn(Turret* turret);
  void OnTurretHide(Turret* turret);

  void LevelEnd();
  void ChangeLevelState(LevelStates levelStateNew);

  // Economy.
  void AddCoin(int iCoinAdd);
  void SetCoin(int iNewCoin);
  void AddExp(int iExpAdd);
  void SetExp(int iNewExp);
  void LifeLose(int iLifeLose);

  // Display.
  void UpdateCoinText();
  void UpdateExpText();
  void UpdateLifeText();
  void UpdatePlayButtons();
  void UpdateSoundImages();

  // Depth rule: z = 0.1 y − 0.0001 x, so lower objects, and at equal height those further right,
  // are drawn in front. GetFixedPosXYZ first snaps x and y to the centre of their unit cell.
  static engine::Vec3 GetFixedPosZ(engine::Vec3 v);
  static engine::Vec3 GetFixedPosXYZ(engine::Vec3 v);

  void GoogleInterstitialClose(int iTag) override;

  // Buttons of the level scene.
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
