/*
 * Sightings are grouped into a bounded table of resistance mixes with a count for each, from which
 * share and Effective are worked out.
 */
#include "app/autoplay/Threat.h"

#include <cmath>

namespace app::autoplay {

void Threat::Reset() { *this = Threat{}; }

void Threat::See(const Resist& resist, bool bAir) {
  bAirSeen_ = bAirSeen_ || bAir;
  fSeenTotal_ += 1.0f;
  for (std::size_t i = 0; i < iMixCount_; ++i) {
    bool bSame = true;
    // Each value is compared with the stored mix, which a match leaves unchanged: 0.30 and 0.35
    // match, 0.30 and 0.40 do not.
    for (std::size_t d = 0; d < resist.size(); ++d) bSame = bSame && std::fabs(listMix_[i][d] - resist[d]) < 0.08f;
    if (bSame) {
      listSeen_[i] += 1.0f;
      return;
    }
  }
  // A full table folds a new mix into the least seen one.
  std::size_t i = iMixCount_;
  if (i == iMixMax) {
    i = 0;
    for (std::size_t k = 1; k < iMixMax; ++k) {
      if (listSeen_[k] < listSeen_[i]) i = k;
    }
  } else {
    ++iMixCount_;
  }
  listMix_[i] = resist;
  // A replaced mix hands its count on, 3 becoming 4, so the counts still add up to fSeenTotal_.
  listSeen_[i] += 1.0f;
}

float Threat::share(std::size_t i) const {
  if (iMixCount_ == 0 || fSeenTotal_ <= 0.0f) return 1.0f;
  return listSeen_[i] / fSeenTotal_;
}

float Threat::Effective(const std::array<float, TurUpgMngr::iDamageTypeCount>& dps, std::size_t i) const {
  const Resist& r = mix(i);
  float f = 0.0f;
  for (std::size_t d = 0; d < dps.size(); ++d) f += dps[d] * (1.0f - r[d]);
  return f;
}

}  // namespace app::autoplay
