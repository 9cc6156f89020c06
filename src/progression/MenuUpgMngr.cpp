/*
 * Shows and sells the permanent upgrades of one selected turret. GetRowState() works out a row's
 * cost, label and whether it can be bought from the balance tables and the save data; UpdateScr()
 * draws from it and BtnUpgUpgradeClick() buys by it, so both follow the same rules. A purchase
 * changes the save data, saves, then redraws. The pop of a bought row is shared state:
 * iUpgAnimTypeNo names the row, UpdateScr() enlarges its background and update() shrinks it back.
 */
#include "progression/MenuUpgMngr.h"

#include <algorithm>

#include "ads/ReelAdsMngr.h"
#include "analytics/ZarnoAnalytics.h"
#include "level/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/UiButton.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiText.h"
#include "progression/US.h"

namespace {

using TT = TurUpgMngr::TurretTypes;

constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// Above every real cost: the search for the cheapest upgrade starts here.
constexpr int kCheapestBound = 2000000;

const char* const kLabelUpgrade = "Upgrade";
const char* const kLabelNeedExp = "Need more Exp.";
const char* const kLabelNotAvailable = "Not Available";

void SetText(engine::UiText* tx, const std::string& s) {
  if (tx) tx->setText(s);
}

void Show(engine::GameObject* go, bool bShow) {
  if (go) go->setActive(bShow);
}

std::size_t Index(int i) { return static_cast<std::size_t>(i); }

}  // namespace

void MenuUpgMngr::awake() {
  ins = this;
  // Any negative number means that no row pops. The different negative values set in this class
  // are treated alike by update() and UpdateScr().
  iUpgAnimTypeNo = -2;
}

void MenuUpgMngr::start() {
  ResetRowBgScales();
  // Each selector picture shows the damage types its turret is upgraded in, one per socket.
  const TurUpgMngr* tum = TurUpgMngr::ins;
  for (int t = 0; t < TurUpgMngr::iTurretCount; ++t) {
    auto& sockets = listImgTurretDamage[Index(t)];
    std::size_t iSocket = 0;
    for (int d = 0; tum && d < TurUpgMngr::iDamageTypeCount && iSocket < sockets.size(); ++d) {
      if (!tum->IsTurretHasDamageType(t, d) || !sockets[iSocket]) continue;
      sockets[iSocket]->setSprite(listSpriteDamage[Index(d)]);
      sockets[iSocket]->gameObject()->setActive(true);
      ++iSocket;
    }
    // Sockets left over are hidden. Without balance tables the loop above does not run, so all of
    // them end up here.
    for (; iSocket < sockets.size(); ++iSocket) {
      if (sockets[iSocket]) sockets[iSocket]->gameObject()->setActive(false);
    }
  }
}

void MenuUpgMngr::onDestroy() {
  if (ins == this) ins = nullptr;
}

// ---- what the rows show ---------------------------------------------------------------------

