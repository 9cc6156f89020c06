#pragma once
// Threat: what the autoplayer has learnt of a level's enemies by watching them — the resistances
// they carry (the badges over their heads), how often each mix was seen, and whether flyers came.
// The strategy weighs every turret against these mixes, so a wave of fire-proof enemies calls for
// other damage than fire, and a defence of one damage type looks as weak as it is.
//
// Owned by the AutoPlayer, reset at every level start and fed a few times a second with the
// enemies walking. Fixed arrays only.

#include <array>
#include <cstddef>

#include "combat/TurUpgMngr.h"
#include "enemies/EnemyInfo.h"

namespace app::autoplay {

class Threat {
 public:
  static constexpr std::size_t iMixMax = 12;
  using Resist = EnemyInfo::ResistArray;

  void Reset();
  // One look at one enemy.
  void See(const Resist& resist, bool bAir);

  // The mixes seen (at least one: no resistance, before any enemy came) and each one's share.
  std::size_t mixCount() const { return iMixCount_ == 0 ? 1 : iMixCount_; }
  const Resist& mix(std::size_t i) const { return iMixCount_ == 0 ? none_ : listMix_[i]; }
  float share(std::size_t i) const;
  bool airSeen() const { return bAirSeen_; }

  // Damage per second that reaches an enemy of mix i from a per-type damage vector.
  float Effective(const std::array<float, TurUpgMngr::iDamageTypeCount>& dps, std::size_t i) const;

 private:
  std::array<Resist, iMixMax> listMix_{};
  std::array<float, iMixMax> listSeen_{};
  std::size_t iMixCount_ = 0;
  float fSeenTotal_ = 0.0f;
  bool bAirSeen_ = false;
  Resist none_{};
};

}  // namespace app::autoplay
