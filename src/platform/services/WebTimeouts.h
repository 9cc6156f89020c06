#pragma once
// WebTimeouts: how long a web request may take before it ends as a network error.
//
// Three bounds, in seconds: reaching the server (connect), the whole transfer (total), and a stretch
// in which less than a byte a second arrives (stall). The total bound is the hard one: a dead, hung
// or trickling server never keeps a request, and the routine waiting on it, open for longer. The
// stall bound ends a dead transfer early; curl measures the rate over its last few seconds, so a
// transfer that goes quiet right after a burst of data is ended up to about five seconds after
// `stallSeconds` (one that goes quiet before any body arrives, right on time).
//
// The app builds one with `fromSettings()` at start-up and hands it to the web client it creates;
// the values are read once and never change while the client lives.

namespace engine {

class SettingsStore;

struct WebTimeouts {
  float connectSeconds = 10.0f;
  float totalSeconds = 30.0f;
  float stallSeconds = 15.0f;

  // Anything above this is taken for a typo (milliseconds entered as seconds, say) rather than a wish.
  static constexpr float kMaxSeconds = 600.0f;

  // Reads "engine.web.connect_timeout_s", "engine.web.total_timeout_s" and
  // "engine.web.stall_timeout_s". A missing key quietly keeps its default; a stored value that is not
  // a real number, not positive or above kMaxSeconds is logged under "Web" and replaced by the
  // default, so a bad setting can neither disable a bound nor make every request fail at once.
  static WebTimeouts fromSettings(const SettingsStore& settings);
};

}  // namespace engine
