/*
 * Sets the scale again in every unpaused frame of play and otherwise leaves it alone.
 */
#include "app/SpeedHold.h"

#include "level/Level.h"
#include "platform/core/Time.h"

namespace app {

void SpeedHold::update() {
  if (Level::ins && Level::ins->levelState == Level::LevelStates::Game && !Level::ins->bPaused) {
    engine::Time::setTimeScale(speed_);
  }
}

}  // namespace app
