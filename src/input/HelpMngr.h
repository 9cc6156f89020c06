#pragma once
// HelpMngr: the help pages of a level (static `ins`).
//
// So far only the face the level controller calls; the pages come with the in-level input
// subsystem. Until then no scene creates one, `ins` stays null and callers skip it.

#include "platform/core/Component.h"

class HelpMngr : public engine::Component {
 public:
  static inline HelpMngr* ins = nullptr;
  int iCurScr = -1;  // the help page shown, -1 for none

  void ShowScr(int /*iScr*/) {}
  void CloseScr() {}
  void HideAll() {}
};