MenuUpgMngr::RowState MenuUpgMngr::GetRowState(int iTurretType, int iRowNo) const {
  // Changes nothing on the screen or in the save data, so it may be called for any turret at any
  // time. Fields not set below keep their defaults: no cover and not buyable.
  RowState row;
  const TurUpgMngr* tum = TurUpgMngr::ins;
  const US* us = US::ins;
  // A missing table or an index out of range gives a covered row that cannot be bought, before any
  // array is indexed.
  if (!tum || !us || iTurretType < 0 || iTurretType >= TurUpgMngr::iTurretCount || iRowNo < 0 ||
      iRowNo >= iRowCount) {
    row.sLabel = kLabelNotAvailable;
    row.sLevel = "0";
    row.bCover = true;
    return row;
  }
  const std::size_t t = Index(iTurretType);
  const bool bUnlocked = tum->IsTurretUnlocked(iTurretType);
  // The one place that can make a row buyable. A branch that does not call it leaves bBuyable
  // false, whatever the experience. Having exactly the cost is enough.
  auto priced = [&](int iCost) {
    row.bBuyable = us->iExp >= iCost;
    row.sLabel = row.bBuyable ? kLabelUpgrade : kLabelNeedExp;
  };

  if (iRowNo < TurUpgMngr::iDamageTypeCount) {
    const int iLevel = us->iTurretLevelUpg[t][Index(iRowNo)];
    // Taken before the availability checks, so that a row still waiting for its unlock level shows
    // its cost too.
    row.iCost = tum->GetUpgradeDamageExp(iTurretType, iRowNo, iLevel);
    if (tum->IsTurretHasDamageType(iTurretType, iRowNo)) {
      if (tum->IsDamageTypeAvailable(iRowNo)) {
        priced(row.iCost);
      } else {
        // Level indexes start at 0 and the player counts from 1: unlock index 9 reads "Unlock At
        // L.10".
        row.sLabel = "Unlock At L." + std::to_string(tum->GetDamageUnlockLevel(iRowNo) + 1);
      }
      row.sLevel = std::to_string(iLevel + 1);
    } else {
      row.sLabel = kLabelNotAvailable;
      row.sLevel = "0";
      row.bCover = true;
    }
  } else if (iRowNo == RADIUS_NO) {
    const int iLevel = us->iTurretRadiusUpg[t];
    row.iCost = tum->GetUpgradeRadiusExp(iTurretType, iLevel);
    const bool bHasRadius = tum->IsRadiusUpgrageAvailable(iTurretType);
    if (bHasRadius && bUnlocked) {
      priced(row.iCost);
    } else {
      row.sLabel = kLabelNotAvailable;
    }
    // This cover stands for an upgrade the turret lacks. A turret that has it but is still locked
    // gets its cover at the end of the method.
    row.bCover = !bHasRadius;
    row.sLevel = bHasRadius ? std::to_string(iLevel + 1) : "0";
  } else {
    const int iLevel = us->iTurretTimeUpg[t];
    row.iCost = tum->GetUpgradeEffectTimeExp(iTurretType, iLevel);
    const bool bHasTime = tum->IsEffectTimeUpgrageAvailable(iTurretType);
    if (bHasTime && bUnlocked) {
      priced(row.iCost);
    } else {
      row.sLabel = kLabelNotAvailable;
    }
    row.bCover = !bHasTime;
    row.sLevel = bHasTime ? std::to_string(iLevel + 1) : "0";
  }

  // A locked turret's panel lies under one cover; its rows are covered and cannot be bought, even
  // a damage row whose type is available already.
  if (!bUnlocked) {
    row.bBuyable = false;
    row.bCover = true;
  }
  return row;
}

// Goes through the unlocked turrets in rising order and replaces the best only on a strictly lower
// cost. Costs of 300 for turret 0 and 120 for both turrets 2 and 3 select turret 2. Costs of zero
// or less are passed over, as are those from kCheapestBound up.
int MenuUpgMngr::GetCheapestTurret(int iFallback) const {
  const TurUpgMngr* tum = TurUpgMngr::ins;
  const US* us = US::ins;
  if (!tum || !us) return iFallback;
  int iBest = kCheapestBound;
  int iTurret = iFallback;
  auto consider = [&](int t, int iCost) {
    if (iCost > 0 && iCost < iBest) {
      iBest = iCost;
      iTurret = t;
    }
  };
  for (int t = 0; t < TurUpgMngr::iTurretCount; ++t) {
    if (!tum->IsTurretUnlocked(t)) continue;
    const std::size_t ti = Index(t);
    for (int d = 0; d < TurUpgMngr::iDamageTypeCount; ++d) {
      // Whether the turret has this damage type is not asked here; a type it lacks is left out
      // only through a cost of zero or less.
      if (tum->IsDamageTypeAvailable(d)) consider(t, tum->GetUpgradeDamageExp(t, d, us->iTurretLevelUpg[ti][Index(d)]));
    }
    if (tum->IsRadiusUpgrageAvailable(t)) consider(t, tum->GetUpgradeRadiusExp(t, us->iTurretRadiusUpg[ti]));
    if (tum->IsEffectTimeUpgrageAvailable(t)) consider(t, tum->GetUpgradeEffectTimeExp(t, us->iTurretTimeUpg[ti]));
  }
  return iTurret;
}

