/*
 * Adds the engine's unscaled time, rounded down, to the start moment: after 59.9 seconds it reads
 * 59 later.
 */
#include "app/ReplayClock.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace app {

engine::DateTime ReplayClock::localNow() const {
  engine::DateTime now = start_;
  now.unixSeconds += static_cast<std::int64_t>(std::floor(engine::Engine::current().clock().unscaledTime));
  return now;
}

}  // namespace app
