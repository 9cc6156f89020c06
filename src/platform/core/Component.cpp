/*
 * Delivers enable and disable hooks in matched pairs, with enabledNotified_ recording which came
 * last, and passes routines to the engine's runner.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RoutineRunner.h"

namespace engine {

void Component::update() { noUpdate_ = true; }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before awake() only the flag changes; no hook runs.
  if (!awoken_) return;
  if (enabled && gameObject_->activeInHierarchy() && !enabledNotified_) {
    // Set before the hook, so a setEnabled() call from inside it sees the new state.
    enabledNotified_ = true;
    Engine::current().noteActive(this);
    onEnable();
    Engine::current().queueStart(this);
  } else if (!enabled && enabledNotified_) {
    enabledNotified_ = false;
    Engine::current().noteActive(this);
    onDisable();
  }
}

void Component::startRoutine(Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return;
  if (!isActiveAndEnabled()) {
    // Like a routine stopped at once: an inactive object runs nothing.
    h.destroy();
    return;
  }
  // Counted before starting, because the routine runs at once and may itself call
  // stopAllRoutines().
  ++routineCount_;
  Engine::current().routines().start(this, h);
}

void Component::stopAllRoutines() {
  if (routineCount_ == 0) return;
  routineCount_ = 0;
  Engine::current().routines().stopOwnedBy(this);
}

}  // namespace engine
