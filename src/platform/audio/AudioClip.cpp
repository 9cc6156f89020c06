/*
 * Turns sound names into clips and keeps each one for the life of the process. load() resolves the
 * name to a file, looks it up by path and reads the file's length and format when it is new. A
 * clip's id is its index in the list, which is how clipAt() finds it.
 */
#include "platform/audio/AudioClip.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/OggInfo.h"
#include "platform/audio/WavInfo.h"
#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/render/Assets.h"

namespace engine {
namespace {

struct Store {
  // Held by pointer, so clips handed out stay where they are as the vector grows.
  std::vector<std::unique_ptr<AudioClip>> clips;
  std::unordered_map<std::string, int> byFile;
};

Store& store() {
  static Store s;
  return s;
}

}  // namespace

std::filesystem::path AudioClip::resolve(std::string_view name) {
  std::filesystem::path file(name);
  // Only a name without an extension may fall back to Ogg: "shot" gives shot.wav, shot.ogg if just
  // that exists, and shot.wav again if neither does.
  const bool bare = !file.has_extension();
  if (bare) file += ".wav";
  if (!file.is_absolute()) file = Assets::root() / "sound" / file;
  // The browser build ships Ogg Vorbis instead of WAV.
  std::error_code ec;
  if (bare && !std::filesystem::exists(file, ec)) {
    std::filesystem::path ogg = file;
    ogg.replace_extension(".ogg");
    if (std::filesystem::exists(ogg, ec)) return ogg;
  }
  return file;
}

AudioClip* AudioClip::load(std::string_view name) {
  Store& s = store();
  const std::filesystem::path file = resolve(name);
  const std::string key = file.lexically_normal().string();
  if (auto it = s.byFile.find(key); it != s.byFile.end()) return s.clips[static_cast<std::size_t>(it->second)].get();

  const int id = static_cast<int>(s.clips.size());
  auto clip = std::unique_ptr<AudioClip>(new AudioClip(id, std::string(name), file));
  const WavInfo info = file.extension() == ".ogg" ? readOggInfo(file) : readWavInfo(file);
  if (info.ok) {
    clip->missing_ = false;
    clip->length_ = static_cast<float>(info.seconds());
    clip->sampleRate_ = info.sampleRate;
    clip->channels_ = info.channels;
    clip->frames_ = info.frames;
  } else {
    // A file that can't be read is stored as well, so the error is logged once and later loads
    // return the same clip.
    Log::error("Audio", info.error + " " + file.string());
  }
  AudioClip* raw = clip.get();
  s.clips.push_back(std::move(clip));
  s.byFile.emplace(key, id);
  return raw;
}

int AudioClip::clipCount() { return static_cast<int>(store().clips.size()); }

AudioClip& AudioClip::clipAt(int id) {
  BM_ASSERT(id >= 0 && id < clipCount() && "no clip with that id");
  return *store().clips[static_cast<std::size_t>(id)];
}

}  // namespace engine
