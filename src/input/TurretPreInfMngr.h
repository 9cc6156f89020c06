#pragma once
// TurretPreInfMngr: the turret info panel of a level (static `ins`).
//
// So far only the face the level controller calls; the panel comes with the in-level input
// subsystem. Until then no scene creates one, `ins` stays null and callers skip it.

#include "platform/core/Component.h"

class TurretPreInfMngr : public engine::Component {
 public:
  static inline TurretPreInfMngr* ins = nullptr;

  void HideMenu() {}
};
