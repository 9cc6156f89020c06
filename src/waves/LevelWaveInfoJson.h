#pragma once
// LevelWaveInfoJson: one level's wave parameters as a JSON object, for balancing and for checking a
// build (`brindlemoor --print level N`).
//
// Build(iLevel) prints the record LevelInfoHelper.GetLevelWaveInfo makes for the internal level
// number (0 … 99), under the record's own field names:
//
//   {"iLevelStartCoin": 20, "iLevelStartLife": 50, "iCoinToDistribute": 500, "iExpToDistribute": 250,
//    "iWaveCount": 15, "iMaxResistCount": 1,
//    "listAttackMult": [{"iWaveNo": 0, "fMult": 0.1}, {"iWaveNo": 20, "fMult": 0.5}, ...],
//    "fCasualHealthMult": 0.75, "fCasualSpeedMult": 0.9, ..., "fHellSpeedMult": 1.05,
//    "listEnemyResistMin": [25, 25, 0, 0], "listEnemyResistMax": [50, 50, 0, 0]}
//
// The curve is the one over the nominal 100 waves, before a wave manager stretches it over the
// level's wave count. Reals are written as the shortest decimal that reads back as the same
// single-precision value (0.1, not 0.10000000149011612), whole ones as integers. Keys come out in
// alphabetical order, as nlohmann::json keeps them.
//
// The resistance ranges come from the balance tables, so `TurUpgMngr.ins` must exist: a tool with
// no game scene loaded builds one with CreateLevelWaveInfoObject, lets it awake, then calls Build.
// Without it the record has no resistances and the reason is logged.

#include <nlohmann/json.hpp>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

struct LevelWaveInfo;

class LevelWaveInfoJson {
 public:
  static nlohmann::json Build(int iLevel);
  static nlohmann::json ToJson(const LevelWaveInfo& lwi);

  // An object "LevelWaveInfo" holding the balance tables (TurUpgMngr). Owned by the scene.
  static engine::GameObject* CreateLevelWaveInfoObject(engine::Scene& scene);
};
