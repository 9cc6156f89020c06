#pragma once
// WayCover: how much of each way a turret standing on a parcel would reach — the figure the
// autoplayer ranks parcels by. Each way is sampled every half unit; a sample near the way's end
// (the base) weighs a little more than one near its entry, since an enemy there is the last chance
// before a life is lost. For every parcel the distances of all samples are sorted once per level,
// so the cover of any radius is one binary search per way.
//
// Owned by the AutoPlayer, rebuilt (Build) when a new level starts; Cover() is then cheap enough to
// ask for every parcel and every turret a few times a second.

#include <cstddef>
#include <vector>

#include "platform/core/Math.h"

namespace app::autoplay {

class WayCover {
 public:
  static constexpr float fSampleStep = 0.5f;
  // Weight of a way's first sample; its last (at the base) weighs 1.
  static constexpr float fStartWeight = 0.7f;

  struct WayShape {
    std::vector<engine::Vec2> listPoints;
    bool bAir = false;
  };

  // The ways and the parcel centres (column-major: index c × rows + r) of the level.
  void Build(const std::vector<WayShape>& listWay, const std::vector<engine::Vec2>& listParcel);
  void Clear();
  bool empty() const { return listParcel_.empty(); }

  std::size_t wayCount() const { return listAir_.size(); }
  bool isAir(std::size_t iWay) const { return listAir_[iWay]; }

  // Way length of iWay within fRadius of parcel iParcel, each stretch weighted by its place on the
  // way (bWeighted) or not.
  float Cover(std::size_t iParcel, std::size_t iWay, float fRadius, bool bWeighted = true) const;
  // Summed over all ways, unweighted.
  float CoverAll(std::size_t iParcel, float fRadius) const;

 private:
  struct Reach {
    std::vector<float> listDistance;  // sorted
    std::vector<float> listWeightSum;  // prefix sums of the weights in the same order
  };
  std::vector<bool> listAir_;
  // Per parcel, per way.
  std::vector<std::vector<Reach>> listParcel_;
};

}  // namespace app::autoplay
