#pragma once
// MenuUpgMngr: the permanent-upgrade screen shown before every level but the first (static `ins`).
//
// The player picks a turret type on the selector and spends the slot's stored experience
// (`US.iExp`) on its permanent upgrades, one level at a time, in six rows: damage in each of the
// four damage types (rows 0..3, numbered by `TurUpgMngr::DamageTypes`), radius (`RADIUS_NO`) and
// effect time (`EFFECT_TIME_NO`). The levels live in the save data and reach the turrets through
// the balance formulas of `TurUpgMngr`, so what is bought here shows in the level that follows.
// Every purchase is saved at once. When the screen opens, the turret with the cheapest upgrade is
// selected. A video button offers a rewarded video for `US.iExpAdReward` experience while the
// video manager has one to offer; the play button starts the level.
//
// One per level scene, owned by the scene; the scene builder creates the selector, the rows and
// the labels and fills the fields below (any of them may be missing: that part is then skipped).
// Called by the level controller (`UpdateScr(true)` when it enters `UpgMenu`), by the screen's
// buttons and by the rewarded-video flow (`UserRewarded`). Game thread only.
//
// A row can be bought only while its button is interactable: the turret is unlocked, has that
// upgrade, its damage type is available and the experience is enough — the row then reads
// "Upgrade". (A locked turret's rows lie under one cover; one of them may read "Upgrade" there but
// is not interactable.) A row that cannot be bought still shows its cost.

#include <array>
#include <string>

#include "combat/TurUpgMngr.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {
class GameObject;
class Sprite;
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

class MenuUpgMngr : public engine::Component {
 public:
  static inline MenuUpgMngr* ins = nullptr;

  static constexpr int RADIUS_NO = 4;
  static constexpr int EFFECT_TIME_NO = 5;
  static constexpr int iRowCount = 6;

  // What one row shows for one turret type, as the redraw works it out.
  struct RowState {
    int iCost = 0;            // experience of the next level; shown even when it cannot be bought
    std::string sLabel;       // "Upgrade", "Need more Exp.", "Not Available", "Unlock At L.N"
    std::string sLevel;       // level shown: bought levels + 1, "0" for an upgrade the turret lacks
    bool bBuyable = false;    // the button is interactable
    bool bCover = false;      // the black cover lies over the row
  };

  // ---- scene data ----
  std::array<engine::UiImage*, TurUpgMngr::iTurretCount> listImgTurret{};  // selector pictures
  engine::UiText* txUserExp = nullptr;
  engine::UiText* txExpReward = nullptr;
  engine::UiButton* btnReelAds = nullptr;
  std::array<engine::UiText*, iRowCount> listTextButton{};
  std::array<engine::UiButton*, iRowCount> listUpgButton{};
  std::array<engine::UiImage*, iRowCount> listUpgImage{};
  std::array<engine::GameObject*, iRowCount> listBlack{};
  std::array<engine::UiText*, iRowCount> listUpgCost{};
  std::array<engine::UiText*, iRowCount> listUpgLevel{};
  std::array<engine::GameObject*, iRowCount> listCurLevelBg{};  // pops when its row is bought
  engine::GameObject* goBlackTurretLocked = nullptr;
  engine::UiText* txTurretLocked = nullptr;
  std::array<engine::GameObject*, TurUpgMngr::iTurretCount> listGoTurretLockedImg{};
  std::array<engine::GameObject*, TurUpgMngr::iTurretCount> listGoTurretSel{};  // frame of the selected one
  // The two damage sockets of each selector picture and the badges they show, by damage type.
  std::array<std::array<engine::UiImage*, 2>, TurUpgMngr::iTurretCount> listImgTurretDamage{};
  std::array<const engine::Sprite*, TurUpgMngr::iDamageTypeCount> listSpriteDamage{};
  engine::UiText* txTurretName = nullptr;  // the selected turret's name over its rows
  std::array<std::string, TurUpgMngr::iTurretCount> listTurretName{};

  // ---- state ----
  TurUpgMngr::TurretTypes typeSel = TurUpgMngr::TurretTypes::Gun;
  engine::Color colorUnselected{0.63f, 0.63f, 0.63f, 0.5f};
  engine::Color colorDisabled{1.0f, 1.0f, 1.0f, 0.5f};
  float fUpgAnimScaleTimeRem = 0.0f;
  float fUpgAnimScaleTimeTotal = 0.9f;
  float fUpgAnimScaleStart = 1.6f;
  int iUpgAnimTypeNo = -1;  // row whose background pops; any negative value: none

  // Redraws the screen; with true also selects the turret with the cheapest upgrade.
  void UpdateScr(bool bIndicateMinExp);
  // Selector picture of turret type iTurretType.
  void BtnTurrectClick(int iTurretType);
  // Row button: buys one level of row iDamageTypeNo (0..3 damage, RADIUS_NO, EFFECT_TIME_NO) of the
  // selected turret when it can be bought, and saves.
  void BtnUpgUpgradeClick(int iDamageTypeNo);
  void BtnUpgPlayClick();
  void BtnShowReelAdsClick();
  // The rewarded video paid out (US.iExp holds the reward already).
  void UserRewarded();

  // What row iRowNo shows for turret iTurretType with the slot's current upgrades and experience.
  RowState GetRowState(int iTurretType, int iRowNo) const;
  // The turret type with the cheapest upgrade among the unlocked ones, ties to the lower type;
  // iFallback when no upgrade has a cost (affordability does not count).
  int GetCheapestTurret(int iFallback) const;

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void SetRowBgScale(int iRowNo, float fScale);
  void ResetRowBgScales();
};
