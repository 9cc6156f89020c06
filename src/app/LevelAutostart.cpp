#include "app/LevelAutostart.h"

#include "app/ButtonScript.h"
#include "level/Level.h"

namespace app {

void LevelAutostart::update() {
  if (!Level::ins) {
    lastState_ = -1;
    return;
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
