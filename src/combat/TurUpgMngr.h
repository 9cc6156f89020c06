#pragma once
// TurUpgMngr: the balance of the eleven turret types (static `ins`).
//
// The one place that knows what a turret costs in coins to buy, raise and sell, what each permanent
// upgrade costs in experience, from which map level a turret type or a damage type can be used, and
// how a turret's type, its in-level level (0, 1 or 2) and the slot's permanent upgrades become
// damage per second, shot interval, effect time and radius. It keeps no per-turret state: turrets,
// build menus, the weapon bar, the placement preview, the upgrade screen, the map and the wave
// parameters all ask it.
//
// One component per scene that needs prices or values (level scenes, the map with its upgrade
// screen); the scene owns it. It sets `ins` when created, fills its tables then, and clears `ins`
// when its scene goes, so a new scene's copy replaces the old one. The tables never change after
// creation.
//
// The permanent upgrade counters and the highest level reached are read from the save data of the
// current slot (`US.ins`) at every query, so a purchase on the upgrade screen shows at once. A scene
// without save data answers as a slot without upgrades at level 0, and says so once in the log.
//
// Every query exists with enumerations and with plain integers; the enumeration form forwards to
// the integer form. Arguments outside the tables (a turret type outside 0..10, `None` included, a
// damage type outside 0..3, a level outside 0..2) are a caller's mistake: the query logs
// "TurUpgMngr:<query> -> index out of range : ..." with the arguments and answers 0 (false for the
// yes/no queries). Only `GetBaseTime` answers 0 for an unknown turret without complaint, and
// `GetEffectTime` answers 0 for every turret but `Slow` and `Acid`.
//
// All real arithmetic is single precision, as the balance was tuned that way.

#include <array>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

class TurUpgMngr : public engine::Component {
 public:
  // The turret types. Turrets, menus and the save data index their per-type arrays with these.
  enum class TurretTypes {
    None = -1,
    Gun = 0,
    Mach = 1,
    Gaus = 2,
    Laser = 3,
    Slow = 4,
    Canon = 5,
    Plasma = 6,
    Flame = 7,
    Acid = 8,
    Rocket = 9,
    Tesla = 10,
  };
  // The damage types; every damage and resistance vector is indexed by them.
  enum class DamageTypes { Physical = 0, Fire = 1, Lightning = 2, Poison = 3 };
  // The three kinds of permanent upgrade.
  enum class UpgradeTypes { Damage = 0, Radius = 1, Time = 2 };

  static constexpr int iTurretCount = 11;
  static constexpr int iDamageTypeCount = 4;
  static constexpr int iTurretLevelCount = 3;

  static inline TurUpgMngr* ins = nullptr;

  // Member names as they appear in logs, keys and reports; an unknown value gives its number.
  static std::string TurretTypeName(int iTurretTypeNo);
  static std::string TurretTypeName(TurretTypes turretType) { return TurretTypeName(static_cast<int>(turretType)); }
  static std::string DamageTypeName(int iDamageTypeNo);
  static std::string DamageTypeName(DamageTypes damageType) { return DamageTypeName(static_cast<int>(damageType)); }

  // Experience costs of the next permanent upgrade, given how many are bought already. A damage
  // cost of 0 means the turret has no upgrade of that damage type. Costs grow without limit (they
  // stop at the largest int rather than wrapping).
  int GetUpgradeDamageExp(int iTurretTypeNo, int iDamageTypeNo, int iCurUpgCount) const;
  int GetUpgradeDamageExp(TurretTypes turretType, DamageTypes damageType, int iCurUpgCount) const {
    return GetUpgradeDamageExp(static_cast<int>(turretType), static_cast<int>(damageType), iCurUpgCount);
  }
  int GetUpgradeRadiusExp(int iTurretTypeNo, int iCurUpgCount) const;
  int GetUpgradeRadiusExp(TurretTypes turretType, int iCurUpgCount) const {
    return GetUpgradeRadiusExp(static_cast<int>(turretType), iCurUpgCount);
  }
  int GetUpgradeEffectTimeExp(int iTurretTypeNo, int iCurUpgCount) const;
  int GetUpgradeEffectTimeExp(TurretTypes turretType, int iCurUpgCount) const {
    return GetUpgradeEffectTimeExp(static_cast<int>(turretType), iCurUpgCount);
  }

  // Coins. GetBuyPrice(t, 0) buys the turret; GetBuyPrice(t, k + 1) raises it from level k.
  // GetDestroyPrice(t, L) pays back half of everything spent on a turret of level L, rounded up.
  int GetBuyPrice(int iTurretTypeNo, int iTurretUpgLevel) const;
  int GetBuyPrice(TurretTypes turretType, int iTurretUpgLevel) const {
    return GetBuyPrice(static_cast<int>(turretType), iTurretUpgLevel);
  }
  int GetDestroyPrice(int iTurretTypeNo, int iTurretUpgLevel) const;
  int GetDestroyPrice(TurretTypes turretType, int iTurretUpgLevel) const {
    return GetDestroyPrice(static_cast<int>(turretType), iTurretUpgLevel);
  }

