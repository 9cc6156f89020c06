/*
 * Keeps the handles of started routines, resumes those whose wait is over, and destroys a
 * routine's frame once it finishes or is stopped. Both start() and resumeReady() go through
 * resume(), which records the running index so that stopOwnedBy() does not destroy a frame that is
 * executing. Ended entries stay as empty slots until compact() removes them, because the indices
 * held by the stack and the walk must keep their meaning.
 */
#include "platform/core/RoutineRunner.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace engine {

RoutineRunner::~RoutineRunner() {
  for (auto& e : entries_) {
    if (e.handle) e.handle.destroy();
  }
}

void RoutineRunner::start(Component* owner, Routine::Handle handle) {
  if (!handle) return;
  entries_.push_back(Entry{owner, handle, false});
  resume(entries_.size() - 1);
}

void RoutineRunner::resume(std::size_t index) {
  Routine::Handle h = entries_[index].handle;
  stack_.push_back(index);
  h.resume();
  stack_.pop_back();
  // The vector may have grown while the routine ran: index again.
  Entry& e = entries_[index];
  if (e.stopped || h.done()) {
    h.destroy();
    e.handle = nullptr;
    e.owner = nullptr;
    e.stopped = true;
    needsCompact_ = true;
  }
}

void RoutineRunner::stopOwnedBy(const Component* owner) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.owner != owner || e.stopped) continue;
    e.stopped = true;
    needsCompact_ = true;
    // A routine that is executing right now (it may be the one stopping itself) is freed by
    // resume() once it suspends; every other one is freed here.
    if (std::find(stack_.begin(), stack_.end(), i) == stack_.end()) {
      e.handle.destroy();
      e.handle = nullptr;
      e.owner = nullptr;
    }
  }
  if (stack_.empty() && !walking_ && needsCompact_) compact();
}

bool RoutineRunner::isDue(const RoutineWait& wait) const {
  const FrameClock& clock = Engine::current().clock();
  // A wait begun in frame 10 is not due before frame 11. Even a zero-second wait therefore gives
  // up the rest of its frame, and a routine started during the walk is not resumed again by it.
  if (clock.frameCount <= wait.frame) return false;
  switch (wait.kind) {
    case RoutineWait::Kind::Seconds:
      // The tolerance ends the wait on time when the summed frame steps miss the target only by
      // rounding.
      return clock.time + 1e-9 >= wait.until;
    case RoutineWait::Kind::RealSeconds:
      return clock.unscaledTime + 1e-9 >= wait.until;
    case RoutineWait::Kind::Waitable:
      return wait.waitable == nullptr || wait.waitable->isReady();
    case RoutineWait::Kind::Frame:
    case RoutineWait::Kind::None:
      return true;
  }
  return true;
}

void RoutineRunner::resumeReady() {
  walking_ = true;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    // Not to be used after resume(i), which may reallocate the vector.
    Entry& e = entries_[i];
    if (e.stopped || !e.handle) continue;
    if (!isDue(e.handle.promise().wait)) continue;
    resume(i);
  }
  walking_ = false;
  if (needsCompact_) compact();
}

void RoutineRunner::compact() {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [](const Entry& e) { return e.stopped && !e.handle; }),
                 entries_.end());
  needsCompact_ = false;
}

std::size_t RoutineRunner::running() const {
  std::size_t n = 0;
  for (const auto& e : entries_) n += (!e.stopped && e.handle) ? 1 : 0;
  return n;
}

}  // namespace engine
