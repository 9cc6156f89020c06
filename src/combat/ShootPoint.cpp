#include "combat/ShootPoint.h"

#include <algorithm>
#include <cmath>

namespace {

// Index into the quarter table, kept inside it whatever the angle's rounding did.
int Clamp(int i) { return std::clamp(i, 0, ShootPoint::iPointCount - 1); }

}  // namespace

engine::Vec3 ShootPoint::GetShootPoint(float fRot) const {
  if (!(fRot >= 0.0f && fRot <= 360.0f)) {
    fRot = std::fmod(fRot, 360.0f);
    if (fRot < 0.0f) fRot += 360.0f;
    if (!(fRot >= 0.0f && fRot <= 360.0f)) fRot = 0.0f;  // NaN
  }
  // The table steps in whole degrees: 44.9° still uses the 30° point.
  const int k = static_cast<int>(fRot);
  const int iStep = static_cast<int>(fPointStep);
  if (fRot <= 90.0f) {
    const engine::Vec3 p = vList[static_cast<std::size_t>(Clamp(k / iStep))];
    return p;
  }
  if (fRot < 180.0f) {
    const engine::Vec3 p = vList[static_cast<std::size_t>(Clamp(6 - (k - 90) / iStep))];
    return {2.0f * vCenter.x - p.x, p.y, p.z};
  }
  if (fRot < 270.0f) {
    const engine::Vec3 p = vList[static_cast<std::size_t>(Clamp((k - 180) / iStep))];
    return {2.0f * vCenter.x - p.x, 2.0f * vCenter.y - p.y, p.z};
  }
  const engine::Vec3 p = vList[static_cast<std::size_t>(Clamp(6 - (k - 270) / iStep))];
  return {p.x, 2.0f * vCenter.y - p.y, p.z};
}
