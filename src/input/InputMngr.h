#pragma once
// InputMngr: the player's finger on the battlefield and the bottom weapon bar (static `ins`).
//
// So far only the face the level controller calls; the input comes with the in-level input
// subsystem. Until then no scene creates one, `ins` stays null and callers skip it.

#include "platform/core/Component.h"

class InputMngr : public engine::Component {
 public:
  static inline InputMngr* ins = nullptr;

  void StartGame() {}
  void HideAll() {}
  void UpdateMenuButtons() {}
};
