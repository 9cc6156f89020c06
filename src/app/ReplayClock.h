#pragma once
// ReplayClock: the wall clock of a recorded or replayed run. It reads the moment the run began plus
// the game's unscaled frame time since, in whole seconds, so whatever the game does by the date and
// time (the daily reward, the pacing of adverts) happens in the same frame of the recording and of
// every replay, however fast either runs. main() installs it in place of the system clock.

#include "platform/services/Clock.h"

namespace app {

class ReplayClock final : public engine::Clock {
 public:
  explicit ReplayClock(engine::DateTime start) : start_(start) {}
  engine::DateTime localNow() const override;

 private:
  engine::DateTime start_;
};

}  // namespace app
