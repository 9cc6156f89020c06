#pragma once
// Waitable: something a routine can wait for that finishes on its own (a web request, a loading
// step). A routine that does `co_await waitable` resumes in the first routine phase in which
// `isReady()` is true. The waitable must outlive the wait; the engine polls it once per frame.

namespace engine {

class Waitable {
 public:
  virtual ~Waitable() = default;
  virtual bool isReady() const = 0;
};

}  // namespace engine
