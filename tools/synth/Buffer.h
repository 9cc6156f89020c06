#pragma once
// Buffer: planar floating-point audio, one or two channels, at the game's one sample rate.
//
// Every recipe renders into Buffers and hands one back; the sound bank turns the finished Buffer into
// a WAV file. Samples are nominally in [-1, 1]; nothing clips while mixing, so headroom is settled
// once at the end by `normalise`.
//
// Looping material is rendered longer than its loop and then folded (`foldLoop`): whatever rings on
// past the loop's end (note tails, filter ring-out, reverb) is added back onto its beginning. That is
// exactly what a listener hears on the second time round, so the last sample flows into the first.

#include <cstdint>
#include <vector>

namespace synth {

inline constexpr int kSampleRate = 44100;

inline std::int64_t secondsToFrames(double seconds) { return static_cast<std::int64_t>(seconds * kSampleRate + 0.5); }

class Buffer {
 public:
  Buffer() = default;
  Buffer(int channels, std::int64_t frames);

  int channels() const { return static_cast<int>(data_.size()); }
  std::int64_t frames() const { return frames_; }
  double seconds() const { return static_cast<double>(frames_) / kSampleRate; }

  float* channel(int c) { return data_[static_cast<std::size_t>(c)].data(); }
  const float* channel(int c) const { return data_[static_cast<std::size_t>(c)].data(); }

  // Adds `count` samples of a mono source starting at frame `at`, scaled by `gainLeft` (and by
  // `gainRight` on the right channel of a stereo buffer). Whatever would fall past the end is
  // dropped: a one-shot is sized to hold its sounds.
  void mix(const float* source, std::int64_t count, std::int64_t at, float gainLeft, float gainRight) {
    mixSpan(source, count, at, gainLeft, gainRight, 0);
  }
  void mix(const std::vector<float>& source, std::int64_t at, float gain) {
    mix(source.data(), static_cast<std::int64_t>(source.size()), at, gain, gain);
  }
  // Adds another buffer (a mono source goes to both channels of a stereo one).
  void mix(const Buffer& source, std::int64_t at, float gain);

  // As `mix`, for a buffer that will be folded to a loop of `loopFrames`: whatever would fall past
  // the end lands where folding would have put it, so even a tail longer than the buffer's spare
  // room comes round correctly.
  void mixLooped(const float* source, std::int64_t count, std::int64_t at, float gainLeft, float gainRight,
                 std::int64_t loopFrames) {
    mixSpan(source, count, at, gainLeft, gainRight, loopFrames);
  }
  void mixLooped(const std::vector<float>& source, std::int64_t at, float gain, std::int64_t loopFrames) {
    mixLooped(source.data(), static_cast<std::int64_t>(source.size()), at, gain, gain, loopFrames);
  }

  // Adds everything after `loopFrames` onto the start (repeatedly, if the tail is longer than the
  // loop) and shortens the buffer to `loopFrames`.
  void foldLoop(std::int64_t loopFrames);
  void resize(std::int64_t frames);

  // Linear ramps over the first or last `count` frames; a one-shot gets both so it starts and ends
  // on silence.
  void fadeIn(std::int64_t count);
  void fadeOut(std::int64_t count);

  float peak() const;
  void scale(float gain);
  // Scales so the largest magnitude sits at `peakDb` dBFS; a silent buffer is left alone.
  void normalise(float peakDb);
  // Removes any constant offset (per channel); filters and asymmetric waveforms leave some.
  void removeDc();

 private:
  // loopFrames 0: drop what overflows; otherwise wrap it modulo the loop.
  void mixSpan(const float* source, std::int64_t count, std::int64_t at, float gainLeft, float gainRight,
               std::int64_t loopFrames);
  void mixChannel(int c, const float* source, std::int64_t count, std::int64_t at, float gain, std::int64_t loopFrames);

  std::vector<std::vector<float>> data_;
  std::int64_t frames_ = 0;
};

// Constant-power pan law: pan -1 is hard left, 0 centre, +1 hard right.
struct PanGains {
  float left;
  float right;
};
PanGains panGains(float pan);

}  // namespace synth
