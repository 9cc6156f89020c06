#pragma once
// BalanceReport: every answer of the balance tables for the current slot, as one JSON document.
//
// For balancing and for checking a build: `brindlemoor --print balance` prints it. `Build()` asks
// `TurUpgMngr.ins` every query for every turret type, damage type and turret level 0..2, with the
// upgrade counts and the highest level of the slot that `US.ins` holds (experience costs at the
// slot's current counts):
//
//   {"turrets": {"Gun": {"GetBuyPrice": [10, 9, 8], "GetDestroyPrice": [5, 10, 14],
//                        "GetBaseValuePerSec": {"Physical": [30, 55.5, 87], "Fire": [0, 0, 0], ...},
//                        "GetBaseTime": [...], "GetEffectTime": [...], "GetRadius": [...],
//                        "GetTurretUnlockLevel": 0, "IsTurretUnlocked": true,
//                        "IsTurretHasDamageType": {"Physical": true, ...},
//                        "GetUpgradeDamageExp": {"Physical": 50, ...}, "GetUpgradeRadiusExp": 100,
//                        "GetUpgradeEffectTimeExp": 100, "IsRadiusUpgrageAvailable": true,
//                        "IsEffectTimeUpgrageAvailable": false}, ...},
//    "damage": {"Physical": {"GetDamageUnlockLevel": 0, "IsDamageTypeAvailable": true}, ...}}
//
// Lists are indexed by turret level. Reals are written as the shortest decimal that reads back as
// the same single-precision value (1.05, not 1.0499999523162842), whole ones as integers.
//
// Both components must exist: `CreateBalanceObject` puts them into a scene for a tool that has no
// game scene loaded (build the scene, let it awake, then call `Build()`). Without them `Build()`
// logs why and returns an empty object.

#include <nlohmann/json.hpp>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class BalanceReport {
 public:
  static nlohmann::json Build();

  // An object "BalanceReport" holding the save data (which loads the slot chosen last) and the
  // balance tables. Owned by the scene.
  static engine::GameObject* CreateBalanceObject(engine::Scene& scene);
};
