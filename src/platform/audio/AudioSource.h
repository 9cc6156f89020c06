#pragma once
// AudioSource: a component that plays one clip — once or looped, at a volume — and answers whether
// it is still playing. The game's sound manager holds its music tracks, weapon loops and one-shot
// voices as sources on its scene object and calls them from its handlers and routines.
//
// The object owns the source; the source owns a voice of the audio back end (one mixer channel,
// or the music stream) from play() until it is stopped, disabled or destroyed, or its sound has
// ended — so a one-shot voice that is busy really is busy. play() restarts the clip from its
// beginning. A source that is disabled, or whose object is inactive, plays nothing; disabling a
// playing source stops it.
//
// A music source (setMusic(true)) streams its clip instead of decoding it whole; only one music
// source sounds at a time, and starting another one silences the first (it then reports not
// playing). Decide it while building the scene: the clip is prepared for the back end (decoded,
// or opened as a stream) when the source awakes, so that the first play costs nothing extra.
//
// Without a device (headless runs, tests) the null back end keeps the time: isPlaying() is true
// until the clip's length has passed in unscaled time, and forever for a loop until stop().
// Game thread only.

#include <cstdint>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
 public:
  AudioSource() = default;
  explicit AudioSource(AudioClip* clip, bool loop = false, float volume = 1.0f);
  ~AudioSource() override;

  // A new clip is heard from the next play().
  AudioClip* clip() const { return clip_; }
  void setClip(AudioClip* clip);
  // Takes effect at the next play().
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }
  // 0..1 (clamped); a playing sound changes at once.
  float volume() const { return volume_; }
  void setVolume(float volume);
  bool music() const { return music_; }
  void setMusic(bool music);

  void play();
  void stop();
  bool isPlaying() const;

 protected:
  void awake() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  // The voice, if it was opened on the back end installed now; forgets a stale one.
  bool holdsVoice() const;
  void releaseVoice() const;

  AudioClip* clip_ = nullptr;
  bool loop_ = false;
  bool music_ = false;
  float volume_ = 1.0f;
  bool awake_ = false;  // clips are prepared from awake() on
  // Given back by isPlaying() too, when it finds the sound over: a finished one-shot must not keep
  // a mixer channel, and asking is the only moment the source learns of it.
  mutable AudioBackend::Voice voice_ = AudioBackend::kNoVoice;
  mutable std::uint64_t voiceGeneration_ = 0;
};

}  // namespace engine
