#pragma once
// TurretPreInfMngr: the turret info panel of a level (static `ins`) — which damage types a turret
// deals and against which resistances it is effective, with the turret's picture.
//
// It shows while the player drags a turret out of the bar, while a turret waits for confirmation in
// the build menu and while a turret's settings panel is open, and then takes the place of the
// level's in-game top menu (Level.goMenuGame). The scene builder sets the panel's objects.

#include <string>
#include <vector>

#include "combat/TurUpgMngr.h"
#include "platform/core/Component.h"

namespace engine {
class GameObject;
class Sprite;
class UiImage;
class UiText;
}  // namespace engine

class TurretPreInfMngr : public engine::Component {
 public:
  using TurretTypes = TurUpgMngr::TurretTypes;

  static inline TurretPreInfMngr* ins = nullptr;

  engine::UiImage* imgTurret = nullptr;
  std::vector<const engine::Sprite*> listTurretSprite;
  engine::UiText* txInf = nullptr;
  engine::GameObject* goTurretPreInf = nullptr;

  void ShowMenu(TurretTypes turretType);
  void HideMenu();

  // The panel's text for a type; empty for a type outside the table.
  static const char* InfText(TurretTypes turretType);

 protected:
  void awake() override;
  void onDestroy() override;
};
