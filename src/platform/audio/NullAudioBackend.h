#pragma once
// NullAudioBackend: the audio back end without a device. It plays nothing but keeps time as if it
// did, so that the game behaves the same with or without sound: a one-shot is playing until its
// clip's length has passed in unscaled frame time (Time::unscaledTime(), which the engine
// advances at the start of every frame), a loop plays until it is stopped, and a pause holds the
// clock of every voice. A missing clip plays for 0 s.
//
// It is the back end Audio starts with, the one every headless run and test uses, and the one the
// window run falls back to when no audio device opens or SDL's dummy driver is in use (that one
// plays in wall-clock time, which a test cannot step). Game thread only.

#include <vector>

#include "platform/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
 public:
  Voice openVoice(bool music) override;
  void closeVoice(Voice voice) override;
  void play(Voice voice, const AudioClip& clip, bool loop, float volume) override;
  void stop(Voice voice) override;
  void setVolume(Voice voice, float volume) override;
  bool isPlaying(Voice voice) override;
  void setPaused(bool paused) override;
  int openVoices() const override;

  // What a voice was last told; for tests that check what would be heard.
  float volume(Voice voice) const;

 private:
  struct VoiceState {
    bool open = false;
    bool music = false;
    bool playing = false;
    bool loop = false;
    float volume = 1.0f;
    double startedAt = 0.0;  // on the pause-adjusted clock
    double length = 0.0;
  };

  // Unscaled frame time minus the time spent paused.
  double now() const;
  VoiceState* find(Voice voice);

  std::vector<VoiceState> voices_;
  bool paused_ = false;
  double pausedAt_ = 0.0;
  double pausedTotal_ = 0.0;
};

}  // namespace engine
