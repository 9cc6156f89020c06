#pragma once
// LevelAutostart: gets a headless level run past the screens a player closes before playing — the
// upgrade screen (its play button), the one-time upgrade notice and the first level's help page
// (their close buttons) — by pressing
// their buttons through the input and the UI, as a player would. Each time the level enters one of
// those states it queues the button once on its ButtonScript.
//
// In a walk of presses through the menus (bNoticesOnly) the walk presses the upgrade screen's
// buttons itself; only the upgrade notice, which pops up in its way, is closed, before the presses
// still queued.

#include "platform/core/Component.h"

namespace app {

class ButtonScript;

class LevelAutostart : public engine::Component {
 public:
  explicit LevelAutostart(ButtonScript* script, bool bNoticesOnly = false)
      : script_(script), bNoticesOnly_(bNoticesOnly) {}

 protected:
  void update() override;

 private:
  ButtonScript* script_;
  bool bNoticesOnly_ = false;
  int lastState_ = -1;
  int lastHelpPage_ = -1;
};

}  // namespace app
