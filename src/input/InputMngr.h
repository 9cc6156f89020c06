#pragma once
// InputMngr: the player's finger (or the left mouse button) on the battlefield and the bottom
// weapon bar (static `ins`, one per level scene).
//
// Each frame it turns the first touch into a small touch state in world units (HoverTouch) and
// routes the moment a touch begins: on an enabled bar button it starts a turret or mine drag (the
// preview, HoverTurret, follows the finger until the lift drops it), fires the bomb, releases the
// slowing gas or steps the main target; anywhere else it is a battlefield tap — a turret opens its
// upgrade menu, a way parcel marks the enemy under the finger, anything else closes the open menu.
// It owns the prices and cool-downs of the three experience weapons and keeps the bar's buttons lit
// or dimmed (half opacity) by coins, experience, cool-downs and unlocks.
//
// Touch screens and the mouse both work whatever the platform: a frame with fingers down follows
// the first finger, any other frame the mouse. Nothing is followed while the level is not in play
// or a help page is open (the cool-downs stop then too). On a desktop the keyboard serves as well:
// the number keys pick the bar's turret buttons in order (the preview then follows the mouse and
// the next click drops it), U and S upgrade and sell the turret of the open menu, Space pauses, F
// toggles fast-forward, and Escape (Android's back key) closes the topmost panel or menu — with
// none open it opens the pause menu. Nothing here quits the game.
//
// The level calls StartGame once the scene has started, HideAll on every state change away from
// play and UpdateMenuButtons whenever the shown coins or experience change. The scene builder fills
// the bar's items and sprites before the scene starts. Nothing here allocates once the level runs.

#include <array>
#include <vector>

#include "combat/TurUpgMngr.h"
#include "platform/core/Component.h"

namespace engine {
class GameObject;
class Sprite;
class SpriteRenderer;
class UiText;
}  // namespace engine

class HoverTurret;

class InputMngr : public engine::Component {
 public:
  using TurretTypes = TurUpgMngr::TurretTypes;

  enum class HoverTouchStates { None = 0, Began = 1, Move = 2, End = 3 };
  enum class HoverItemTypes {
    None = 0,
    Turret = 1,
    TargetPrev = 2,
    TargetSet = 3,
    TargetNext = 4,
    GroundBomb = 5,
    GasSlow = 6,
    GasAcid = 7,  // kept for its number; nothing enables such an item
    Bomb = 8,
  };

  // The one followed touch, in screen pixels and in world units.
  struct HoverTouch {
    HoverTouchStates state = HoverTouchStates::None;
    float fTouchX = 0.0f, fTouchY = 0.0f;
    float fWorldX = 0.0f, fWorldY = 0.0f;
  };

  // One button of the bar. Its picture's world position is the centre of its hit square (1.1
  // units across); the picture's alpha shows whether it is enabled.
  struct HoverItem {
    HoverItemTypes type = HoverItemTypes::Turret;
    TurretTypes turretType = TurretTypes::None;
    engine::SpriteRenderer* spriteRendererButton = nullptr;
    bool bBtnEnabled = false;
    // The turret's coin price under its picture (turret buttons; optional).
    engine::UiText* txPrice = nullptr;
  };

  static inline InputMngr* ins = nullptr;

  // Half the side of a bar button's hit square, world units.
  static constexpr float fItemHalfSize = 0.55f;
  // How far from a tap an enemy may stand to be picked as the main target, world units.
  static constexpr float fEnemyPickHalfSize = 0.35f;
  static constexpr float fBombDamage = 1000000.0f;

  // ---- Scene data --------------------------------------------------------------------------------
  std::vector<HoverItem> listHoverItems;
  std::array<engine::GameObject*, TurUpgMngr::iTurretCount> listGoTurretLockedImg{};
  std::array<engine::SpriteRenderer*, TurUpgMngr::iTurretCount> listSrDmg0{};
  std::array<engine::SpriteRenderer*, TurUpgMngr::iTurretCount> listSrDmg1{};
  HoverTurret* hoverTurret = nullptr;
  engine::SpriteRenderer* srBombTime = nullptr;
  engine::SpriteRenderer* srGasSlowTime = nullptr;
  engine::SpriteRenderer* srTxGasSlow = nullptr;
  engine::SpriteRenderer* srTxBomb = nullptr;
  engine::SpriteRenderer* srTxGroundBomb = nullptr;
  const engine::Sprite* spriteTx_75 = nullptr;
  const engine::Sprite* spriteTx_150 = nullptr;
  const engine::Sprite* spriteTx_300 = nullptr;
  const engine::Sprite* spriteTx_600 = nullptr;
  const engine::Sprite* spriteTx_1200 = nullptr;
  const engine::Sprite* spriteTx_2400 = nullptr;
  const engine::Sprite* spriteTx_4800 = nullptr;
  const engine::Sprite* spriteTx_9600 = nullptr;

  // ---- State -------------------------------------------------------------------------------------
  // Read touches only (a phone); false also follows the mouse while no finger is down.
  bool bTouchScreen = false;
  HoverItem* hoverCurrent = nullptr;
  // The bar region: world y at or below fBottomMenuTopY, or world x at or left of fBottomMenuRightX.
  float fBottomMenuTopY = -3.0f;
  float fBottomMenuRightX = -4.3f;
  float fSlowEffectTime = 5.0f;
  HoverTouch hoverTouch;
  float fBombUseRem = 0.0f, fBombUseTotal = 30.0f;
  float fGasSlowUseRem = 0.0f, fGasSlowUseTotal = 10.0f;
  int iGasSlowExp = 75;
  int iBombExp = 300;
  int iGasMaxExp = 9600;
  int iGroundBombExp = 75;

  // ---- Operations --------------------------------------------------------------------------------
  void StartGame();
  void HideAll();
  void UpdateMenuButtons();
  void BtnBombClick();
  void BtnGasSlowClick();
  const engine::Sprite* GetTxSprite(int i) const;
  void UpdateGasTx();

  // Experience weapons: affordable from the level's fresh experience plus the slot's stored one.
  static bool IsExpAffordable(int iPrice);
  // Pays from the level's experience first, the rest from the stored experience (saved at once).
  static void PayExp(int iPrice);
  // The mine's price for a reward of iExpAdReward: 75 doubled while below a fifth of it, at most 9600.
  static int GroundBombPrice(int iExpAdReward);

  // The frame step's parts (public for tests and tools).
  void UpdateHoverTouch();
  void CheckMovement();
  bool CheckBottomClick();
  void CheckGameClick();

  // A turret drag picked with the keyboard is running (the preview follows the mouse).
  bool IsKeyDrag() const { return bKeyDrag_; }

 protected:
  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  void UpdateCoolDown(float& fRem, float fTotal, engine::SpriteRenderer* srBar);
  // Keys that work in every level state (Escape); true when the key was used.
  bool HandleBack();
  void HandleKeys();
  void StartKeyDrag(HoverItem& item);
  void CancelDrag();
  bool IsDragItem(const HoverItem* item) const;

  bool bFollowedTouch_ = false;  // last frame's state came from a finger
  bool bKeyDrag_ = false;
  bool bStarted_ = false;
  int iCoinSeen_ = -1;  // the coins to spend when the buttons were last lit
  int iExpSeen_ = -1;
  int iStoredExpSeen_ = -1;
};
