#pragma once
// WaveTemplate: one group of equal enemies in an attack shape — health, speed, count, spacing, a
// start delay and the enemies' type — and the built-in catalogue of shapes the waves are drawn from.
//
// Waves are not authored level by level. For every way that takes part in a wave the wave generator
// (WaveMngrHelper) calls GetRandomTemplate once: it draws one of 20 ground or 10 air shapes, scales
// the groups' health by the wave's multiplier, gives groups of one or two enemies on a ground way a
// big unit's type, and cuts the other groups into pieces of randomly chosen types. The result is
// new records the caller owns and may change; the generator copies them into attacks and drops
// them. The wave test tool holds a list of them as its hand-made wave.
//
// Every random number is drawn from engine::Random in a fixed order (documented at
// GetRandomTemplate), because a recorded seed must give the recorded wave. Game thread only.

#include <vector>

#include "battlefield/Way.h"
#include "enemies/EnemyInfo.h"

class WaveTemplate {
 public:
  using EnemyTypes = EnemyInfo::EnemyTypes;
  using WayTypes = Way::WayTypes;

  float fHealth = 1.0f;  // of each enemy; the catalogue's base value until GetRandomTemplate scales it
  float fSpeed = 1.0f;   // world units per second, before the way's multiplier
  int iCount = 1;
  float fDistanceToNext = 1.0f;  // spacing of two enemies of the group, in world units along the way
  // Seconds to wait before the group starts, counted from the moment it becomes current.
  float fAttackWaitTime = 0.0f;
  EnemyTypes enemyType = EnemyTypes::Scout;

  // The enemy types a piece may get: big units for groups of one or two on a ground way, the
  // others for pieces on ground ways, and the flyers.
  static inline const std::vector<EnemyTypes> listEnemyTypeTank = {
      EnemyTypes::BuggyA, EnemyTypes::BuggyB, EnemyTypes::BuggyC, EnemyTypes::BuggyD, EnemyTypes::BuggyE,
      EnemyTypes::BuggyF, EnemyTypes::BuggyG, EnemyTypes::BuggyH, EnemyTypes::BuggyI, EnemyTypes::TankA,
      EnemyTypes::TankB,  EnemyTypes::TankC,  EnemyTypes::TankD,  EnemyTypes::TankE,  EnemyTypes::RobotA};
  static inline const std::vector<EnemyTypes> listEnemyTypeGround = {
      EnemyTypes::Gunner, EnemyTypes::Scout, EnemyTypes::Sniper, EnemyTypes::SoldierRed, EnemyTypes::SoldierYellow,
      EnemyTypes::PonyA,  EnemyTypes::PonyB, EnemyTypes::PonyC,  EnemyTypes::PonyD,      EnemyTypes::PonyE,
      EnemyTypes::PonyF,  EnemyTypes::PonyG, EnemyTypes::Suv};
  static inline const std::vector<EnemyTypes> listEnemyTypeAir = {EnemyTypes::RobotA};

  static constexpr int iGroundShapeCount = 20;
  static constexpr int iAirShapeCount = 10;

  // A new group of type `Scout`: health, speed, count, spacing, wait.
  static WaveTemplate WT(float fH, float fS, int iC, float fD, float fAWT);

  // One random shape of the ground (RGT) or air (RAT) catalogue, as new records (one draw).
  static std::vector<WaveTemplate> RGT();
  static std::vector<WaveTemplate> RAT();
  // The shapes by number, without a draw: what RGT and RAT return for that number, and the
  // catalogue's table for tools and tests. A number outside the catalogue gives no groups.
  static std::vector<WaveTemplate> GroundShape(int iShapeNo);
  static std::vector<WaveTemplate> AirShape(int iShapeNo);

  // The groups for one way of one wave. Draws, in this order: the shape; then per group either one
  // big-unit type (ground way, one or two enemies), or the number of pieces followed, per piece, by
  // its count and its type, and at the end the remainder's type. The first piece keeps the group's
  // wait and so does the remainder; middle pieces start at once. The pieces always add up to the
  // group's count.
  static std::vector<WaveTemplate> GetRandomTemplate(WayTypes wayType, float fMult);

  // A uniformly chosen entry of the matching list (one draw). An empty air list gives `RobotA`
  // without a draw.
  static EnemyTypes GetRandomGroundEnemyType();
  static EnemyTypes GetRandomTankEnemyType();
  static EnemyTypes GetRandomAirEnemyType();
};
