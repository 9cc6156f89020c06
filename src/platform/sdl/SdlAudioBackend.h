#pragma once
// SdlAudioBackend: the audio back end on SDL2_mixer. Effect voices are mixer channels — the
// channel count grows (Mix_AllocateChannels) whenever every channel is owned by a source — and
// music voices share the mixer's one music stream, which streams its clip from disk
// (Mix_LoadMUS) rather than decoding a minute of music into memory.
//
// The window run makes one with create() and installs it (Audio::setBackend) before the first
// scene loads; it owns the audio device, the decoded chunks and the open music streams, and frees
// them all when destroyed. Clips are decoded when a source first names them (prepare()); a file
// the mixer cannot read is logged once, as "Audio: <mixer's reason> <path>", and plays silence.
// Game thread only (the mixer mixes on SDL's audio thread and locks for itself).

#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class SdlAudioBackend final : public AudioBackend {
 public:
  // What a window run uses: the mixer on the default audio device. Under SDL's dummy driver (CI)
  // it is a NullAudioBackend instead, silently — the dummy device plays in wall-clock time, which
  // keeps nothing repeatable; and when no device opens at all, a NullAudioBackend after one log
  // line. Never null.
  static std::unique_ptr<AudioBackend> create();
  // The mixer itself, on whatever driver SDL picks (the dummy one included); nullptr, with the
  // reason logged, when the device does not open.
  static std::unique_ptr<SdlAudioBackend> open();

  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  void prepare(const AudioClip& clip, bool music) override;
  Voice openVoice(bool music) override;
  void closeVoice(Voice voice) override;
  void play(Voice voice, const AudioClip& clip, bool loop, float volume) override;
  void stop(Voice voice) override;
  void setVolume(Voice voice, float volume) override;
  bool isPlaying(Voice voice) override;
  void setPaused(bool paused) override;
  int openVoices() const override;

  // Mixer channels allocated so far; they only grow.
  int mixerChannels() const { return static_cast<int>(channelOwned_.size()); }

 private:
  SdlAudioBackend();

  struct Slot {
    bool open = false;
    bool music = false;
    int channel = -1;  // effect voices
    float volume = 1.0f;
  };

  struct Decoded {
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
    bool chunkFailed = false;  // logged; not tried again
    bool musicFailed = false;
  };

  Slot* find(Voice voice);
  Decoded& decoded(const AudioClip& clip);
  Mix_Chunk* chunkFor(const AudioClip& clip);
  Mix_Music* musicFor(const AudioClip& clip);
  int takeChannel();

  std::vector<Slot> slots_;
  std::vector<bool> channelOwned_;
  std::vector<Decoded> decoded_;  // by clip id
  Voice musicOwner_ = kNoVoice;
};

}  // namespace engine
