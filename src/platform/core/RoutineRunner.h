#pragma once
// RoutineRunner: the engine's scheduler of timed routines. Components start and stop routines
// through Component::startRoutine / stopAllRoutines; the engine resumes them once per frame, after
// every update(). Walks by index, so routines may start or stop routines (their own included) while
// it runs.

#include <cstdint>
#include <vector>

#include "platform/core/Routine.h"

namespace engine {

class Component;

class RoutineRunner {
 public:
  RoutineRunner() = default;
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  void start(Component* owner, Routine::Handle handle);
  void stopOwnedBy(const Component* owner);
  void resumeReady();
  std::size_t running() const;

 private:
  struct Entry {
    Component* owner = nullptr;
    Routine::Handle handle;
    bool stopped = false;
  };
  bool isDue(const RoutineWait& wait) const;
  void resume(std::size_t index);
  void compact();

  std::vector<Entry> entries_;
  std::vector<std::size_t> stack_;  // indices of the routines executing now, innermost last
  bool needsCompact_ = false;
  bool walking_ = false;
};

}  // namespace engine
