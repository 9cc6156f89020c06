#pragma once
// AudioClip: one sound the game can play — a sound effect, a loop or a music track — as the engine
// layer knows it: its name, its file and how long it lasts.
//
// `AudioClip::load("explosion")` returns the clip of `<asset root>/sound/explosion.wav`, or of
// `explosion.ogg` where there is no such WAV (the browser build's sounds). A name with an
// extension is taken as it is; an absolute path ignores the root. The asset root is the one Assets
// uses for the art (Assets::root(), settable with Assets::setRoot()). The first request reads the
// file's header only (WAV or Ogg Vorbis); later requests for the same file return the same clip,
// which lives until the process ends, so components keep the pointer. The samples are the audio
// back end's business: it decodes or streams them when the clip is first prepared or played.
//
// The duration comes from the header, so it is known without an audio device — the null back end
// needs it to tell when a one-shot has finished. A missing or unreadable file is logged once, as
// "Audio: <reason> <full path>"; its clip isMissing(), lasts 0 s and plays silence.
//
// Game thread only.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class AudioClip {
 public:
  // Never null. See above for names, lookup and failures.
  static AudioClip* load(std::string_view name);
  // The file a name refers to (what load() reads).
  static std::filesystem::path resolve(std::string_view name);

  // Every clip made so far, by id; back ends keep their decoded data in tables indexed by it.
  static int clipCount();
  static AudioClip& clipAt(int id);

  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  int id() const { return id_; }
  const std::string& name() const { return name_; }
  const std::filesystem::path& file() const { return file_; }
  bool isMissing() const { return missing_; }
  // Seconds of sound in one play-through; 0 for a missing clip.
  float length() const { return length_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  std::int64_t frames() const { return frames_; }

 private:
  AudioClip(int id, std::string name, std::filesystem::path file)
      : id_(id), name_(std::move(name)), file_(std::move(file)) {}

  int id_;
  std::string name_;
  std::filesystem::path file_;
  bool missing_ = true;
  float length_ = 0.0f;
  int sampleRate_ = 0;
  int channels_ = 0;
  std::int64_t frames_ = 0;
};

}  // namespace engine