// ---- redraw ---------------------------------------------------------------------------------

void MenuUpgMngr::UpdateScr(bool bIndicateMinExp) {
  US* us = US::ins;
  const TurUpgMngr* tum = TurUpgMngr::ins;
  if (!us || !tum) {
    engine::Log::write("MenuUpgMngr->UpdateScr : no save data or balance tables in the scene");
    return;
  }
  if (us->bYoda) {
    engine::Log::write("----Yoda----");
    // Set before the rows are worked out, so labels and buttons match the new amount. It is not
    // saved here.
    us->iExp = engine::Random::range(2000, 5000);
  }

  if (btnReelAds) {
    btnReelAds->gameObject()->setActive(ReelAdsMngr::ins && ReelAdsMngr::ins->fTimeToNextAds <= 0.0f);
  }

  if (bIndicateMinExp) {
    // Opening the screen ends a pop still under way. The scales must be reset along with the
    // number, because update() leaves the backgrounds alone once it is negative.
    ResetRowBgScales();
    iUpgAnimTypeNo = -4;
    typeSel = static_cast<TT>(GetCheapestTurret(static_cast<int>(typeSel)));
  } else if (iUpgAnimTypeNo >= 0) {
    // The purchase relies on this step: it only names the row, and the redraw that follows
    // enlarges the background. Any other redraw during the pop enlarges it again.
    SetRowBgScale(iUpgAnimTypeNo, fUpgAnimScaleStart);
  }

  SetText(txUserExp, std::to_string(us->iExp));
  SetText(txExpReward, std::to_string(us->iExpAdReward));

  const int t = static_cast<int>(typeSel);
  SetText(txTurretName, listTurretName[Index(t)]);
  for (int i = 0; i < TurUpgMngr::iTurretCount; ++i) {
    if (engine::UiImage* img = listImgTurret[Index(i)]) img->setColor(i == t ? kWhite : colorUnselected);
    Show(listGoTurretSel[Index(i)], i == t);
  }

  for (int r = 0; r < iRowCount; ++r) {
    // Worked out afresh for each redraw, since one purchase changes the experience and with it
    // what the other rows can offer.
    const RowState row = GetRowState(t, r);
    const std::size_t ri = Index(r);
    SetText(listTextButton[ri], row.sLabel);
    SetText(listUpgCost[ri], std::to_string(row.iCost));
    SetText(listUpgLevel[ri], row.sLevel);
    Show(listBlack[ri], row.bCover);
    if (engine::UiImage* img = listUpgImage[ri]) img->setColor(row.bBuyable ? kWhite : colorDisabled);
    if (engine::UiButton* btn = listUpgButton[ri]) btn->setInteractable(row.bBuyable);
  }

  const bool bUnlocked = tum->IsTurretUnlocked(t);
  Show(goBlackTurretLocked, !bUnlocked);
  if (txTurretLocked) {
    txTurretLocked->gameObject()->setActive(!bUnlocked);
    if (!bUnlocked) txTurretLocked->setText("Will be unlocked at level " + std::to_string(tum->GetTurretUnlockLevel(t) + 1));
  }
  for (int i = 0; i < TurUpgMngr::iTurretCount; ++i) Show(listGoTurretLockedImg[Index(i)], !tum->IsTurretUnlocked(i));
}

// ---- buttons --------------------------------------------------------------------------------

void MenuUpgMngr::BtnTurrectClick(int iTurretType) {
  if (iTurretType < 0 || iTurretType >= TurUpgMngr::iTurretCount) {
    engine::Log::write("MenuUpgMngr->BtnTurrectClick : turret type out of range : " + std::to_string(iTurretType));
    return;
  }
  // Must be negative before the redraw; otherwise UpdateScr(false) would enlarge the same row for
  // the newly chosen turret.
  iUpgAnimTypeNo = -5;
  ResetRowBgScales();
  typeSel = static_cast<TT>(iTurretType);
  UpdateScr(false);
}

