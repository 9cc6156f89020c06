/*
 * Turns a turret type, damage type, turret level and the player's upgrade counts into costs,
 * prices, damage, times, radii and unlock answers. Costs, prices and unlock levels come from
 * tables filled in awake, while damage, times and radii are formulas in the switches below.
 * Upgrade counts are read from US.ins on each call and not cached, so a change there shows in the
 * next answer. A query that rejects an index logs it and returns 0 or false.
 */
#include "combat/TurUpgMngr.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/Log.h"
#include "progression/US.h"

namespace {

using TurretTypes = TurUpgMngr::TurretTypes;

// Fills the unused value parameters of LogIndexError. The name pointer decides whether a pair is
// printed, so this number stays out of the log.
constexpr int kNoArg = std::numeric_limits<int>::min();

// These range checks have to come before the casts to size_t, where −1 would turn into a huge
// subscript.
bool IsTurretIndex(int iTurretTypeNo) { return iTurretTypeNo >= 0 && iTurretTypeNo < TurUpgMngr::iTurretCount; }
bool IsDamageIndex(int iDamageTypeNo) { return iDamageTypeNo >= 0 && iDamageTypeNo < TurUpgMngr::iDamageTypeCount; }
bool IsLevelIndex(int iTurretUpgLevel) {
  return iTurretUpgLevel >= 0 && iTurretUpgLevel < TurUpgMngr::iTurretLevelCount;
}

// One line per rejected call, naming every argument so that the caller can be found from the log.
void LogIndexError(const char* sQuery, const char* sName0, int iValue0, const char* sName1 = nullptr,
                   int iValue1 = kNoArg, const char* sName2 = nullptr, int iValue2 = kNoArg) {
  // A bad turret number gives, for example, "TurUpgMngr:GetBuyPrice -> index out of range :
  // iTurretTypeNo = 12, iTurretUpgLevel = 0".
  std::string s = std::string("TurUpgMngr:") + sQuery + " -> index out of range : " + sName0 + " = " +
                  std::to_string(iValue0);
  if (sName1) s += std::string(", ") + sName1 + " = " + std::to_string(iValue1);
  if (sName2) s += std::string(", ") + sName2 + " = " + std::to_string(iValue2);
  engine::Log::write(s);
}

// base × (count + 1), without the wrap-around of int overflow once the counts grow very large.
int ScaledCost(int iBase, int iCurUpgCount) {
  // A base of 50 costs 50 with no upgrades bought and 200 with three. Both operands are widened
  // before the addition, so even the largest int count cannot overflow, and the result is then
  // clamped to the int range.
  const std::int64_t cost = static_cast<std::int64_t>(iBase) * (static_cast<std::int64_t>(iCurUpgCount) + 1);
  if (cost > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (cost < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(cost);
}

// The cast checks nothing. GetBaseTime and GetEffectTime pass unchecked numbers through it and
// rely on an unmatched value ending in their 0 result.
TurretTypes AsTurret(int iTurretTypeNo) { return static_cast<TurretTypes>(iTurretTypeNo); }

}  // namespace

std::string TurUpgMngr::TurretTypeName(int iTurretTypeNo) {
  // A name's position is the turret's number, so the order must follow TurretTypes. None has no
  // entry and is tested first; any other number outside the list comes back as digits, 42 as "42".
  static constexpr std::array<std::string_view, iTurretCount> kNames = {
      "Gun", "Mach", "Gaus", "Laser", "Slow", "Canon", "Plasma", "Flame", "Acid", "Rocket", "Tesla"};
  if (iTurretTypeNo == static_cast<int>(TurretTypes::None)) return "None";
  if (!IsTurretIndex(iTurretTypeNo)) return std::to_string(iTurretTypeNo);
  return std::string(kNames[static_cast<std::size_t>(iTurretTypeNo)]);
}

std::string TurUpgMngr::DamageTypeName(int iDamageTypeNo) {
  // Ordered like the columns of the damage tables; a number outside it is returned as digits.
  static constexpr std::array<std::string_view, iDamageTypeCount> kNames = {"Physical", "Fire", "Lightning",
                                                                             "Poison"};
  if (!IsDamageIndex(iDamageTypeNo)) return std::to_string(iDamageTypeNo);
  return std::string(kNames[static_cast<std::size_t>(iDamageTypeNo)]);
}

void TurUpgMngr::awake() {
  ins = this;

  // Each turret gets a base of 100, even one without such an upgrade: the cost queries do not
  // consult IsRadiusUpgrageAvailable or IsEffectTimeUpgrageAvailable, so that is up to the caller.
  iRadiusUpgDamageExpBase.fill(100);
  iEffectTimeUpgDamageExpBase.fill(100);

  //                    Gun Mach Gaus Laser Slow Canon Plasma Flame Acid Rocket Tesla
  iTurretUnlockLevel = {0, 0, 30, 75, 0, 0, 35, 5, 40, 10, 25};

  //                    Physical Fire Lightning Poison
  iDamageUnlockLevel = {0, 0, 30, 75};

  // Columns are Physical, Fire, Lightning, Poison. An entry is both a cost and a mark:
  // IsTurretHasDamageType treats anything above 0 as "has this type", which in turn feeds
  // IsTurretUnlocked. Changing a 0 therefore affects unlocking as well as price. The damage itself
  // is set separately in GetBaseValuePerSec.
  iTurretUpgDamageExpBase = {{
      {50, 0, 0, 0},      // Gun
      {0, 50, 0, 0},      // Mach
      {0, 0, 50, 0},      // Gaus
      {0, 0, 0, 50},      // Laser
      {0, 0, 0, 0},       // Slow
      {100, 100, 0, 0},   // Canon
      {0, 0, 100, 100},   // Plasma
      {125, 125, 0, 0},   // Flame
      {0, 0, 150, 150},   // Acid
      {175, 0, 175, 0},   // Rocket
      {0, 200, 0, 200},   // Tesla
  }};

  // Buying, then raising to level 1, then to level 2: later levels are cheaper than the purchase.
  iTurretBuyPrice = {{
      {10, 9, 8},       // Gun
      {10, 9, 8},       // Mach
      {10, 9, 8},       // Gaus
      {10, 9, 8},       // Laser
      {25, 20, 15},     // Slow
      {40, 30, 25},     // Canon
      {40, 30, 25},     // Plasma
      {75, 65, 55},     // Flame
      {100, 90, 80},    // Acid
      {200, 180, 160},  // Rocket
      {250, 225, 200},  // Tesla
  }};
}

void TurUpgMngr::onDestroy() {
  // Leaves ins alone when another instance has since replaced this one.
  if (ins == this) ins = nullptr;
}

// ---- the slot's counters --------------------------------------------------------------------

void TurUpgMngr::ReportMissingSaveData() const {
  // Logs once per instance, however many queries follow; nothing here resets the flag.
  if (bMissingSaveDataReported) return;
  bMissingSaveDataReported = true;
  engine::Log::write("TurUpgMngr -> US.ins is missing : answering without permanent upgrades");
}

// Does no range check of its own: both indices must be valid before the call, as
// GetBaseValuePerSec ensures. Without US.ins the count is 0, which makes the growth factor 1.
int TurUpgMngr::GetDamageUpgCount(int iTurretTypeNo, int iDamageTypeNo) const {
  if (!US::ins) {
    ReportMissingSaveData();
    return 0;
  }
  return US::ins->iTurretLevelUpg[static_cast<std::size_t>(iTurretTypeNo)][static_cast<std::size_t>(iDamageTypeNo)];
}

int TurUpgMngr::GetRadiusUpgCount(int iTurretTypeNo) const {
  if (!US::ins) {
    ReportMissingSaveData();
    return 0;
  }
  return US::ins->iTurretRadiusUpg[static_cast<std::size_t>(iTurretTypeNo)];
}

// Also unchecked. GetEffectTime does not validate the turret number either, but it gets here only
// for Slow and Acid.
int TurUpgMngr::GetTimeUpgCount(int iTurretTypeNo) const {
  if (!US::ins) {
    ReportMissingSaveData();
    return 0;
  }
  return US::ins->iTurretTimeUpg[static_cast<std::size_t>(iTurretTypeNo)];
}

// Without US.ins the level reads as 0, which still leaves Gun, Mach, Slow and Canon unlocked.
int TurUpgMngr::GetLevelUserMax() const {
  if (!US::ins) {
    ReportMissingSaveData();
    return 0;
  }
  return US::ins->iLevelUserMax;
}

// ---- experience costs -----------------------------------------------------------------------

int TurUpgMngr::GetUpgradeDamageExp(int iTurretTypeNo, int iDamageTypeNo, int iCurUpgCount) const {
  // The caller supplies the count, so any step can be priced without touching the save: Canon's
  // Physical with two bought costs 100 × 3 = 300. A pair with a base of 0, such as Gun's Fire,
  // costs 0 and is not logged, so a 0 does not mean the upgrade is free.
  if (!IsTurretIndex(iTurretTypeNo) || !IsDamageIndex(iDamageTypeNo)) {
    LogIndexError("GetUpgradeDamageExp", "iTurretTypeNo", iTurretTypeNo, "iDamageTypeNo", iDamageTypeNo);
    return 0;
  }
  return ScaledCost(iTurretUpgDamageExpBase[static_cast<std::size_t>(iTurretTypeNo)]
                                           [static_cast<std::size_t>(iDamageTypeNo)],
                    iCurUpgCount);
}

int TurUpgMngr::GetUpgradeRadiusExp(int iTurretTypeNo, int iCurUpgCount) const {
  if (!IsTurretIndex(iTurretTypeNo)) {
    LogIndexError("GetUpgradeRadiusExp", "iTurretTypeNo", iTurretTypeNo);
    return 0;
  }
  // Grows by its base with each upgrade: 100 for the first, 500 with four already bought.
  return ScaledCost(iRadiusUpgDamageExpBase[static_cast<std::size_t>(iTurretTypeNo)], iCurUpgCount);
}

int TurUpgMngr::GetUpgradeEffectTimeExp(int iTurretTypeNo, int iCurUpgCount) const {
  if (!IsTurretIndex(iTurretTypeNo)) {
    LogIndexError("GetUpgradeEffectTimeExp", "iTurretTypeNo", iTurretTypeNo);
    return 0;
  }
  return ScaledCost(iEffectTimeUpgDamageExpBase[static_cast<std::size_t>(iTurretTypeNo)], iCurUpgCount);
}

// ---- coins ----------------------------------------------------------------------------------

int TurUpgMngr::GetBuyPrice(int iTurretTypeNo, int iTurretUpgLevel) const {
  if (!IsTurretIndex(iTurretTypeNo) || !IsLevelIndex(iTurretUpgLevel)) {
    LogIndexError("GetBuyPrice", "iTurretTypeNo", iTurretTypeNo, "iTurretUpgLevel", iTurretUpgLevel);
    return 0;
  }
  // The price of this one step, not the running total: Canon at level 2 gives 25, not 95.
  return iTurretBuyPrice[static_cast<std::size_t>(iTurretTypeNo)][static_cast<std::size_t>(iTurretUpgLevel)];
}

// Pays back half of everything spent up to and including this level, rounded up. Gun at level 1
// has cost 10 + 9 = 19; adding the remainder makes 20, so it returns 10.
int TurUpgMngr::GetDestroyPrice(int iTurretTypeNo, int iTurretUpgLevel) const {
  if (!IsTurretIndex(iTurretTypeNo) || !IsLevelIndex(iTurretUpgLevel)) {
    LogIndexError("GetDestroyPrice", "iTurretTypeNo", iTurretTypeNo, "iTurretUpgLevel", iTurretUpgLevel);
    return 0;
  }
  int iSpent = 0;
  for (int i = 0; i <= iTurretUpgLevel; ++i) {
    iSpent += iTurretBuyPrice[static_cast<std::size_t>(iTurretTypeNo)][static_cast<std::size_t>(i)];
  }
  return (iSpent + iSpent % 2) / 2;
}

// ---- values per level -----------------------------------------------------------------------

float TurUpgMngr::GetBaseValuePerSec(int iTurretTypeNo, int iDamageTypeNo, int iTurretUpgLevel) const {
  // Multiplies a base per turret and damage type by 1.05 for each upgrade bought, then by a factor
  // for the turret's level. Gun's Physical with two upgrades at level 1 gives 30 × 1.1025 × 1.85,
  // about 61.2. A type the turret's case does not accept stays at 0.
  if (!IsTurretIndex(iTurretTypeNo) || !IsDamageIndex(iDamageTypeNo) || !IsLevelIndex(iTurretUpgLevel)) {
    LogIndexError("GetBaseValuePerSec", "iTurretTypeNo", iTurretTypeNo, "iDamageTypeNo", iDamageTypeNo,
                  "iTurretUpgLevel", iTurretUpgLevel);
    return 0.0f;
  }
  // Each damage type grows with its own counter. Only the pairs the experience table marks can be
  // bought, so a type dealt without being marked (Canon's Poison, Plasma's Fire, two of each of
  // Rocket's and Tesla's four) stays at its base value.
  const float p = std::pow(1.05f, static_cast<float>(GetDamageUpgCount(iTurretTypeNo, iDamageTypeNo)));
  const auto d = static_cast<DamageTypes>(iDamageTypeNo);

  float fValue = 0.0f;
  switch (AsTurret(iTurretTypeNo)) {
    case TurretTypes::Gun:
      if (d == DamageTypes::Physical) fValue = 30.0f * p;
      break;
    case TurretTypes::Mach:
      if (d == DamageTypes::Fire) fValue = 30.0f * p;
      break;
    case TurretTypes::Gaus:
      if (d == DamageTypes::Lightning) fValue = 30.0f * p;
      break;
    case TurretTypes::Laser:
      if (d == DamageTypes::Poison) fValue = 30.0f * p;
      break;
    case TurretTypes::Slow:
      break;
    case TurretTypes::Canon:
      if (d == DamageTypes::Physical || d == DamageTypes::Poison) fValue = 50.0f * p;
      break;
    case TurretTypes::Plasma:
      if (d == DamageTypes::Fire || d == DamageTypes::Lightning) fValue = 50.0f * p;
      break;
    case TurretTypes::Flame:
      if (d == DamageTypes::Physical || d == DamageTypes::Fire) fValue = 120.0f * p;
      break;
    case TurretTypes::Acid:
      if (d == DamageTypes::Lightning || d == DamageTypes::Poison) fValue = 65.0f * p;
      break;
    case TurretTypes::Rocket:
      // The third level fires twice as often (see GetBaseTime), so each rocket carries half.
      fValue = 100.0f * p;
      // Combined with the level factor below, this gives 100 × 0.5 × 2.9 = 145 per type without
      // upgrades, against 185 at level 1.
      if (iTurretUpgLevel == 2) fValue *= 0.5f;
      break;
    case TurretTypes::Tesla:
      // No test of the type, so Tesla, like Rocket, deals all four.
      fValue = 200.0f * p;
      break;
    case TurretTypes::None:
      break;
  }
  // Both factors are relative to level 0 and do not stack: level 2 is 2.9 times the base, not 1.85
  // × 2.9.
  if (iTurretUpgLevel == 1) fValue *= 1.85f;
  if (iTurretUpgLevel == 2) fValue *= 2.9f;
  return fValue;
}

float TurUpgMngr::GetBaseTime(int iTurretTypeNo, int iTurretUpgLevel) const {
  // Only the level is checked. An unknown turret number falls out of the switch and gives 0
  // without a log line, so a caller that divides by the result must handle 0.
  if (!IsLevelIndex(iTurretUpgLevel)) {
    LogIndexError("GetBaseTime", "iTurretTypeNo", iTurretTypeNo, "iTurretUpgLevel", iTurretUpgLevel);
    return 0.0f;
  }
  const auto fLevel = static_cast<float>(iTurretUpgLevel);
  switch (AsTurret(iTurretTypeNo)) {
    case TurretTypes::Gun:
    case TurretTypes::Mach:
    case TurretTypes::Gaus:
    case TurretTypes::Laser:
    case TurretTypes::Flame:
      return 0.2f;
    case TurretTypes::Slow:
      // 1.2, 1.05 and 0.9 s for levels 0 to 2.
      return 1.2f - 0.15f * fLevel;
    case TurretTypes::Canon:
    case TurretTypes::Plasma:
      return 2.0f - 0.15f * fLevel;
    case TurretTypes::Acid:
      return 0.15f;
    case TurretTypes::Rocket: {
      // Gives 3.0 and 2.5 s for the first two levels; the third works out at 2.0 s and is halved
      // to 1.0 s.
      float fTime = 3.0f - 0.5f * fLevel;
      if (iTurretUpgLevel == 2) fTime *= 0.5f;
      return fTime;
    }
    case TurretTypes::Tesla:
      return 1.0f;
    case TurretTypes::None:
      break;
  }
  return 0.0f;
}

// Nonzero for Slow and Acid only. Slow starts from 2.5, 3.0 and 3.5 over the three levels, Acid
// from 3.0, 3.5 and 4.0.
float TurUpgMngr::GetEffectTime(int iTurretTypeNo, int iTurretUpgLevel) const {
  if (!IsLevelIndex(iTurretUpgLevel)) {
    LogIndexError("GetEffectTime", "iTurretTypeNo", iTurretTypeNo, "iTurretUpgLevel", iTurretUpgLevel);
    return 0.0f;
  }
  const auto fLevel = static_cast<float>(iTurretUpgLevel);
  float v = 0.0f;
  switch (AsTurret(iTurretTypeNo)) {
    case TurretTypes::Slow:
      v = 0.5f * fLevel + 2.5f;
      break;
    case TurretTypes::Acid:
      v = 0.5f * fLevel + 3.0f;
      break;
    default:
      // Returns before the upgrade counter is read, which keeps an unchecked turret number from
      // being used as a subscript.
      return 0.0f;
  }
  // Upgrades compound: ten of them multiply by about 1.105, taking Slow at level 0 from 2.5 to
  // about 2.76.
  return v * std::pow(1.01f, static_cast<float>(GetTimeUpgCount(iTurretTypeNo)));
}

float TurUpgMngr::GetRadius(int iTurretTypeNo, int iTurretUpgLevel) const {
  if (!IsTurretIndex(iTurretTypeNo) || !IsLevelIndex(iTurretUpgLevel)) {
    LogIndexError("GetRadius", "iTurretTypeNo", iTurretTypeNo, "iTurretUpgLevel", iTurretUpgLevel);
    return 0.0f;
  }
  // One per cent per radius upgrade, compounded. It is worked out for each turret, though Flame
  // and Acid ignore it.
  const float P = std::pow(1.01f, static_cast<float>(GetRadiusUpgCount(iTurretTypeNo)));
  const auto fLevel = static_cast<float>(iTurretUpgLevel);
  switch (AsTurret(iTurretTypeNo)) {
    case TurretTypes::Gun:
    case TurretTypes::Mach:
    case TurretTypes::Gaus:
    case TurretTypes::Laser:
    case TurretTypes::Slow:
    case TurretTypes::Canon:
    case TurretTypes::Plasma:
      // 1.5, 2.0 and 2.5 over the levels, before upgrades.
      return (1.5f + 0.5f * fLevel) * P;
    case TurretTypes::Flame:
    case TurretTypes::Acid:
      // A spray reaches as far as it sprays: neither the level nor the upgrades change that.
      return 1.5f;
    case TurretTypes::Rocket:
      return (3.5f + fLevel) * P;
    case TurretTypes::Tesla:
      return (2.0f + 0.5f * fLevel) * P;
    case TurretTypes::None:
      break;
  }
  return 0.0f;
}

// ---- unlocking ------------------------------------------------------------------------------

int TurUpgMngr::GetTurretUnlockLevel(int iTurretTypeNo) const {
  if (!IsTurretIndex(iTurretTypeNo)) {
    LogIndexError("GetTurretUnlockLevel", "iTurretTypeNo", iTurretTypeNo);
    return 0;
  }
  return iTurretUnlockLevel[static_cast<std::size_t>(iTurretTypeNo)];
}

// Needs both the turret's own level and at least one of its marked damage types to be available.
// With the present tables the first test already implies the second, but raising Lightning's level
// to 50, say, would hold Gaus back until 50.
bool TurUpgMngr::IsTurretUnlocked(int iTurretTypeNo) const {
  if (!IsTurretIndex(iTurretTypeNo)) {
    LogIndexError("IsTurretUnlocked", "iTurretTypeNo", iTurretTypeNo);
    return false;
  }
  if (GetLevelUserMax() < iTurretUnlockLevel[static_cast<std::size_t>(iTurretTypeNo)]) return false;
  // Slow's row in the experience table is all zeros, so the loop below could never unlock it.
  if (AsTurret(iTurretTypeNo) == TurretTypes::Slow) return true;
  for (int d = 0; d < iDamageTypeCount; ++d) {
    if (IsTurretHasDamageType(iTurretTypeNo, d) && IsDamageTypeAvailable(d)) return true;
  }
  return false;
}

// Tells whether the type can be upgraded, not whether it is dealt: Canon's Poison does damage but
// gives false here.
bool TurUpgMngr::IsTurretHasDamageType(int iTurretTypeNo, int iDamageTypeNo) const {
  if (!IsTurretIndex(iTurretTypeNo) || !IsDamageIndex(iDamageTypeNo)) {
    LogIndexError("IsTurretHasDamageType", "iTurretTypeNo", iTurretTypeNo, "iDamageTypeNo", iDamageTypeNo);
    return false;
  }
  return iTurretUpgDamageExpBase[static_cast<std::size_t>(iTurretTypeNo)][static_cast<std::size_t>(iDamageTypeNo)] >
         0;
}

int TurUpgMngr::GetDamageUnlockLevel(int iDamageTypeNo) const {
  if (!IsDamageIndex(iDamageTypeNo)) {
    LogIndexError("GetDamageUnlockLevel", "iDamageTypeNo", iDamageTypeNo);
    return 0;
  }
  return iDamageUnlockLevel[static_cast<std::size_t>(iDamageTypeNo)];
}

bool TurUpgMngr::IsDamageTypeAvailable(int iDamageTypeNo) const {
  if (!IsDamageIndex(iDamageTypeNo)) {
    LogIndexError("IsDamageTypeAvailable", "iDamageTypeNo", iDamageTypeNo);
    return false;
  }
  // The level itself counts: Lightning, set to 30, is available at 30 and not at 29.
  return GetLevelUserMax() >= iDamageUnlockLevel[static_cast<std::size_t>(iDamageTypeNo)];
}

bool TurUpgMngr::IsEffectTimeUpgrageAvailable(int iTurretTypeNo) const {
  if (!IsTurretIndex(iTurretTypeNo)) {
    LogIndexError("IsEffectTimeUpgrageAvailable", "iTurretTypeNo", iTurretTypeNo);
    return false;
  }
  const TurretTypes t = AsTurret(iTurretTypeNo);
  // Must name the same turrets as the cases in GetEffectTime, the only ones whose time reads the
  // upgrade counter.
  return t == TurretTypes::Slow || t == TurretTypes::Acid;
}

bool TurUpgMngr::IsRadiusUpgrageAvailable(int iTurretTypeNo) const {
  if (!IsTurretIndex(iTurretTypeNo)) {
    LogIndexError("IsRadiusUpgrageAvailable", "iTurretTypeNo", iTurretTypeNo);
    return false;
  }
  const TurretTypes t = AsTurret(iTurretTypeNo);
  // Leaves out the two turrets whose radius GetRadius fixes at 1.5, where an upgrade would have no
  // effect; the two have to change together.
  return t != TurretTypes::Flame && t != TurretTypes::Acid;
}
