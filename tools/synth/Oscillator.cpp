/*
 * Fills the sine table, with one extra entry so interpolation can read past the last step.
 */
#include "synth/Oscillator.h"

#include <numbers>

namespace synth::detail {

SineTable::SineTable() {
  for (int i = 0; i <= kSineTableSize; ++i) {
    values[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kSineTableSize));
  }
}

}  // namespace synth::detail
