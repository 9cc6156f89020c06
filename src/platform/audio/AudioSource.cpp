#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"

namespace engine {

AudioSource::AudioSource(AudioClip* clip, bool loop, float volume) : clip_(clip), loop_(loop) { setVolume(volume); }

AudioSource::~AudioSource() { releaseVoice(); }

void AudioSource::setClip(AudioClip* clip) {
  clip_ = clip;
  if (clip_ && awake_) Audio::backend().prepare(*clip_, music_);
}

void AudioSource::awake() {
  // Only now: while the scene was being built the music flag may still have changed, and a track
  // decoded whole as an effect would be megabytes for nothing.
  awake_ = true;
  if (clip_) Audio::backend().prepare(*clip_, music_);
}

void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (holdsVoice()) Audio::backend().setVolume(voice_, volume_);
}

void AudioSource::setMusic(bool music) {
  BM_ASSERT(!holdsVoice() && "decide music or effect before the source first plays");
  music_ = music;
  if (clip_ && awake_) Audio::backend().prepare(*clip_, music_);
}

bool AudioSource::holdsVoice() const {
  if (voice_ == AudioBackend::kNoVoice) return false;
  if (voiceGeneration_ == Audio::generation()) return true;
  voice_ = AudioBackend::kNoVoice;  // its back end is gone; nothing to give back
  return false;
}

void AudioSource::releaseVoice() const {
  if (!holdsVoice()) return;
  Audio::backend().closeVoice(voice_);
  voice_ = AudioBackend::kNoVoice;
}

void AudioSource::play() {
  if (!clip_ || !isActiveAndEnabled()) return;
  AudioBackend& backend = Audio::backend();
  if (!holdsVoice()) {
    voice_ = backend.openVoice(music_);
    voiceGeneration_ = Audio::generation();
  }
  backend.play(voice_, *clip_, loop_, volume_);
}

void AudioSource::stop() { releaseVoice(); }

bool AudioSource::isPlaying() const {
  if (!holdsVoice()) return false;
  // Also covers a source switched off before its first frame, which hears no onDisable().
  if (isActiveAndEnabled() && Audio::backend().isPlaying(voice_)) return true;
  releaseVoice();
  return false;
}

void AudioSource::onDisable() { releaseVoice(); }

void AudioSource::onDestroy() { releaseVoice(); }

}  // namespace engine
