#pragma once
// HoverTurret: the ghost that follows the finger while the player drags a turret or a ground mine
// out of the weapon bar — the picture one parcel above the finger, a row guide and a column guide
// through that parcel and the range circle, all green over a parcel where the drop is allowed and
// red elsewhere. At the lift it buys the turret (through HoverMenuMngr.BuyNewTurret), lays the mine
// (paid in experience) or simply vanishes.
//
// One per level scene, on its own world object; InputMngr.hoverTurret refers to it and is its
// only caller. The scene builder gives it its sprites. Hidden at level start and whenever the level
// leaves play (InputMngr.HideAll). The snapped point is always a parcel centre on a grid of even
// size; parcels outside the grid are never allowed, so no drop indexes outside it.

#include <vector>

#include "combat/TurUpgMngr.h"
#include "input/InputMngr.h"
#include "platform/core/Component.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

class Parcel;

class HoverTurret : public engine::Component {
 public:
  using TurretTypes = TurUpgMngr::TurretTypes;
  using HoverItemTypes = InputMngr::HoverItemTypes;

  // ---- Scene data --------------------------------------------------------------------------------
  engine::SpriteRenderer* spriteRenderer = nullptr;
  std::vector<const engine::Sprite*> listSpriteTurret;
  const engine::Sprite* spriteGroundBomb = nullptr;
  engine::SpriteRenderer* srRow = nullptr;
  engine::SpriteRenderer* srCol = nullptr;
  engine::SpriteRenderer* srTurRadius = nullptr;
  const engine::Sprite* spriteRedBg = nullptr;
  const engine::Sprite* spriteGreenBg = nullptr;
  const engine::Sprite* spriteRedRadius = nullptr;
  const engine::Sprite* spriteGreenRadius = nullptr;

  // ---- State -------------------------------------------------------------------------------------
  TurretTypes turretType = TurretTypes::None;
  HoverItemTypes hoverItemType = HoverItemTypes::None;
  // The last UpdatePos: the previewed parcel and whether the drop is allowed there.
  int iParcelX = -1, iParcelY = -1;
  bool bAllowed = false;

  void StartGame(TurretTypes turretTypeNew);
  void StartGameForGroundBomb();
  void UpdatePos(float fWorldX, float fWorldY, bool bTouchEnd);
  void DisableAll();

  // The snap: the parcel centre shown for a finger at (x, y).
  static float SnapX(float fWorldX);
  static float SnapY(float fWorldY);

 private:
  void ShowParts(bool bShow);
};
