/*
 * Plays clips through SDL2_mixer behind integer voice handles. A handle is an index into slots_;
 * an effect slot owns one mixer channel from openVoice() to closeVoice(), while music slots
 * compete for the single music stream, whose present holder is musicOwner_. Clips are loaded on
 * first use into decoded_, which is indexed by clip id and shared by all voices, and stay there
 * until the destructor. Every call on a voice goes through find() first, so a bad handle does
 * nothing.
 */
#include "platform/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Assert.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;  // what the sound tool writes: no resampling on the way
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;  // ~23 ms: short enough for a shot to sound with its flash
constexpr int kFirstChannelCount = 16;

// Maps 0..1 to the mixer's integer range, clamping first: with MIX_MAX_VOLUME at 128, 0.5 gives 64
// and 1.7 gives 128.
int mixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

// The first initialisation is only a probe, because SDL names the driver it picked only once the
// subsystem is up. SDL counts these references, so the matching quit leaves the device running if
// open() succeeded.
std::unique_ptr<AudioBackend> SdlAudioBackend::create() {
  std::unique_ptr<AudioBackend> backend;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver == nullptr || std::string_view(driver) != "dummy") backend = open();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);  // open() holds a reference of its own
  } else {
    backend = open();  // fails the same way, and says why
  }
  if (!backend) backend = std::make_unique<NullAudioBackend>();
  return backend;
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::error("Audio", std::string("no audio device (") + SDL_GetError() + "); the game plays silently");
    return nullptr;
  }
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
    Log::error("Audio", std::string("the audio device did not open (") + Mix_GetError() +
                            "); the game plays silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
}

SdlAudioBackend::SdlAudioBackend() {
  // channelOwned_ has one entry per mixer channel, index for index; the two must always be resized
  // together.
  Mix_AllocateChannels(kFirstChannelCount);
  channelOwned_.assign(kFirstChannelCount, false);
  slots_.reserve(kFirstChannelCount);
}

SdlAudioBackend::~SdlAudioBackend() {
  // Nothing may still be mixing a chunk or streaming a track when it is freed.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (Decoded& d : decoded_) {
    if (d.chunk) Mix_FreeChunk(d.chunk);
    if (d.music) Mix_FreeMusic(d.music);
  }
  // Chunks and tracks have to be freed before this, while the mixer that loaded them is still
  // open.
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The pointer leads into slots_, which openVoice() may reallocate, so it must not be kept beyond
// the current call.
SdlAudioBackend::Slot* SdlAudioBackend::find(Voice voice) {
  if (voice < 0 || voice >= static_cast<Voice>(slots_.size())) return nullptr;
  Slot& s = slots_[static_cast<std::size_t>(voice)];
  BM_ASSERT(s.open && "voice used after it was closed");
  return s.open ? &s : nullptr;
}

SdlAudioBackend::Decoded& SdlAudioBackend::decoded(const AudioClip& clip) {
  const auto id = static_cast<std::size_t>(clip.id());
  // Ids index the vector directly, so it grows to the highest id seen. Growth moves the entries: a
  // returned reference holds only until the next call. Callers turn missing clips away before
  // coming here.
  if (decoded_.size() <= id) decoded_.resize(id + 1);
  return decoded_[id];
}

Mix_Chunk* SdlAudioBackend::chunkFor(const AudioClip& clip) {
  if (clip.isMissing()) return nullptr;  // AudioClip has logged it
  Decoded& d = decoded(clip);
  // A failed load sets a flag, so a broken file costs one attempt and one log line however often
  // it is played. Chunk and music have separate flags, as one clip may be loaded both ways.
  if (!d.chunk && !d.chunkFailed) {
    d.chunk = Mix_LoadWAV(clip.file().c_str());
    if (!d.chunk) {
      d.chunkFailed = true;
      Log::error("Audio", std::string(Mix_GetError()) + " " + clip.file().string());
    }
  }
  return d.chunk;
}

Mix_Music* SdlAudioBackend::musicFor(const AudioClip& clip) {
  if (clip.isMissing()) return nullptr;
  Decoded& d = decoded(clip);
  if (!d.music && !d.musicFailed) {
    d.music = Mix_LoadMUS(clip.file().c_str());
    if (!d.music) {
      d.musicFailed = true;
      Log::error("Audio", std::string(Mix_GetError()) + " " + clip.file().string());
    }
  }
  return d.music;
}

