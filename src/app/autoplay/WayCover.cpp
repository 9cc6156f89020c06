/*
 * Build turns each way into point samples and stores, per parcel and way, their distances in
 * ascending order beside running sums of their weights. Cover finds by binary search how many
 * samples lie within a radius and reads the sum at that place. Before Build, or after Clear, every
 * cover is 0.
 */
#include "app/autoplay/WayCover.h"

#include <algorithm>
#include <numeric>

namespace app::autoplay {

using engine::Vec2;

void WayCover::Clear() {
  listAir_.clear();
  listParcel_.clear();
}

void WayCover::Build(const std::vector<WayShape>& listWay, const std::vector<Vec2>& listParcel) {
  Clear();
  std::vector<std::vector<Vec2>> listSample(listWay.size());
  std::vector<std::vector<float>> listWeight(listWay.size());
  for (std::size_t w = 0; w < listWay.size(); ++w) {
    const std::vector<Vec2>& pts = listWay[w].listPoints;
    listAir_.push_back(listWay[w].bAir);
    for (std::size_t i = 1; i < pts.size(); ++i) {
      const float fLen = Vec2::distance(pts[i - 1], pts[i]);
      // A segment 1.7 long gives 3 samples, at its start, a third and two thirds; its end is left
      // to the next segment, so corners are not sampled twice.
      const int n = std::max(1, static_cast<int>(fLen / fSampleStep));
      for (int k = 0; k < n; ++k) {
        listSample[w].push_back(pts[i - 1] + (pts[i] - pts[i - 1]) * (static_cast<float>(k) / static_cast<float>(n)));
      }
    }
    if (!pts.empty()) listSample[w].push_back(pts.back());
    const std::size_t n = listSample[w].size();
    for (std::size_t k = 0; k < n; ++k) {
      // Weights rise evenly by sample index: four samples get 0.7, 0.8, 0.9 and 1. The max avoids
      // dividing by zero for a single sample, which gets 0.7.
      listWeight[w].push_back(fStartWeight + (1.0f - fStartWeight) * static_cast<float>(k) /
                                                 static_cast<float>(std::max<std::size_t>(1, n - 1)));
    }
  }
  listParcel_.resize(listParcel.size());
  std::vector<std::size_t> order;
  for (std::size_t p = 0; p < listParcel.size(); ++p) {
    listParcel_[p].resize(listWay.size());
    for (std::size_t w = 0; w < listWay.size(); ++w) {
      const std::vector<Vec2>& s = listSample[w];
      std::vector<float> dist(s.size());
      for (std::size_t k = 0; k < s.size(); ++k) dist[k] = Vec2::distance(s[k], listParcel[p]);
      order.resize(s.size());
      std::iota(order.begin(), order.end(), std::size_t{0});
      // Indices are sorted instead of distances, so that each distance stays paired with its
      // sample's weight.
      std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return dist[a] < dist[b]; });
      Reach& reach = listParcel_[p][w];
      float fSum = 0.0f;
      for (std::size_t k : order) {
        reach.listDistance.push_back(dist[k]);
        fSum += listWeight[w][k];
        reach.listWeightSum.push_back(fSum);
      }
    }
  }
}

float WayCover::Cover(std::size_t iParcel, std::size_t iWay, float fRadius, bool bWeighted) const {
  if (iParcel >= listParcel_.size() || iWay >= listParcel_[iParcel].size()) return 0.0f;
  const Reach& reach = listParcel_[iParcel][iWay];
  // A sample exactly at fRadius counts: distances 1, 2, 2, 3 with radius 2 give n = 3, which is
  // 1.5 units unweighted.
  const auto n = static_cast<std::size_t>(
      std::upper_bound(reach.listDistance.begin(), reach.listDistance.end(), fRadius) - reach.listDistance.begin());
  if (n == 0) return 0.0f;
  return (bWeighted ? reach.listWeightSum[n - 1] : static_cast<float>(n)) * fSampleStep;
}

float WayCover::CoverAll(std::size_t iParcel, float fRadius) const {
  float f = 0.0f;
  for (std::size_t w = 0; w < wayCount(); ++w) f += Cover(iParcel, w, fRadius, false);
  return f;
}

}  // namespace app::autoplay
