/*
 * Reads the singletons of the running level and turns their figures into key and value pairs of a
 * run report, and answers which state the level is in. The state checks and the export all start
 * from Level::ins, so outside a level they give false or add nothing. Nothing is stored here
 * between calls, and the scene-name parser works without a running level.
 */
#include "scenes/LevelRunReport.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "combat/TurUpgMngr.h"
#include "enemies/EnemyInfo.h"
#include "level/Level.h"
#include "platform/core/RunReport.h"
#include "waves/WaveMngr.h"

namespace scenes {

bool LevelRunReport::levelOver() {
  return Level::ins && (Level::ins->levelState == Level::LevelStates::GameEnd ||
                        Level::ins->levelState == Level::LevelStates::GameFailed);
}

bool LevelRunReport::levelPlayed() { return Level::ins && !levelOver(); }

bool LevelRunReport::levelInGame() { return Level::ins && Level::ins->levelState == Level::LevelStates::Game; }

void LevelRunReport::addTo(engine::RunReport& report) {
  const Level* level = Level::ins;
  if (!level) return;
  const WaveMngr* waves = WaveMngr::ins;
  const int iWaves = waves ? waves->iTotalWaveCount : 0;
  int iWave = waves ? waves->iWaveNo + 1 : 0;
  // iWaveNo counts from zero, so after the last of 10 waves a number of 10 would read as 11; the
  // clamp keeps it at 10. With a total of 0 the clamp is skipped, as it would force the wave to 0.
  if (iWaves >= 1) iWave = std::min(iWave, iWaves);
  report.set("state", std::string(Level::StateName(level->levelState)));
  report.set("wave", iWave);
  report.set("waves", iWaves);
  report.set("lives", level->iLifeRem);
  report.set("lives_total", level->iLife);
  report.set("coins", level->iCoinTarget);
  report.set("exp", level->iExpTarget);
  report.set("spawned", waves ? waves->iSpawned : 0);
  report.set("killed", level->iEnemyKilledCount);
  report.set("exited", level->iEnemyExitedCount);
  report.set("turrets", static_cast<int>(level->listTurretInGame.size()));
  const LevelStats& st = level->stats;
  for (int t = 0; t < TurUpgMngr::iTurretCount; ++t) {
    report.set("dmg_" + TurUpgMngr::TurretTypeName(t),
               static_cast<long long>(std::lround(st.listDamage[static_cast<std::size_t>(t)])));
  }
  for (int t = 0; t < TurUpgMngr::iTurretCount; ++t) {
    const auto i = static_cast<std::size_t>(t);
    const std::string name = TurUpgMngr::TurretTypeName(t);
    report.set("kills_" + name, st.listKill[i]);
    report.set("spent_" + name, st.listCoinSpent[i]);
    report.set("refund_" + name, st.listCoinRefund[i]);
  }
  for (int e = 0; e < EnemyInfo::iEnemyTypeCount; ++e) {
    report.set("leak_" + EnemyInfo::EnemyTypeName(static_cast<EnemyInfo::EnemyTypes>(e)),
               st.listLeak[static_cast<std::size_t>(e)]);
  }
}

int LevelRunReport::levelIndex(std::string_view sceneName) {
  constexpr std::string_view kPrefix = "Level_";
  constexpr std::string_view kScrShot = "_scrshot";
  // The suffix is cut only when the whole length fits, so what remains has to be the prefix plus
  // exactly three characters.
  if (sceneName.size() == kPrefix.size() + 3 + kScrShot.size() && sceneName.ends_with(kScrShot)) {
    sceneName.remove_suffix(kScrShot.size());
  }
  if (sceneName.substr(0, kPrefix.size()) != kPrefix || sceneName.size() != kPrefix.size() + 3) return -1;
  int n = 0;
  const char* first = sceneName.data() + kPrefix.size();
  // from_chars stops at the first character that is no digit, so the pointer check rejects
  // "Level_01x". "Level_012" parses to 12 and returns index 11; "Level_000" and "Level_101" fall
  // outside 1 to 100.
  auto [ptr, ec] = std::from_chars(first, first + 3, n);
  if (ec != std::errc() || ptr != first + 3 || n < 1 || n > 100) return -1;
  return n - 1;
}

}  // namespace scenes
