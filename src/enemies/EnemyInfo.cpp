/*
 * Turns enemy type values into main types and printable names, and owns the zero resistance array
 * that new records share. The main type lookup falls back on the name lookup for its log message,
 * and the name lookup checks its index first, so a value outside the enumeration still gets a
 * readable answer.
 */
#include "enemies/EnemyInfo.h"

#include <string_view>

#include "platform/core/Log.h"

namespace {

using EnemyTypes = EnemyInfo::EnemyTypes;
using EnemyMainTypes = EnemyInfo::EnemyMainTypes;

bool IsEnemyTypeIndex(int iEnemyTypeNo) { return iEnemyTypeNo >= 0 && iEnemyTypeNo < EnemyInfo::iEnemyTypeCount; }

}  // namespace

// The switch has no default label, so a compiler that warns about unhandled enumerators can point
// out a newly added type.
EnemyMainTypes EnemyInfo::GetMainEnemyType(EnemyTypes enemyTypeCheck) {
  switch (enemyTypeCheck) {
    case EnemyTypes::Gunner:
    case EnemyTypes::Scout:
    case EnemyTypes::Sniper:
    case EnemyTypes::SoldierRed:
    case EnemyTypes::SoldierYellow:
    case EnemyTypes::RobotA:
      return EnemyMainTypes::Humanoid;
    case EnemyTypes::PonyA:
    case EnemyTypes::PonyB:
    case EnemyTypes::PonyC:
    case EnemyTypes::PonyD:
    case EnemyTypes::PonyE:
    case EnemyTypes::PonyF:
    case EnemyTypes::PonyG:
    case EnemyTypes::Suv:
    case EnemyTypes::BuggyA:
    case EnemyTypes::BuggyB:
    case EnemyTypes::BuggyC:
    case EnemyTypes::BuggyD:
    case EnemyTypes::BuggyE:
    case EnemyTypes::BuggyF:
    case EnemyTypes::BuggyG:
    case EnemyTypes::BuggyH:
    case EnemyTypes::BuggyI:
      return EnemyMainTypes::Others;
    case EnemyTypes::TankA:
    case EnemyTypes::TankB:
    case EnemyTypes::TankC:
    case EnemyTypes::TankD:
    case EnemyTypes::TankE:
      return EnemyMainTypes::Tank;
  }
  engine::Log::write("Enemy->GetMainEnemyType : Missing main type for " + EnemyTypeName(enemyTypeCheck));
  return EnemyMainTypes::Others;
}

std::string EnemyInfo::EnemyTypeName(EnemyTypes enemyType) {
  // Indexed by the enumerator's value, so the order must match EnemyTypes: SoldierRed is 3 and
  // reads the fourth entry. EnemyTemplates::FileStem derives art file names from these strings
  // ("SoldierRed" gives "soldier_red"), so renaming one also changes which sprites load.
  static constexpr std::array<std::string_view, iEnemyTypeCount> kNames = {
      "Gunner", "Scout",  "Sniper", "SoldierRed", "SoldierYellow", "PonyA",  "PonyB",
      "PonyC",  "PonyD",  "PonyE",  "PonyF",      "PonyG",         "Suv",    "BuggyA",
      "BuggyB", "BuggyC", "BuggyD", "BuggyE",     "BuggyF",        "BuggyG", "BuggyH",
      "BuggyI", "TankA",  "TankB",  "TankC",      "TankD",         "TankE",  "RobotA"};
  const int iEnemyTypeNo = static_cast<int>(enemyType);
  if (!IsEnemyTypeIndex(iEnemyTypeNo)) return std::to_string(iEnemyTypeNo);
  return std::string(kNames[static_cast<std::size_t>(iEnemyTypeNo)]);
}

std::string EnemyInfo::EnemyMainTypeName(EnemyMainTypes enemyMainType) {
  switch (enemyMainType) {
    case EnemyMainTypes::Air: return "Air";
    case EnemyMainTypes::Tank: return "Tank";
    case EnemyMainTypes::Others: return "Others";
    case EnemyMainTypes::Humanoid: return "Humanoid";
  }
  return std::to_string(static_cast<int>(enemyMainType));
}

const std::shared_ptr<const EnemyInfo::ResistArray>& EnemyInfo::NoResist() {
  // Built on the first call, so even a record created during static initialization gets a valid
  // pointer. make_shared with no arguments value-initializes the array, which makes every entry 0.
  static const std::shared_ptr<const ResistArray> kNoResist = std::make_shared<const ResistArray>();
  return kNoResist;
}
