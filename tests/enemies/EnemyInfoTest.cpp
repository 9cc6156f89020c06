// Enemy types and their main types, and the record a spawned enemy gets: its own speed and health,
// its attack's shared resistances.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "enemies/EnemyInfo.h"
#include "platform/core/Log.h"
#include "waves/WaveAttack.h"

namespace {

using E = EnemyInfo::EnemyTypes;
using M = EnemyInfo::EnemyMainTypes;

// The cases stand in enum order. The size check together with the check that each type's value
// equals its index proves that every value from 0 to the count appears once, so a newly added type
// fails here until it gets its row.
TEST(EnemyInfoTest, EveryTypeHasItsMainType) {
  struct Case {
    E type;
    M main;
    const char* sName;
  };
  const std::vector<Case> cases = {
      {E::Gunner, M::Humanoid, "Gunner"},     {E::Scout, M::Humanoid, "Scout"},
      {E::Sniper, M::Humanoid, "Sniper"},     {E::SoldierRed, M::Humanoid, "SoldierRed"},
      {E::SoldierYellow, M::Humanoid, "SoldierYellow"},
      {E::PonyA, M::Others, "PonyA"},         {E::PonyB, M::Others, "PonyB"},
      {E::PonyC, M::Others, "PonyC"},         {E::PonyD, M::Others, "PonyD"},
      {E::PonyE, M::Others, "PonyE"},         {E::PonyF, M::Others, "PonyF"},
      {E::PonyG, M::Others, "PonyG"},         {E::Suv, M::Others, "Suv"},
      {E::BuggyA, M::Others, "BuggyA"},       {E::BuggyB, M::Others, "BuggyB"},
      {E::BuggyC, M::Others, "BuggyC"},       {E::BuggyD, M::Others, "BuggyD"},
      {E::BuggyE, M::Others, "BuggyE"},       {E::BuggyF, M::Others, "BuggyF"},
      {E::BuggyG, M::Others, "BuggyG"},       {E::BuggyH, M::Others, "BuggyH"},
      {E::BuggyI, M::Others, "BuggyI"},       {E::TankA, M::Tank, "TankA"},
      {E::TankB, M::Tank, "TankB"},           {E::TankC, M::Tank, "TankC"},
      {E::TankD, M::Tank, "TankD"},           {E::TankE, M::Tank, "TankE"},
      {E::RobotA, M::Humanoid, "RobotA"},
  };
  ASSERT_EQ(static_cast<int>(cases.size()), EnemyInfo::iEnemyTypeCount);

  engine::LogCapture log;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(static_cast<int>(c.type), static_cast<int>(i)) << c.sName;
    EXPECT_EQ(EnemyInfo::GetMainEnemyType(c.type), c.main) << c.sName;
    EXPECT_EQ(EnemyInfo::EnemyTypeName(c.type), c.sName);
    EnemyInfo info;
    info.enemyType = c.type;
    EXPECT_EQ(info.GetMainType(), c.main) << c.sName;
  }
  // This check is needed for the Others rows: an unknown type also yields Others, but it logs a
  // line, so only an empty log shows that each type was really found.
  EXPECT_TRUE(log.lines().empty());
}

TEST(EnemyInfoTest, TypeOutsideTheTableIsLoggedAndCountsAsOthers) {
  // 28 is the first value past the last type, RobotA at 27, and −1 lies below the first, so both
  // ends of the lookup are tried.
  for (int iType : {28, -1}) {
    engine::LogCapture log;
    EXPECT_EQ(EnemyInfo::GetMainEnemyType(static_cast<E>(iType)), M::Others);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "Enemy->GetMainEnemyType : Missing main type for " + std::to_string(iType));
  }
}

TEST(EnemyInfoTest, FreshRecordHasTheDefaultsAndNoResistance) {
  const EnemyInfo info;
  EXPECT_EQ(info.enemyType, E::Gunner);
  EXPECT_EQ(info.fSpeed, 1.0f);
  EXPECT_EQ(info.fHealth, 20.0f);
  EXPECT_EQ(info.iKillCoin, 5);
  EXPECT_EQ(info.iKillExp, 5);
  // The array has to exist even in a fresh record; the assertion stops the test before the loop
  // would dereference a null pointer.
  ASSERT_NE(info.listResist, nullptr);
  for (float r : *info.listResist) EXPECT_EQ(r, 0.0f);
}

// What the wave manager does at each spawn: copy the attack's values, point at its resistances.
EnemyInfo FromAttack(const WaveAttack& a) {
  EnemyInfo info;
  info.enemyType = a.enemyType;
  info.fHealth = a.fHealth;
  info.fSpeed = a.fSpeed;
  info.iKillCoin = a.iKillCoin;
  info.iKillExp = a.iKillExp;
  // This copies the shared pointer and not the array, so every record made from one attack refers
  // to the same resistances and keeps them alive. The other values are plain copies.
  info.listResist = a.listResist;
  return info;
}

TEST(EnemyInfoTest, EnemiesOfOneAttackShareResistancesButNotSpeedOrHealth) {
  EnemyInfo first;
  EnemyInfo second;
  {
    // The attack is destroyed at the end of this block, so the checks after it read an array that
    // only the two records still own.
    auto attack = std::make_unique<WaveAttack>();
    attack->fSpeed = 2.0f;
    attack->fHealth = 80.0f;
    (*attack->listResist)[1] = 0.35f;
    first = FromAttack(*attack);
    second = FromAttack(*attack);

    WaveAttack other;
    // The pointers are compared, not the contents, so even two attacks with equal resistances must
    // have separate arrays.
    EXPECT_NE(FromAttack(other).listResist, first.listResist) << "each attack owns its own array";
  }
  // The attack left the wave; its enemies are still walking.
  first.fSpeed = 0.5f;
  // Only the first record is changed; the second keeping 2 and 80 shows that speed and health are
  // not shared.
  first.fHealth = 10.0f;
  EXPECT_EQ(second.fSpeed, 2.0f);
  EXPECT_EQ(second.fHealth, 80.0f);
  EXPECT_EQ(first.listResist, second.listResist);
  EXPECT_EQ((*second.listResist)[1], 0.35f);
}

}  // namespace
