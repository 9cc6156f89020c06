#pragma once
// Mixer: the stereo bus of one music track, with a reverb send and an echo send.
//
// A Sequencer owns one Mixer per track and adds every rendered note and drum hit to it through a
// Strip (level, pan, sends). The buses are longer than the loop by a tail long enough for the last
// notes and the reverb to die away; `finish` runs the effects over the whole bus and folds that
// tail onto the start, so the track loops without a seam. The result is not normalised.

#include <cstdint>
#include <vector>

#include "synth/Buffer.h"
#include "synth/Echo.h"
#include "synth/Reverb.h"

namespace synth {

// How one instrument sits in the mix.
struct Strip {
  float gain = 1.0f;
  float pan = 0.0f;     // -1 left .. +1 right
  float reverb = 0.0f;  // send level
  float echo = 0.0f;    // send level
};

class Mixer {
 public:
  Mixer(std::int64_t loopFrames, std::int64_t tailFrames);

  void setReverb(const ReverbSettings& settings, float wet);
  void setEcho(const EchoSettings& settings, float wet);

  // Adds a mono sound at frame `at`; anything ringing past the bus's end comes round to the start.
  void add(const float* mono, std::int64_t count, std::int64_t at, const Strip& strip, float gain);
  void add(const std::vector<float>& mono, std::int64_t at, const Strip& strip, float gain) {
    add(mono.data(), static_cast<std::int64_t>(mono.size()), at, strip, gain);
  }

  std::int64_t loopFrames() const { return loopFrames_; }

  // Runs echo and reverb, folds the tail onto the start and returns the stereo loop. Call once.
  Buffer finish();

 private:
  std::int64_t loopFrames_;
  Buffer dry_;
  Buffer reverbSend_;
  Buffer echoSend_;
  ReverbSettings reverbSettings_;
  EchoSettings echoSettings_;
  float reverbWet_ = 1.0f;
  float echoWet_ = 1.0f;
};

}  // namespace synth
