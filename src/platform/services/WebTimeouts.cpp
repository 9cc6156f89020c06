/*
 * Builds the web time limits by passing three settings through the same check, which returns
 * either the stored number or the built-in default and logs a rejected value. Each key is judged
 * alone, so one bad entry leaves the other two as set.
 */
#include "platform/services/WebTimeouts.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/services/SettingsStore.h"

namespace engine {
namespace {

std::string formatSeconds(float seconds) {
  // Shortest form that reads back the same; "30" rather than "30.000000".
  char buffer[32];
  const int n = std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(seconds));
  return std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
}

float readSeconds(const SettingsStore& settings, std::string_view key, float fallback) {
  // Tested first so that an absent key stays silent; past this line, every fallback is logged.
  if (!settings.hasKey(key)) return fallback;
  // NaN as the default tells "stored under another type" apart from any real the store could hold.
  const float value = settings.getFloat(key, std::numeric_limits<float>::quiet_NaN());
  if (std::isnan(value)) {
    Log::error("Web", std::string(key) + " is not a real number; using " + formatSeconds(fallback));
    return fallback;
  }
  // Zero and negatives fail the first test and infinity the second; 600 itself passes.
  if (!(value > 0.0f) || value > WebTimeouts::kMaxSeconds) {
    Log::error("Web", std::string(key) + " = " + formatSeconds(value) + " is outside (0, " +
                          formatSeconds(WebTimeouts::kMaxSeconds) + "]; using " +
                          formatSeconds(fallback));
    return fallback;
  }
  return value;
}

}  // namespace

WebTimeouts WebTimeouts::fromSettings(const SettingsStore& settings) {
  // Holds the in-class initial values, which serve as the fallbacks for the three reads.
  const WebTimeouts defaults;
  WebTimeouts t;
  t.connectSeconds =
      readSeconds(settings, "engine.web.connect_timeout_s", defaults.connectSeconds);
  t.totalSeconds = readSeconds(settings, "engine.web.total_timeout_s", defaults.totalSeconds);
  t.stallSeconds = readSeconds(settings, "engine.web.stall_timeout_s", defaults.stallSeconds);
  return t;
}

}  // namespace engine
