#include "platform/core/Routine.h"

#include <array>
#include <cstdlib>
#include <exception>
#include <new>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

// Coroutine frames are recycled by size class so that a level in full swing starts routines without
// touching the heap. The pool only grows; it is per process and game-thread only.
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are pooled

struct FreeBlock {
  FreeBlock* next;
};

std::array<FreeBlock*, kClasses>& freeLists() {
  static std::array<FreeBlock*, kClasses> lists{};
  return lists;
}

std::size_t sizeClass(std::size_t size) { return (size + kGranule - 1) / kGranule; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t cls = sizeClass(size);
  if (cls < kClasses) {
    FreeBlock*& head = freeLists()[cls];
    if (head) {
      FreeBlock* block = head;
      head = block->next;
      return block;
    }
    return ::operator new(cls * kGranule);
  }
  return ::operator new(size);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
  const std::size_t cls = sizeClass(size);
  if (cls < kClasses) {
    auto* block = static_cast<FreeBlock*>(p);
    block->next = freeLists()[cls];
    freeLists()[cls] = block;
    return;
  }
  ::operator delete(p);
}

void Routine::promise_type::unhandled_exception() noexcept {
  Log::error("Routine", "an exception left a routine; stopping");
  std::terminate();
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

namespace detail {
void beginWait(RoutineWait& wait, RoutineWait::Kind kind, double seconds, const Waitable* w) {
  const FrameClock& clock = Engine::current().clock();
  wait.kind = kind;
  wait.frame = clock.frameCount;
  wait.waitable = w;
  switch (kind) {
    case RoutineWait::Kind::Seconds:
      wait.until = clock.time + seconds;
      break;
    case RoutineWait::Kind::RealSeconds:
      wait.until = clock.unscaledTime + seconds;
      break;
    default:
      wait.until = 0.0;
      break;
  }
}
}  // namespace detail

}  // namespace engine
