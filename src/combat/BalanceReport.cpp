/*
 * Collects turret and damage figures into one JSON object by querying TurUpgMngr, with keys named
 * after the queries that supply the values. Figures that vary by turret level become arrays, while
 * upgrade figures are single values taken at the upgrade levels US currently holds. Both
 * singletons must therefore be registered before Build runs; CreateBalanceObject makes an object
 * carrying the two components.
 */
#include "combat/BalanceReport.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "combat/TurUpgMngr.h"
#include "platform/core/CharConv.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "progression/US.h"

namespace {

// A single-precision value as its shortest decimal: widening the float itself would print the
// binary rounding error (1.0499999523162842) that nobody balanced against.
nlohmann::json Real(float f) {
  // Whole values become JSON integers, so 25.0 is written as 25. The size bound keeps the cast
  // within the range of int64.
  if (std::isfinite(f) && f == std::trunc(f) && std::fabs(f) < 1e15f) return static_cast<std::int64_t>(f);
  char buf[64];
  // One byte is held back for the terminator that strtod needs.
  const auto result = engine::ToChars(buf, buf + sizeof buf - 1, f);
  *result.ptr = '\0';
  // Parsing the short text gives the double nearest to it, so 1.05f is reported as 1.05.
  return std::strtod(buf, nullptr);
}

// Calls the query once per turret level, counting from 0, so an array index in the report is the
// level passed to the query.
template <class Query>
nlohmann::json PerLevel(Query query) {
  nlohmann::json list = nlohmann::json::array();
  for (int L = 0; L < TurUpgMngr::iTurretLevelCount; ++L) list.push_back(query(L));
  return list;
}

}  // namespace

nlohmann::json BalanceReport::Build() {
  const TurUpgMngr* tum = TurUpgMngr::ins;
  const US* us = US::ins;
  // Without both singletons the result is an empty object, with no "turrets" or "damage" key for a
  // reader to find.
  if (!tum || !us) {
    engine::Log::write("BalanceReport:Build -> TurUpgMngr.ins and US.ins are needed : nothing to report");
    return nlohmann::json::object();
  }

  nlohmann::json turrets = nlohmann::json::object();
  for (int t = 0; t < TurUpgMngr::iTurretCount; ++t) {
    const auto ti = static_cast<std::size_t>(t);
    // An nlohmann::json object sorts its keys by name, so the order of the assignments below does
    // not affect the output.
    nlohmann::json j = nlohmann::json::object();
    j["GetBuyPrice"] = PerLevel([&](int L) { return nlohmann::json(tum->GetBuyPrice(t, L)); });
    j["GetDestroyPrice"] = PerLevel([&](int L) { return nlohmann::json(tum->GetDestroyPrice(t, L)); });

    nlohmann::json valuePerSec = nlohmann::json::object();
    nlohmann::json hasDamage = nlohmann::json::object();
    nlohmann::json damageExp = nlohmann::json::object();
    for (int d = 0; d < TurUpgMngr::iDamageTypeCount; ++d) {
      const std::string sDamage = TurUpgMngr::DamageTypeName(d);
      valuePerSec[sDamage] = PerLevel([&](int L) { return Real(tum->GetBaseValuePerSec(t, d, L)); });
      hasDamage[sDamage] = tum->IsTurretHasDamageType(t, d);
      // Asked for one level only, the one stored for this turret and damage type, so the figure
      // changes as upgrades are bought.
      damageExp[sDamage] = tum->GetUpgradeDamageExp(t, d, us->iTurretLevelUpg[ti][static_cast<std::size_t>(d)]);
    }
    j["GetBaseValuePerSec"] = std::move(valuePerSec);
    j["GetBaseTime"] = PerLevel([&](int L) { return Real(tum->GetBaseTime(t, L)); });
    j["GetEffectTime"] = PerLevel([&](int L) { return Real(tum->GetEffectTime(t, L)); });
    j["GetRadius"] = PerLevel([&](int L) { return Real(tum->GetRadius(t, L)); });
    j["GetTurretUnlockLevel"] = tum->GetTurretUnlockLevel(t);
    j["IsTurretUnlocked"] = tum->IsTurretUnlocked(t);
    j["IsTurretHasDamageType"] = std::move(hasDamage);
    j["GetUpgradeDamageExp"] = std::move(damageExp);
    j["GetUpgradeRadiusExp"] = tum->GetUpgradeRadiusExp(t, us->iTurretRadiusUpg[ti]);
    j["GetUpgradeEffectTimeExp"] = tum->GetUpgradeEffectTimeExp(t, us->iTurretTimeUpg[ti]);
    j["IsRadiusUpgrageAvailable"] = tum->IsRadiusUpgrageAvailable(t);
    j["IsEffectTimeUpgrageAvailable"] = tum->IsEffectTimeUpgrageAvailable(t);
    turrets[TurUpgMngr::TurretTypeName(t)] = std::move(j);
  }

  nlohmann::json damage = nlohmann::json::object();
  for (int d = 0; d < TurUpgMngr::iDamageTypeCount; ++d) {
    // A braced list whose elements are all pairs starting with a string becomes a JSON object
    // rather than an array; the return below relies on the same rule.
    damage[TurUpgMngr::DamageTypeName(d)] = {{"GetDamageUnlockLevel", tum->GetDamageUnlockLevel(d)},
                                             {"IsDamageTypeAvailable", tum->IsDamageTypeAvailable(d)}};
  }

  return {{"turrets", std::move(turrets)}, {"damage", std::move(damage)}};
}

// Build finds these components through their static ins pointers and not through the returned
// object.
engine::GameObject* BalanceReport::CreateBalanceObject(engine::Scene& scene) {
  engine::GameObject* go = scene.createObject("BalanceReport");
  go->addComponent<US>();
  go->addComponent<TurUpgMngr>();
  return go;
}
