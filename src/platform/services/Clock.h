#pragma once
// Clock: the device's wall clock. `localNow()` is the current local time; `toUniversal()` turns a
// local time into universal time (UTC). The daily reward and the advertising pacing read it.
// SystemClock asks the operating system; FakeClock is set by tests.

#include <cstdint>

namespace engine {

// A moment as whole seconds since 1970-01-01 00:00:00 UTC, with the offset of the time zone it is
// expressed in (0 for universal time). The wall-clock reading is unixSeconds + utcOffsetSeconds.
struct DateTime {
  std::int64_t unixSeconds = 0;
  int utcOffsetSeconds = 0;

  std::int64_t wallSeconds() const { return unixSeconds + utcOffsetSeconds; }
  bool isUniversal() const { return utcOffsetSeconds == 0; }
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime localNow() const = 0;
  static DateTime toUniversal(DateTime local) { return DateTime{local.unixSeconds, 0}; }
};

class SystemClock final : public Clock {
 public:
  DateTime localNow() const override;
};

class FakeClock final : public Clock {
 public:
  explicit FakeClock(DateTime now = {}) : now_(now) {}
  DateTime localNow() const override { return now_; }
  void set(DateTime now) { now_ = now; }
  void advance(std::int64_t seconds) { now_.unixSeconds += seconds; }

 private:
  DateTime now_;
};

}  // namespace engine
