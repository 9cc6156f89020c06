#pragma once
// Routine: a timed routine written as a C++20 coroutine.
//
//   engine::Routine Blink(SpriteRenderer* sr) {
//     while (true) {
//       sr->setVisible(!sr->visible());
//       co_await engine::WaitSeconds(0.5f);   // game time: scaled by Time::timeScale()
//     }
//   }
//   ... startRoutine(Blink(sr));              // from start(), a handler, or another routine
//
// A routine is owned by the component that started it. It runs at once up to its first co_await,
// then resumes in the routine phase of the frame (after every Update) in which its wait is over.
// It is stopped, and its frame freed, when its object is deactivated or destroyed, or by
// Component::stopAllRoutines(). A routine may deactivate its own object: it is then stopped as soon
// as it next suspends.
//
// Awaitables: WaitSeconds (game time), WaitRealSeconds (unscaled time), WaitFrame (the next frame),
// and any engine::Waitable, for example a web request (`co_await *request`).
//
// Coroutine frames come from a recycling pool, so starting routines once a level runs allocates
// nothing. Game thread only.

#include <cstddef>
#include <cstdint>

#include "platform/core/Coroutine.h"
#include "platform/core/Waitable.h"

namespace engine {

// What a suspended routine is waiting for.
struct RoutineWait {
  enum class Kind : std::uint8_t { None, Seconds, RealSeconds, Frame, Waitable };
  Kind kind = Kind::None;
  double until = 0.0;                 // Seconds / RealSeconds: the clock value to reach
  std::int64_t frame = 0;             // the frame in which it suspended; it resumes in a later one
  const engine::Waitable* waitable = nullptr;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;

    Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine over to the scheduler (used by Component::startRoutine).
  Handle release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

namespace detail {
// Stamps the wait into the suspending routine's promise; the current clock comes from the engine.
void beginWait(RoutineWait& wait, RoutineWait::Kind kind, double seconds, const Waitable* w);
}  // namespace detail

struct WaitSeconds {
  float seconds;
  explicit WaitSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::beginWait(h.promise().wait, RoutineWait::Kind::Seconds, seconds, nullptr);
  }
  void await_resume() const noexcept {}
};

struct WaitRealSeconds {
  float seconds;
  explicit WaitRealSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::beginWait(h.promise().wait, RoutineWait::Kind::RealSeconds, seconds, nullptr);
  }
  void await_resume() const noexcept {}
};

struct WaitFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::beginWait(h.promise().wait, RoutineWait::Kind::Frame, 0.0, nullptr);
  }
  void await_resume() const noexcept {}
};

struct WaitUntilReady {
  const Waitable* waitable;
  bool await_ready() const noexcept { return waitable->isReady(); }
  void await_suspend(Routine::Handle h) const {
    detail::beginWait(h.promise().wait, RoutineWait::Kind::Waitable, 0.0, waitable);
  }
  void await_resume() const noexcept {}
};

inline WaitUntilReady operator co_await(const Waitable& w) { return WaitUntilReady{&w}; }

}  // namespace engine
