#pragma once
// AudioBackend: the device side of sound, as the audio sources talk to it.
//
// A source that starts playing opens a voice — one mixer channel, or a claim on the one music
// stream — and keeps it while it plays; it closes it when stopped, disabled or destroyed, or when
// it notices the sound has ended. Voice ids are the back end's; a closed id may be handed out
// again, which is why a voice belongs to exactly one source at a time.
//
// Music voices share one stream: playing on one halts whatever another music voice was playing,
// and that one then reports not playing. Effect voices mix freely.
//
// The app installs one back end for the run (Audio::setBackend); until then, and in every
// headless run, the NullAudioBackend stands in and keeps time without a device. All calls come
// from the game thread.

#include "platform/audio/AudioClip.h"

namespace engine {

class AudioBackend {
 public:
  using Voice = int;
  static constexpr Voice kNoVoice = -1;

  virtual ~AudioBackend() = default;

  // Decodes or opens the clip ahead of its first play, so that playing it later costs nothing
  // more. Optional; play() does it on demand.
  virtual void prepare(const AudioClip& /*clip*/, bool /*music*/) {}

  // Never kNoVoice: a back end grows its channels rather than refuse one.
  virtual Voice openVoice(bool music) = 0;
  // Stops it and gives its channel back.
  virtual void closeVoice(Voice voice) = 0;

  // Plays the clip from its beginning on the voice, replacing what the voice played before.
  // volume is 0..1. A missing clip plays nothing.
  virtual void play(Voice voice, const AudioClip& clip, bool loop, float volume) = 0;
  virtual void stop(Voice voice) = 0;
  virtual void setVolume(Voice voice, float volume) = 0;
  // True from play() until a one-shot has run its length or the voice is stopped; a loop plays
  // until stopped. A paused device still counts as playing.
  virtual bool isPlaying(Voice voice) = 0;

  // Holds every voice where it is (the app went to the background) and lets them go on.
  virtual void setPaused(bool paused) = 0;

  // How many voices are open now; for tests and statistics.
  virtual int openVoices() const = 0;
};

}  // namespace engine
