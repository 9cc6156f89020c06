#pragma once
// LevelRunReport: what a headless run of a level tells at its end, and the small helpers such runs
// use. The summary line's level keys, in this order: state (the LevelStates member name), wave
// (1-based), waves, lives, lives_total, coins, exp, spawned, killed, exited, turrets, and per
// turret type the damage it dealt after resistances (dmg_Gun … dmg_Tesla); then per turret type
// kills_, spent_ and refund_ (coins paid for buying and upgrading, coins given back for selling), and
// per enemy type leak_ (enemies that reached the end of their way), e.g. leak_Gunner.

#include <string_view>

namespace engine {
class RunReport;
}

namespace scenes {

class LevelRunReport {
 public:
  // The running level was won or lost; false outside a level.
  static bool levelOver();
  // A level is running and neither won nor lost yet; false outside a level.
  static bool levelPlayed();
  // A level is in its state Game (not on a menu, not over); false outside a level.
  static bool levelInGame();
  // Adds the running level's figures to `report`; nothing outside a level.
  static void addTo(engine::RunReport& report);
  // A level scene's name ("Level_001" …, also with "_scrshot") and its level index, or -1 for any
  // other scene.
  static int levelIndex(std::string_view sceneName);
};

}  // namespace scenes
