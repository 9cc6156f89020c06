#pragma once
// LoopCurve: a smooth random control curve that repeats exactly once per loop.
//
// Loop recipes use it for the slow swells of a flame or the surging of an arc: anything that must be
// back at its starting value when the loop comes round. Random knots are spaced evenly around the
// loop and joined by cosine interpolation, wrapping from the last knot to the first. Owned by the
// recipe that draws it; seeded, so the same curve every build.

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "synth/Noise.h"

namespace synth {

class LoopCurve {
 public:
  LoopCurve(int knots, std::uint32_t seed, float low, float high) {
    Noise rng(seed);
    for (int i = 0; i < knots; ++i) knots_.push_back(rng.uniform(low, high));
  }

  // Value at a position measured in loops; 1.0 is the same point as 0.0.
  float at(double loops) const {
    const double x = (loops - std::floor(loops)) * static_cast<double>(knots_.size());
    const auto i = static_cast<std::size_t>(x);
    const float f = static_cast<float>(x - static_cast<double>(i));
    const float a = knots_[i % knots_.size()];
    const float b = knots_[(i + 1) % knots_.size()];
    const float w = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * f);
    return a + (b - a) * w;
  }

 private:
  std::vector<float> knots_;
};

}  // namespace synth
