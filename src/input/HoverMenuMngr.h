#pragma once
// HoverMenuMngr: the build and upgrade hover menus of a level (static `ins`).
//
// So far only the face the level controller calls; the menus come with the in-level input
// subsystem. Until then no scene creates one, `ins` stays null and callers skip it.

#include "platform/core/Component.h"

class HoverMenuMngr : public engine::Component {
 public:
  enum class HoverMenuTypes { New = 0, Update = 1, NewConfirm = 2, Settings = 3, All = 4 };
  static inline HoverMenuMngr* ins = nullptr;

  void HideMenu(HoverMenuTypes /*hoverMenuType*/) {}
  void UpdateMenuButtons() {}
};
