/*
 * Fills and toggles the turret info panel and swaps it with the level's top menu. ShowMenu looks
 * up the text through InfText, writes text and picture, then hides the top menu and opens the
 * panel; HideMenu reverses the swap. The objects and the level are checked for null, so a scene
 * may leave some out.
 */
#include "input/TurretPreInfMngr.h"

#include "level/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiText.h"

void TurretPreInfMngr::awake() { ins = this; }

void TurretPreInfMngr::onDestroy() {
  // Another instance may have registered itself before this one is destroyed; the test keeps its
  // pointer from being cleared.
  if (ins == this) ins = nullptr;
}

// Returns string literals, so the pointer is never null and ShowMenu can read its first character
// without a check.
const char* TurretPreInfMngr::InfText(TurretTypes turretType) {
  switch (turretType) {
    case TurretTypes::Gun: return "Damage Type : Physical\nEffective on : Fire, Lightning and Poison Resistance";
    case TurretTypes::Mach: return "Damage Type : Fire\nEffective on : Physical, Lightning and Poison Resistance";
    case TurretTypes::Gaus: return "Damage Type : Lightning\nEffective on : Physical ,Fire and Poison Resistance";
    case TurretTypes::Laser: return "Damage Type : Poison\nEffective on : Physical, Fire and Lightning Resistance";
    case TurretTypes::Slow: return "NO DAMAGE \n Slows down enemies";
    case TurretTypes::Canon:
    case TurretTypes::Flame: return "Damage Type : Physical and Fire\nEffective on : Lightning and Poison Resistance";
    case TurretTypes::Plasma:
    case TurretTypes::Acid: return "Damage Type : Lightning and Poison\nEffective on : Physical and Fire Resistance";
    case TurretTypes::Rocket: return "Damage Type : Physical and Lightning\nEffective on : Fire and Poison Resistance";
    case TurretTypes::Tesla: return "Damage Type : Fire and Poison\nEffective on : Physical and Lightning Resistance";
    default: return "";
  }
}

void TurretPreInfMngr::ShowMenu(TurretTypes turretType) {
  const char* sText = InfText(turretType);
  if (!*sText) {
    engine::Log::write("TurretPreInfMngr : ShowMen : missing turret type " + std::to_string(static_cast<int>(turretType)));
  } else {
    const auto t = static_cast<std::size_t>(turretType);
    // The list is indexed by the enum's number, so its order must follow TurretTypes. A type
    // beyond its end leaves the previous picture in place.
    if (imgTurret && t < listTurretSprite.size()) imgTurret->setSprite(listTurretSprite[t]);
  }
  if (txInf) txInf->setText(sText);
  if (Level::ins && Level::ins->goMenuGame) Level::ins->goMenuGame->setActive(false);
  if (goTurretPreInf) goTurretPreInf->setActive(true);
}

// Depends on levelState at the moment of the call, so a caller leaving play must change the state
// first, or the top menu reappears.
void TurretPreInfMngr::HideMenu() {
  // Only while the level is in play does the top menu come back; the menu states hide it themselves.
  if (Level::ins && Level::ins->goMenuGame && Level::ins->levelState == Level::LevelStates::Game) {
    Level::ins->goMenuGame->setActive(true);
  }
  if (goTurretPreInf) goTurretPreInf->setActive(false);
}
