/*
 * Collects sounds in a dry stereo bus and two mono sends, then runs each effect once over its
 * summed send. Echo must run before reverb because its output feeds the reverb send, and folding
 * comes last so that the effects' tails are wrapped too.
 */
#include "synth/Mixer.h"

namespace synth {

Mixer::Mixer(std::int64_t loopFrames, std::int64_t tailFrames)
    : loopFrames_(loopFrames),
      dry_(2, loopFrames + tailFrames),
      reverbSend_(1, loopFrames + tailFrames),
      echoSend_(1, loopFrames + tailFrames) {}

void Mixer::setReverb(const ReverbSettings& settings, float wet) {
  reverbSettings_ = settings;
  reverbWet_ = wet;
}

void Mixer::setEcho(const EchoSettings& settings, float wet) {
  echoSettings_ = settings;
  echoWet_ = wet;
}

void Mixer::add(const float* mono, std::int64_t count, std::int64_t at, const Strip& strip, float gain) {
  const float g = strip.gain * gain;
  const PanGains pan = panGains(strip.pan);
  dry_.mixLooped(mono, count, at, g * pan.left, g * pan.right, loopFrames_);
  // The send follows the strip and note gain but not the pan: gain 0.5 with reverb 0.4 sends at
  // 0.2.
  if (strip.reverb > 0.0f) reverbSend_.mixLooped(mono, count, at, g * strip.reverb, 0.0f, loopFrames_);
  if (strip.echo > 0.0f) echoSend_.mixLooped(mono, count, at, g * strip.echo, 0.0f, loopFrames_);
}

Buffer Mixer::finish() {
  const std::int64_t frames = dry_.frames();
  Buffer echoes(2, frames);
  Echo(echoSettings_).process(echoSend_.channel(0), echoes.channel(0), echoes.channel(1), frames, echoWet_);
  // The echoes sit in the same room as everything else.
  float* send = reverbSend_.channel(0);
  for (std::int64_t i = 0; i < frames; ++i) send[i] += 0.35f * (echoes.channel(0)[i] + echoes.channel(1)[i]);
  dry_.mix(echoes, 0, 1.0f);
  Reverb(reverbSettings_).process(send, dry_.channel(0), dry_.channel(1), frames, reverbWet_);
  dry_.foldLoop(loopFrames_);
  // A member is not moved implicitly on return, so without std::move this would copy the bus.
  return std::move(dry_);
}

}  // namespace synth
