/*
 * Simulates playback with a table of voice slots and one clock, without producing sound. play()
 * stamps a slot with the current time and the clip's length, and isPlaying() works out from these,
 * when asked, whether a one-shot has ended. A voice number is the slot's index in voices_, so
 * closed slots are reset and reused but never erased. A pause holds the clock that all the slots
 * share.
 */
#include "platform/audio/NullAudioBackend.h"

#include <algorithm>

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"

namespace engine {
namespace {

double unscaledNow() { return Engine::exists() ? Engine::current().clock().unscaledTime : 0.0; }

}  // namespace

// Paused at 10 s and resumed at 14 s, pausedTotal_ is 4, so an unscaled time of 15 s reads as 11
// s.
double NullAudioBackend::now() const { return (paused_ ? pausedAt_ : unscaledNow()) - pausedTotal_; }

NullAudioBackend::VoiceState* NullAudioBackend::find(Voice voice) {
  if (voice < 0 || voice >= static_cast<Voice>(voices_.size())) return nullptr;
  VoiceState& v = voices_[static_cast<std::size_t>(voice)];
  // Where checks are compiled out, a closed voice gives null and the callers do nothing.
  BM_ASSERT(v.open && "voice used after it was closed");
  return v.open ? &v : nullptr;
}

AudioBackend::Voice NullAudioBackend::openVoice(bool music) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [](const VoiceState& v) { return !v.open; });
  // Growing the table can move it, so a pointer from find() must not be kept across openVoice().
  if (it == voices_.end()) it = voices_.insert(voices_.end(), VoiceState{});
  *it = VoiceState{};
  it->open = true;
  it->music = music;
  return static_cast<Voice>(it - voices_.begin());
}

void NullAudioBackend::closeVoice(Voice voice) {
  if (VoiceState* v = find(voice)) *v = VoiceState{};
}

void NullAudioBackend::play(Voice voice, const AudioClip& clip, bool loop, float volume) {
  VoiceState* v = find(voice);
  if (!v) return;
  if (v->music) {
    // This clears the voice being started too, so its own playing flag has to be set after the
    // loop.
    for (VoiceState& other : voices_) {
      if (other.open && other.music) other.playing = false;  // one music stream
    }
  }
  v->playing = !clip.isMissing();
  v->loop = loop;
  v->volume = volume;
  v->startedAt = now();
  v->length = clip.length();
}

void NullAudioBackend::stop(Voice voice) {
  if (VoiceState* v = find(voice)) v->playing = false;
}

void NullAudioBackend::setVolume(Voice voice, float volume) {
  if (VoiceState* v = find(voice)) v->volume = volume;
}

bool NullAudioBackend::isPlaying(Voice voice) {
  VoiceState* v = find(voice);
  if (!v || !v->playing) return false;
  // A clip of length 0 is over at the first question, since 0 >= 0.
  if (!v->loop && now() - v->startedAt >= v->length) v->playing = false;
  return v->playing;
}

void NullAudioBackend::setPaused(bool paused) {
  // Repeating a state must change nothing: a second pause would move pausedAt_, a second resume
  // would count the same pause again.
  if (paused == paused_) return;
  if (paused) {
    pausedAt_ = unscaledNow();
  } else {
    pausedTotal_ += unscaledNow() - pausedAt_;
  }
  paused_ = paused;
}

int NullAudioBackend::openVoices() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const VoiceState& v) { return v.open; }));
}

float NullAudioBackend::volume(Voice voice) const {
  if (voice < 0 || voice >= static_cast<Voice>(voices_.size())) return 0.0f;
  return voices_[static_cast<std::size_t>(voice)].volume;
}

}  // namespace engine
