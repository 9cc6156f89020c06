/*
 * Picks a map button's face in start and moves its scale in update while it pulses. The progress
 * held in US decides both, and MapMngr supplies the sprites. SetTreasureCollected changes a chest
 * later, when it is opened during the visit.
 */
#include "menus/MapButton.h"

#include <algorithm>

#include "menus/MapMngr.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "progression/LevelSaveObj.h"
#include "progression/US.h"

void MapButton::awake() {
  spriteButton = gameObject()->getComponent<engine::SpriteRenderer>();
  fScaleAdd = fScaleAddMult;
}

void MapButton::start() {
  fScaleCur = 1.0f;
  transform().setLocalScale({1.0f, 1.0f});
  const US* us = US::ins;
  const MapMngr* map = MapMngr::ins;
  if (mapButtonType == MapButtonTypes::Treasure) {
    bTreasureCollected = us && us->IsTreasureCollected(iLevelNo);
    const engine::Sprite* face = map ? (bTreasureCollected ? map->spTreasureOpen : map->spTreasureClosed) : nullptr;
    if (spriteButton && face) spriteButton->setSprite(face);
    return;
  }
  if (!us || !map || !spriteButton) return;
  const engine::Sprite* face = nullptr;
  // The last level is left out, so it shows its stars even while it is the highest one reached.
  if (iLevelNo == us->iLevelUserMax && iLevelNo < US::iLevelCount - 1) {
    face = map->spLvlBtnEmpty;
  } else {
    // The clamp keeps an odd star count on a valid face: 5 shows three stars.
    switch (std::clamp(us->GetLevelSaveObj(iLevelNo, us->levelDifficulty).iStarCount, 0, 3)) {
      case 0: face = map->spLvlBtnStar0; break;
      case 1: face = map->spLvlBtnStar1; break;
      case 2: face = map->spLvlBtnStar2; break;
      default: face = map->spLvlBtnStar3; break;
    }
  }
  if (face) spriteButton->setSprite(face);
}

void MapButton::SetTreasureCollected() {
  bTreasureCollected = true;
  if (spriteButton && MapMngr::ins && MapMngr::ins->spTreasureOpen) spriteButton->setSprite(MapMngr::ins->spTreasureOpen);
  // update leaves a collected chest alone, so without this reset it would stay frozen at whatever
  // size the pulse had reached.
  fScaleCur = 1.0f;
  transform().setLocalScale({1.0f, 1.0f});
}

void MapButton::update() {
  const US* us = US::ins;
  if (!us) return;
  const bool bPulse = mapButtonType == MapButtonTypes::Level
                          ? iLevelNo == us->iLevelUserMax
                          : us->iLevelUserMax >= iLevelNo && !bTreasureCollected;
  if (!bPulse) return;
  // With fScaleAddMult 1 and fAnimTime 5 the scale moves 0.2 a second, so 1 to 1.1 takes half a
  // second and a full pulse one second. Clamping at each end before turning keeps a long frame
  // from overshooting.
  fScaleCur += fScaleAdd * engine::Time::deltaTime() / fAnimTime;
  if (fScaleAdd > 0.0f && fScaleCur > fScaleMax) {
    fScaleCur = fScaleMax;
    fScaleAdd = -fScaleAddMult;
  } else if (fScaleAdd < 0.0f && fScaleCur < 1.0f) {
    fScaleCur = 1.0f;
    fScaleAdd = fScaleAddMult;
  }
  transform().setLocalScale({fScaleCur, fScaleCur});
}

const char* MapButton::TypeName(MapButtonTypes type) {
  switch (type) {
    case MapButtonTypes::Level: return "Level";
    case MapButtonTypes::Treasure: return "Treasure";
  }
  return "?";
}
