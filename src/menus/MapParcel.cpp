/*
 * Splits a parcel's level buttons at the highest level reached, inclusive: with iLevelUserMax 4,
 * level 4 shows and level 5 is locked. Without US only level 0 shows.
 */
#include "menus/MapParcel.h"

#include "menus/MapButton.h"
#include "platform/core/GameObject.h"
#include "progression/US.h"

void MapParcel::StartGame() {
  const int iUserMax = US::ins ? US::ins->iLevelUserMax : 0;
  for (MapButton* button : listMapButtons) {
    const bool bActive = button->mapButtonType == MapButton::MapButtonTypes::Treasure || button->iLevelNo <= iUserMax;
    button->gameObject()->setActive(bActive);
    if (button->goLocked) button->goLocked->setActive(!bActive);
  }
}
