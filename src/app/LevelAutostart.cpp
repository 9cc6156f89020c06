/*
 * Compares the help page and the level state with the last ones seen and asks the ButtonScript for
 * a press only on a change. Without a level both memories go back to -1, so a new level's first
 * state counts as a change.
 */
#include "app/LevelAutostart.h"

#include <string>

#include "app/ButtonScript.h"
#include "input/HelpMngr.h"
#include "level/Level.h"

namespace app {

void LevelAutostart::update() {
  if (!Level::ins) {
    lastState_ = -1;
    lastHelpPage_ = -1;
    return;
  }
  // The help page the first level opens with: its close button.
  const int iPage = HelpMngr::ins ? HelpMngr::ins->iCurScr : -1;
  if (iPage != lastHelpPage_) {
    lastHelpPage_ = iPage;
    // A closed page is remembered as -1, so reopening page 0 queues BtnHelpClose0 again.
    if (iPage >= 0) script_->queue("BtnHelpClose" + std::to_string(iPage));
  }
  const int state = static_cast<int>(Level::ins->levelState);
  if (state == lastState_) return;
  lastState_ = state;
  if (bNoticesOnly_) {
    if (Level::ins->levelState == Level::LevelStates::WarningUpgrade) script_->pressNext("BtnWarningUpgradeClose");
    return;
  }
  if (Level::ins->levelState == Level::LevelStates::UpgMenu) script_->queue("BtnUpgradePlay");
  if (Level::ins->levelState == Level::LevelStates::WarningUpgrade) script_->queue("BtnWarningUpgradeClose");
}

}  // namespace app