void SdlAudioBackend::prepare(const AudioClip& clip, bool music) {
  if (music) {
    musicFor(clip);
  } else {
    chunkFor(clip);
  }
}

int SdlAudioBackend::takeChannel() {
  auto it = std::find(channelOwned_.begin(), channelOwned_.end(), false);
  if (it == channelOwned_.end()) {
    const std::size_t before = channelOwned_.size();
    // With all 16 channels owned, the mixer goes to 32 and the caller gets channel 16, the first
    // new one. Existing channels keep their numbers.
    Mix_AllocateChannels(static_cast<int>(before * 2));
    channelOwned_.resize(before * 2, false);
    it = channelOwned_.begin() + static_cast<std::ptrdiff_t>(before);
  }
  *it = true;
  return static_cast<int>(it - channelOwned_.begin());
}

AudioBackend::Voice SdlAudioBackend::openVoice(bool music) {
  // The lowest closed slot is reused and slots are never erased, since that would shift the
  // handles of open voices. A closed handle can therefore come back as a new voice.
  auto it = std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.open; });
  if (it == slots_.end()) it = slots_.insert(slots_.end(), Slot{});
  *it = Slot{};
  it->open = true;
  it->music = music;
  if (!music) it->channel = takeChannel();
  return static_cast<Voice>(it - slots_.begin());
}

void SdlAudioBackend::closeVoice(Voice voice) {
  Slot* s = find(voice);
  if (!s) return;
  // Must come before the slot is wiped: stop() needs the slot open, with its channel and music
  // flag intact.
  stop(voice);
  if (s->channel >= 0) channelOwned_[static_cast<std::size_t>(s->channel)] = false;
  *s = Slot{};
}

void SdlAudioBackend::play(Voice voice, const AudioClip& clip, bool loop, float volume) {
  Slot* s = find(voice);
  if (!s) return;
  s->volume = volume;
  // To the mixer, -1 repeats without end and 0 plays the clip once.
  const int loops = loop ? -1 : 0;
  if (s->music) {
    Mix_Music* track = musicFor(clip);
    if (!track) {
      // Goes through stop() so that only this voice's own music is halted; a track held by another
      // voice plays on.
      stop(voice);
      return;
    }
    Mix_VolumeMusic(mixVolume(volume));
    // Starting a track replaces the one playing, whoever held it. The earlier owner then reads as
    // not playing, and its stop() and setVolume() leave the stream alone.
    if (Mix_PlayMusic(track, loops) == 0) {
      musicOwner_ = voice;
    } else {
      musicOwner_ = kNoVoice;
    }
    return;
  }
  Mix_Chunk* chunk = chunkFor(clip);
  if (!chunk) {
    Mix_HaltChannel(s->channel);
    return;
  }
  Mix_Volume(s->channel, mixVolume(volume));
  Mix_PlayChannel(s->channel, chunk, loops);
}

void SdlAudioBackend::stop(Voice voice) {
  Slot* s = find(voice);
  if (!s) return;
  if (s->music) {
    if (musicOwner_ == voice) {
      Mix_HaltMusic();
      musicOwner_ = kNoVoice;
    }
  } else {
    Mix_HaltChannel(s->channel);
  }
}

void SdlAudioBackend::setVolume(Voice voice, float volume) {
  Slot* s = find(voice);
  if (!s) return;
  s->volume = volume;
  if (!s->music) {
    Mix_Volume(s->channel, mixVolume(volume));
  } else if (musicOwner_ == voice) {
    Mix_VolumeMusic(mixVolume(volume));
  }
}

bool SdlAudioBackend::isPlaying(Voice voice) {
  Slot* s = find(voice);
  if (!s) return false;
  // The mixer counts paused music and paused channels as playing, so setPaused() does not make a
  // voice look finished.
  if (s->music) return musicOwner_ == voice && Mix_PlayingMusic() != 0;
  return Mix_Playing(s->channel) != 0;
}

void SdlAudioBackend::setPaused(bool paused) {
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

int SdlAudioBackend::openVoices() const {
  return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.open; }));
}

}  // namespace engine
