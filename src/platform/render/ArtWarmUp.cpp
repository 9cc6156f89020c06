/*
 * Holds the warm-up's two counts in process-wide atomics, which report() overwrites and the
 * readers load without a lock.
 */
#include "platform/render/ArtWarmUp.h"

#include <atomic>

namespace engine {
namespace {

std::atomic<int> gDone{0};
std::atomic<int> gTotal{0};

}  // namespace

bool ArtWarmUp::busy() {
  const int total = gTotal.load();
  return total > 0 && gDone.load() < total;
}

float ArtWarmUp::progress() {
  const int total = gTotal.load();
  if (total <= 0) return 1.0f;
  const int done = gDone.load();
  // Capped at 1: 3 of 4 gives 0.75, 5 of 4 gives 1.
  return done >= total ? 1.0f : static_cast<float>(done) / static_cast<float>(total);
}

void ArtWarmUp::report(int done, int total) {
  gTotal.store(total);
  gDone.store(done);
}

}  // namespace engine