  // A turret's values at level 0..2 with the slot's permanent upgrades: damage per second of one
  // damage type, seconds between shots, seconds of slow or acid, range radius in world units.
  float GetBaseValuePerSec(int iTurretTypeNo, int iDamageTypeNo, int iTurretUpgLevel) const;
  float GetBaseValuePerSec(TurretTypes turretType, DamageTypes damageType, int iTurretUpgLevel) const {
    return GetBaseValuePerSec(static_cast<int>(turretType), static_cast<int>(damageType), iTurretUpgLevel);
  }
  float GetBaseTime(int iTurretTypeNo, int iTurretUpgLevel) const;
  float GetBaseTime(TurretTypes turretType, int iTurretUpgLevel) const {
    return GetBaseTime(static_cast<int>(turretType), iTurretUpgLevel);
  }
  float GetEffectTime(int iTurretTypeNo, int iTurretUpgLevel) const;
  float GetEffectTime(TurretTypes turretType, int iTurretUpgLevel) const {
    return GetEffectTime(static_cast<int>(turretType), iTurretUpgLevel);
  }
  float GetRadius(int iTurretTypeNo, int iTurretUpgLevel) const;
  float GetRadius(TurretTypes turretType, int iTurretUpgLevel) const {
    return GetRadius(static_cast<int>(turretType), iTurretUpgLevel);
  }

  // Unlocking, judged by the slot's highest level reached (`US.iLevelUserMax`). A turret is
  // unlocked from its own level on, provided one of its damage types is available too (`Slow`
  // deals none and needs only its own level). IsTurretHasDamageType tells which damage types a
  // turret shows and can be upgraded in, which for a few turrets is not what they deal.
  int GetTurretUnlockLevel(int iTurretTypeNo) const;
  int GetTurretUnlockLevel(TurretTypes turretType) const { return GetTurretUnlockLevel(static_cast<int>(turretType)); }
  bool IsTurretUnlocked(int iTurretTypeNo) const;
  bool IsTurretUnlocked(TurretTypes turretType) const { return IsTurretUnlocked(static_cast<int>(turretType)); }
  bool IsTurretHasDamageType(int iTurretTypeNo, int iDamageTypeNo) const;
  bool IsTurretHasDamageType(TurretTypes turretType, DamageTypes damageType) const {
    return IsTurretHasDamageType(static_cast<int>(turretType), static_cast<int>(damageType));
  }
  int GetDamageUnlockLevel(int iDamageTypeNo) const;
  int GetDamageUnlockLevel(DamageTypes damageType) const { return GetDamageUnlockLevel(static_cast<int>(damageType)); }
  bool IsDamageTypeAvailable(int iDamageTypeNo) const;
  bool IsDamageTypeAvailable(DamageTypes damageType) const {
    return IsDamageTypeAvailable(static_cast<int>(damageType));
  }

  // Which permanent upgrades a turret type offers: effect time only for `Slow` and `Acid`, radius
  // for all but `Flame` and `Acid`, whose radius is fixed.
  bool IsEffectTimeUpgrageAvailable(int iTurretTypeNo) const;
  bool IsEffectTimeUpgrageAvailable(TurretTypes turretType) const {
    return IsEffectTimeUpgrageAvailable(static_cast<int>(turretType));
  }
  bool IsRadiusUpgrageAvailable(int iTurretTypeNo) const;
  bool IsRadiusUpgrageAvailable(TurretTypes turretType) const {
    return IsRadiusUpgrageAvailable(static_cast<int>(turretType));
  }

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  // The slot's counters, or zeros when the scene holds no save data.
  int GetDamageUpgCount(int iTurretTypeNo, int iDamageTypeNo) const;
  int GetRadiusUpgCount(int iTurretTypeNo) const;
  int GetTimeUpgCount(int iTurretTypeNo) const;
  int GetLevelUserMax() const;
  void ReportMissingSaveData() const;

  std::array<std::array<int, iDamageTypeCount>, iTurretCount> iTurretUpgDamageExpBase{};
  std::array<std::array<int, iTurretLevelCount>, iTurretCount> iTurretBuyPrice{};
  std::array<int, iTurretCount> iTurretUnlockLevel{};
  std::array<int, iDamageTypeCount> iDamageUnlockLevel{};
  std::array<int, iTurretCount> iRadiusUpgDamageExpBase{};
  std::array<int, iTurretCount> iEffectTimeUpgDamageExpBase{};
  mutable bool bMissingSaveDataReported = false;
};
