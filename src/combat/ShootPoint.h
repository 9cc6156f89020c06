#pragma once
// ShootPoint: where a turret's muzzle is, for any aim angle, at one turret level.
//
// A component on the turret object, one per level (Turret.listShootPoints[iLevel]); the turret
// template fills it from the art's measurements (assets/turrets/shootpoints.json) and nothing
// changes it afterwards. The art is drawn at sixteen or more angles, but measuring a muzzle on
// every picture would be tedious and error-prone: instead the seven offsets of the first quarter
// circle (0°, 15° … 90°) are measured and the other three quarters are mirrored about vCenter,
// the point the barrel turns around. Read by the turret when it places its muzzle flash,
// projectiles, sprays and tesla bolts.

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class ShootPoint : public engine::Component {
 public:
  static constexpr int iPointCount = 7;
  static constexpr float fPointStep = 15.0f;

  // Mirror centre, relative to the turret.
  engine::Vec3 vCenter{};
  // Muzzle offsets relative to the turret for 0°, 15°, 30°, 45°, 60°, 75° and 90°.
  std::array<engine::Vec3, iPointCount> vList{};

  // The muzzle offset for an aim of fRot degrees (0 = +x, counter-clockwise): the measured point of
  // the 15° step at or below the angle, mirrored into the angle's quarter. Exactly 360 counts as
  // the last quarter and so gives the 0° point (mirrored about the centre's height, which the art
  // draws level with it). Angles outside [0, 360] are brought into it first.
  engine::Vec3 GetShootPoint(float fRot) const;
};
