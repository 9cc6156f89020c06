/*
 * Shows what a drag from the bar would do and carries it out at the drop. A drag starts with
 * StartGame or StartGameForGroundBomb, which set the kind of item and its looks; UpdatePos then
 * follows the pointer, finds the parcel at the snapped point and refreshes bAllowed. When told
 * that the touch has ended, the same call buys the turret or lays the mine if the rules permit,
 * and hides the ghost.
 */
#include "input/HoverTurret.h"

#include <cmath>

#include "battlefield/Parcel.h"
#include "battlefield/ParcelRow.h"
#include "combat/GroundBomb.h"
#include "input/HoverMenuMngr.h"
#include "input/TurretPreInfMngr.h"
#include "level/Level.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

// Picks the closest centre that is not to the right of the finger: 2.7 gives 2.5, while 2.3 gives
// 1.5.
float HoverTurret::SnapX(float fWorldX) { return std::floor(fWorldX - 0.5f) + 0.5f; }
// Takes the centre of the finger's own row plus one, so 2.3 gives 3.5 and the ghost is not covered
// by the finger.
float HoverTurret::SnapY(float fWorldY) { return std::floor(fWorldY) + 1.5f; }

void HoverTurret::ShowParts(bool bShow) {
  if (spriteRenderer) spriteRenderer->gameObject()->setActive(bShow);
  if (srRow) srRow->gameObject()->setActive(bShow);
  if (srCol) srCol->gameObject()->setActive(bShow);
  if (srTurRadius) srTurRadius->gameObject()->setActive(bShow);
}

void HoverTurret::StartGame(TurretTypes turretTypeNew) {
  if (TurretPreInfMngr::ins) TurretPreInfMngr::ins->ShowMenu(turretTypeNew);
  ShowParts(true);
  turretType = turretTypeNew;
  hoverItemType = HoverItemTypes::Turret;
  const auto t = static_cast<std::size_t>(turretTypeNew);
  // A type without a picture in the list leaves the previous sprite in place.
  if (spriteRenderer && t < listSpriteTurret.size()) spriteRenderer->setSprite(listSpriteTurret[t]);
  const float r = TurUpgMngr::ins ? TurUpgMngr::ins->GetRadius(turretTypeNew, 0) : 1.0f;
  // The scale is a diameter, hence twice the radius of a level 0 turret.
  if (srTurRadius) srTurRadius->transform().setLocalScale(engine::Vec2{2.0f * r, 2.0f * r});
}

void HoverTurret::StartGameForGroundBomb() {
  ShowParts(true);
  turretType = TurretTypes::None;
  hoverItemType = HoverItemTypes::GroundBomb;
  if (spriteRenderer) spriteRenderer->setSprite(spriteGroundBomb);
  const float d = 2.0f * GroundBomb::fRadius;
  if (srTurRadius) srTurRadius->transform().setLocalScale(engine::Vec2{d, d});
}

void HoverTurret::DisableAll() {
  if (TurretPreInfMngr::ins) TurretPreInfMngr::ins->HideMenu();
  ShowParts(false);
}

void HoverTurret::UpdatePos(float fWorldX, float fWorldY, bool bTouchEnd) {
  const float X = SnapX(fWorldX);
  const float Y = SnapY(fWorldY);
  auto moveTo = [](engine::SpriteRenderer* sr, float x, float y) {
    if (!sr) return;
    // Only x and y follow the pointer; each part keeps its own depth.
    const engine::Vec3 p = sr->transform().position();
    sr->transform().setPosition(engine::Vec3{x, y, p.z});
  };
  if (spriteRenderer) moveTo(spriteRenderer, X, Y);
  moveTo(srTurRadius, X, Y);
  moveTo(srRow, 0.0f, Y);
  moveTo(srCol, X, 0.0f);

  Parcel* parcel = nullptr;
  iParcelX = iParcelY = -1;
  if (ParcelMngr::ins && !ParcelMngr::ins->listParcelRow.empty()) {
    ParcelMngr& pm = *ParcelMngr::ins;
    const int rows = static_cast<int>(pm.listParcelRow.size());
    // The first row's length stands for all rows, so the grid must be rectangular.
    const int cols = static_cast<int>(pm.listParcelRow[0].listParcel.size());
    // World zero lies in the middle of the grid: with 10 rows, a Y of 3.5 gives 3 + 5 = row 8.
    const int r = static_cast<int>(std::floor(Y)) + rows / 2;
    const int c = static_cast<int>(std::floor(X)) + cols / 2;
    if (r >= 0 && r <= rows - 1 && c >= 0 && c <= cols - 1) {
      parcel = &pm.listParcelRow[static_cast<std::size_t>(r)].listParcel[static_cast<std::size_t>(c)];
      iParcelX = c;
      iParcelY = r;
    }
  }
  if (hoverItemType == HoverItemTypes::Turret) {
    // A turret needs an empty parcel, a mine a way parcel that has none yet; outside the grid
    // parcel is null and both are refused.
    bAllowed = parcel && parcel->state == ParcelMngr::ParcelStates::Empty;
  } else if (hoverItemType == HoverItemTypes::GroundBomb) {
    bAllowed = parcel && parcel->state == ParcelMngr::ParcelStates::Way && !parcel->bHasGroundBomb;
  } else {
    bAllowed = false;
    return;
  }
  if (srRow) srRow->setSprite(bAllowed ? spriteGreenBg : spriteRedBg);
  if (srCol) srCol->setSprite(bAllowed ? spriteGreenBg : spriteRedBg);
  if (srTurRadius) srTurRadius->setSprite(bAllowed ? spriteGreenRadius : spriteRedRadius);
  if (!bTouchEnd) return;

  if (!bAllowed) {
    DisableAll();
  } else if (hoverItemType == HoverItemTypes::Turret) {
    // Coins spent elsewhere since the drag began (a key-picked turret, a sale's menu) are checked
    // again at the drop: a turret the coins no longer cover is not bought.
    const bool bAffordable = Level::ins && TurUpgMngr::ins &&
                             Level::ins->CoinsToSpend() >= TurUpgMngr::ins->GetBuyPrice(turretType, 0);
    if (bAffordable && HoverMenuMngr::ins) HoverMenuMngr::ins->BuyNewTurret(turretType, iParcelX, iParcelY);
    DisableAll();
  } else {
    const int iPrice = InputMngr::ins ? InputMngr::ins->iGroundBombExp : 75;
    // Asked again at the drop, because experience may have been spent during the drag and PayExp
    // does not check.
    if (InputMngr::IsExpAffordable(iPrice)) {
      parcel->SetGroundBomb();
      DisableAll();
      InputMngr::PayExp(iPrice);
      if (InputMngr::ins) InputMngr::ins->UpdateMenuButtons();
    } else {
      DisableAll();
    }
  }
}
