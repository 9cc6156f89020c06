/*
 * Turns a level's wave record into JSON, from a level number or from a record the caller already
 * has. Every real passes through one helper that keeps the output short, while integers and the
 * resistance arrays go in directly. A separate function supplies the object that the resistance
 * ranges depend on.
 */
#include "waves/LevelWaveInfoJson.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "combat/TurUpgMngr.h"
#include "platform/core/CharConv.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "waves/LevelInfoHelper.h"
#include "waves/LevelWaveInfo.h"

namespace {

// A single-precision value as its shortest decimal: widening the float itself would print the
// binary rounding error that nobody balanced against.
nlohmann::json Real(float f) {
  // Whole values such as 20.0f become the integer 20. The finite test keeps out infinity, which
  // equals its own truncation, and the size limit keeps the cast within 64 bits.
  if (std::isfinite(f) && f == std::trunc(f) && std::fabs(f) < 1e15f) return static_cast<std::int64_t>(f);
  char buf[64];
  // One byte is held back for the terminator that strtod needs. For 0.1f the text is "0.1", read
  // back as the double nearest 0.1.
  const auto result = engine::ToChars(buf, buf + sizeof buf - 1, f);
  *result.ptr = '\0';
  return std::strtod(buf, nullptr);
}

}  // namespace

nlohmann::json LevelWaveInfoJson::ToJson(const LevelWaveInfo& lwi) {
  // Starting from an explicit array makes an empty curve print as [] and not null.
  nlohmann::json listAttackMult = nlohmann::json::array();
  for (const AttackMult& am : lwi.listAttackMult) listAttackMult.push_back({{"iWaveNo", am.iWaveNo}, {"fMult", Real(am.fMult)}});

  return {
      {"iLevelStartCoin", lwi.iLevelStartCoin},
      {"iLevelStartLife", lwi.iLevelStartLife},
      {"iCoinToDistribute", lwi.iCoinToDistribute},
      {"iExpToDistribute", lwi.iExpToDistribute},
      {"iWaveCount", lwi.iWaveCount},
      {"iMaxResistCount", lwi.iMaxResistCount},
      {"listAttackMult", std::move(listAttackMult)},
      {"fCasualHealthMult", Real(lwi.fCasualHealthMult)},
      {"fCasualSpeedMult", Real(lwi.fCasualSpeedMult)},
      {"fNormalHealthMult", Real(lwi.fNormalHealthMult)},
      {"fNormalSpeedMult", Real(lwi.fNormalSpeedMult)},
      {"fVeteranHealthMult", Real(lwi.fVeteranHealthMult)},
      {"fVeteranSpeedMult", Real(lwi.fVeteranSpeedMult)},
      {"fHellHealthMult", Real(lwi.fHellHealthMult)},
      {"fHellSpeedMult", Real(lwi.fHellSpeedMult)},
      {"listEnemyResistMin", lwi.listEnemyResistMin},
      {"listEnemyResistMax", lwi.listEnemyResistMax},
  };
}

nlohmann::json LevelWaveInfoJson::Build(int iLevel) { return ToJson(LevelInfoHelper::GetLevelWaveInfo(iLevel)); }

engine::GameObject* LevelWaveInfoJson::CreateLevelWaveInfoObject(engine::Scene& scene) {
  engine::GameObject* go = scene.createObject("LevelWaveInfo");
  go->addComponent<TurUpgMngr>();
  return go;
}
