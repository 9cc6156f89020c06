#pragma once
// MenuUpgMngr: the content of the permanent-upgrade screen (static `ins`).
//
// So far only the face the level controller calls; the screen's content comes with the upgrade
// screen. Until then no scene creates one, `ins` stays null and callers skip it.

#include "platform/core/Component.h"

class MenuUpgMngr : public engine::Component {
 public:
  static inline MenuUpgMngr* ins = nullptr;

  void UpdateScr(bool /*bPreselect*/) {}
  // A rewarded video has paid out: redraw with the new experience.
  void UserRewarded() {}
};
