#pragma once
// Instruction counts for the benchmarks: what callgrind counts inside the frames a benchmark
// measures, and nothing of its set-up or warm-up.
//
// A benchmark wraps its measured frames in a CountedFrames; run it under
//
//   valgrind --tool=callgrind --collect-atstart=no bench_x --benchmark_filter=BM_Y
//
// (bench/callgrind-count does that and divides for you) and callgrind's "Collected" total is the
// instructions of exactly those frames. At exit the binary prints, on standard error, one line per
// benchmark that counted: "callgrind-span BM_Y frames=N units=U unit=entity", so that the total
// divides into instructions per frame and per unit (an entity, a game second).
//
// Outside valgrind the toggles cost nothing and nothing is printed. Without valgrind's headers the
// benchmarks still build; they just cannot be counted.

#include <cstdio>
#include <map>
#include <string>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BM_HAVE_CALLGRIND 1
#else
#define BM_HAVE_CALLGRIND 0
#endif

namespace bench {

inline bool underValgrind() {
#if BM_HAVE_CALLGRIND
  return RUNNING_ON_VALGRIND != 0;
#else
  return false;
#endif
}

struct CountedSpan {
  long long frames = 0;
  double units = 0.0;  // summed over frames (entities per frame) or over runs (game seconds)
  std::string unit;
};

class CountedSpans {
 public:
  static CountedSpans& get() {
    static CountedSpans spans;
    return spans;
  }
  CountedSpan& operator[](const std::string& name) { return spans_[name]; }
  ~CountedSpans() {
    if (!underValgrind()) return;
    for (const auto& [name, s] : spans_) {
      std::fprintf(stderr, "callgrind-span %s frames=%lld units=%.3f unit=%s\n", name.c_str(), s.frames, s.units,
                   s.unit.c_str());
    }
  }

 private:
  std::map<std::string, CountedSpan> spans_;
};

// Turns callgrind's collection off when on and on when off (nothing outside valgrind).
inline void toggleCollect() {
#if BM_HAVE_CALLGRIND
  CALLGRIND_TOGGLE_COLLECT;
#endif
}

// Collection is on from construction to destruction (toggles nest badly: do not overlap two).
class CountedFrames {
 public:
  explicit CountedFrames(std::string name, std::string unit = "entity")
      : span_(CountedSpans::get()[name]) {
    span_.unit = std::move(unit);
#if BM_HAVE_CALLGRIND
    CALLGRIND_TOGGLE_COLLECT;
#endif
  }
  ~CountedFrames() {
#if BM_HAVE_CALLGRIND
    CALLGRIND_TOGGLE_COLLECT;
#endif
  }
  CountedFrames(const CountedFrames&) = delete;
  CountedFrames& operator=(const CountedFrames&) = delete;

  // Called once per measured frame with that frame's units (entities in play), or once per run
  // with its units (game seconds) and frames.
  void add(double units, long long frames = 1) {
    span_.units += units;
    span_.frames += frames;
  }

 private:
  CountedSpan& span_;
};

}  // namespace bench
