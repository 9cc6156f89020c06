/*
 * Pairs the system's whole-second time with the local zone's UTC offset at that same moment.
 */
#include "platform/services/Clock.h"

#include <ctime>

namespace engine {

DateTime SystemClock::localNow() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return DateTime{static_cast<std::int64_t>(now), static_cast<int>(local.tm_gmtoff)};
}

}  // namespace engine