void MenuUpgMngr::BtnUpgUpgradeClick(int iDamageTypeNo) {
  US* us = US::ins;
  if (!us || iDamageTypeNo < 0 || iDamageTypeNo >= iRowCount) {
    engine::Log::write("MenuUpgMngr->BtnUpgUpgradeClick : row out of range : " + std::to_string(iDamageTypeNo));
    return;
  }
  const int t = static_cast<int>(typeSel);
  const std::size_t ti = Index(t);
  // Only a row that reads "Upgrade" is bought: the buttons of the others are not interactable,
  // and a click that still arrives must not buy an upgrade the turret lacks for nothing.
  const RowState row = GetRowState(t, iDamageTypeNo);
  if (row.bBuyable && us->iExp >= row.iCost) {
    iUpgAnimTypeNo = iDamageTypeNo;
    fUpgAnimScaleTimeRem = fUpgAnimScaleTimeTotal;
    us->iExp -= row.iCost;
    // Rows 4 and 5 have to be sorted out first: the row number is used as a damage index below,
    // and that array has only the four damage types.
    if (iDamageTypeNo == RADIUS_NO) {
      us->iTurretRadiusUpg[ti] += 1;
    } else if (iDamageTypeNo == EFFECT_TIME_NO) {
      us->iTurretTimeUpg[ti] += 1;
    } else {
      us->iTurretLevelUpg[ti][Index(iDamageTypeNo)] += 1;
    }
    us->SaveSettings();
    // The level's experience counter shows the stored experience too.
    if (Level::ins) Level::ins->UpdateExpText();
  }
  // Redraws after a refused click as well, which brings labels and buttons back in line with the
  // stored experience.
  UpdateScr(false);
}

void MenuUpgMngr::BtnUpgPlayClick() {
  if (Level::ins) Level::ins->ChangeLevelState(Level::LevelStates::Game);
}

void MenuUpgMngr::BtnShowReelAdsClick() {
  if (ZarnoAnalytics::ins) {
    ZarnoAnalytics::ins->SendEvent(ZarnoAnalytics::GetMainGroupName(), "BtnShowReelAdsClick", US::ins ? US::ins->iLevel : 0);
  }
  if (ReelAdsMngr::ins) ReelAdsMngr::ins->ShowAds();
}

// Passing true means the selection may move to another turret, the one with the cheapest upgrade.
void MenuUpgMngr::UserRewarded() { UpdateScr(true); }

// ---- the pop of a bought row ----------------------------------------------------------------

void MenuUpgMngr::update() {
  if (iUpgAnimTypeNo < 0) return;
  fUpgAnimScaleTimeRem -= engine::Time::deltaTime();
  // Ends slightly before zero and sets the scale to exactly 1, so no rounding remainder stays on
  // the background.
  if (fUpgAnimScaleTimeRem <= 0.01f) {
    iUpgAnimTypeNo = -3;
    ResetRowBgScales();
    return;
  }
  engine::GameObject* bg = listCurLevelBg[Index(iUpgAnimTypeNo)];
  if (!bg) return;
  // Starts from the scale reached in the last frame and closes the share fT of the gap to 1. With
  // 0.5 s left of 0.9 s, fT is 0.5 / 0.9 = 0.56, so a scale of 1.2 becomes about 1.09.
  const float s = bg->transform().localScale().x;
  const float fT = std::clamp((1.0f - fUpgAnimScaleTimeRem) / fUpgAnimScaleTimeTotal, 0.0f, 1.0f);
  const float fScale = s + (1.0f - s) * fT;
  bg->transform().setLocalScale({fScale, fScale});
}

// Precondition: iRowNo lies in 0..iRowCount - 1, as it indexes the array unchecked.
void MenuUpgMngr::SetRowBgScale(int iRowNo, float fScale) {
  if (engine::GameObject* bg = listCurLevelBg[Index(iRowNo)]) bg->transform().setLocalScale({fScale, fScale});
}

void MenuUpgMngr::ResetRowBgScales() {
  for (int r = 0; r < iRowCount; ++r) SetRowBgScale(r, 1.0f);
}
