// What a clip knows from its file before any device decodes it: the length the null back end
// plays it for, or the reason it plays silence.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/TestWav.h"
#include "platform/core/Log.h"
#include "platform/render/Assets.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing_support::TempDir;
using testing_support::WavSpec;
using testing_support::wavBytes;
using testing_support::writeFile;

// An Ogg stream as encoders lay it out: the Vorbis identification header alone on the first page,
// the audio on later pages, the last page's granule position telling the frames. `lastGranules`
// are the granule positions of the pages after the first, in order (-1: no packet ends there).
std::string oggBytes(int channels, int sampleRate, const std::vector<std::int64_t>& lastGranules,
                     const char* codec = "\x01vorbis") {
  auto page = [](std::int64_t granule, const std::string& body) {
    std::string p("OggS\0\0", 6);
    for (int i = 0; i < 8; ++i) p.push_back(static_cast<char>(static_cast<std::uint64_t>(granule) >> (8 * i)));
    p.append(12, '\x01');  // serial, sequence, checksum: not read
    p.push_back(1);
    p.push_back(static_cast<char>(body.size()));
    return p + body;
  };
  std::string id(codec, 7);
  testing_support::put32(id, 0);
  id.push_back(static_cast<char>(channels));
  testing_support::put32(id, static_cast<std::uint32_t>(sampleRate));
  id.append(30 - id.size(), '\0');
  std::string out = page(0, id);
  // Audio pages whose data holds what looks like a page header: only the segment table tells.
  for (std::int64_t g : lastGranules) out += page(g, std::string("OggS\0\0\xff\xff\xff\xff", 10) + std::string(190, '\x55'));
  return out;
}

TEST(AudioClipTest, LengthComesFromTheHeaderAndBadHeadersAreRefusedWithTheirReason) {
  struct Case {
    const char* file;
    std::string bytes;
    float seconds;          // when it loads
    const char* errorPart;  // empty: must load
  };
  auto spec = [](auto change) {
    WavSpec s;
    change(s);
    return wavBytes(s);
  };
  const Case cases[] = {
      {"mono16.wav", spec([](WavSpec& s) { s.frames = 4000; }), 0.5f, ""},
      {"stereo24.wav", spec([](WavSpec& s) {
         s.sampleRate = 44100, s.channels = 2, s.bitsPerSample = 24, s.frames = 22050;
       }), 0.5f, ""},
      {"float32.wav", spec([](WavSpec& s) { s.encoding = 3, s.bitsPerSample = 32, s.frames = 2000; }), 0.25f, ""},
      // The extensible header keeps its encoding in the sub-format; the LIST chunk ahead has an
      // odd size, so the next chunk only lines up if the padding byte is stepped over.
      {"extensible_list.wav", spec([](WavSpec& s) {
         s.extensible = true, s.chunksBeforeFmt = true, s.frames = 8000;
       }), 1.0f, ""},
      // A writer that never patched the size: the data runs to the end of the file.
      {"unpatched.wav", spec([](WavSpec& s) { s.frames = 2000, s.declaredDataSize = 0xFFFFFFFF; }), 0.25f, ""},
      {"ogg.wav", std::string("OggS\0\0\0\0\0\0\0\0\0\0\0\0", 16), 0, "not a RIFF/WAVE file"},
      {"short.wav", "RIFF", 0, "not a RIFF/WAVE file"},
      {"adpcm.wav", spec([](WavSpec& s) { s.encoding = 2; }), 0, "unsupported WAV encoding 2"},
      {"nodata.wav", spec([](WavSpec& s) { s.noData = true; }), 0, "no data chunk"},
      {"datafirst.wav", spec([](WavSpec& s) { s.dataBeforeFmt = true; }), 0, "data chunk before the fmt chunk"},
      {"noblock.wav", spec([](WavSpec& s) { s.blockAlignOverride = 0; }), 0, "bad fmt chunk"},
      // Ogg Vorbis, the browser build's sounds: the length is the last page's granule position.
      {"stereo.ogg", oggBytes(2, 44100, {4096, 22050}), 0.5f, ""},
      {"tail_page.ogg", oggBytes(1, 8000, {4000, 12000, -1}), 1.5f, ""},
      {"opus.ogg", oggBytes(1, 48000, {48000}, "OpusHea"), 0, "not an Ogg Vorbis file"},
      {"riff.ogg", spec([](WavSpec&) {}), 0, "not an Ogg file"},
      {"noaudio.ogg", oggBytes(1, 8000, {-1}), 0, "no audio"},
      {"cut.ogg", oggBytes(1, 8000, {4000, 8000}).substr(0, 400), 0, "broken Ogg page"},
      {"norate.ogg", oggBytes(1, 0, {800}), 0, "bad Vorbis header"},
  };
  TempDir dir("clip-headers");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto file = dir.path() / c.file;
    writeFile(file, c.bytes);
    LogCapture log;
    const AudioClip* clip = AudioClip::load(file.string());
    if (std::string(c.errorPart).empty()) {
      EXPECT_FALSE(clip->isMissing());
      EXPECT_NEAR(clip->length(), c.seconds, 1e-6f);
      EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    } else {
      EXPECT_TRUE(clip->isMissing());
      EXPECT_EQ(clip->length(), 0.0f);
      EXPECT_TRUE(log.has("Audio: " + std::string(c.errorPart) + " " + file.string()))
          << (log.lines().empty() ? "nothing logged" : log.lines().front());
    }
  }
}

TEST(AudioClipTest, NamesResolveUnderTheSoundFolderAndAMissingClipIsLoggedOnceWithItsPath) {
  TempDir root("clip-root");
  Assets::setRoot(root.path());
  writeFile(root.path() / "sound" / "explosion.wav", wavBytes(WavSpec{}));

  AudioClip* explosion = AudioClip::load("explosion");
  EXPECT_EQ(explosion->file(), root.path() / "sound" / "explosion.wav");
  EXPECT_EQ(explosion->name(), "explosion");
  EXPECT_FALSE(explosion->isMissing());
  EXPECT_EQ(AudioClip::load("explosion"), explosion) << "one clip per file, for the whole process";
  EXPECT_EQ(&AudioClip::clipAt(explosion->id()), explosion);
  EXPECT_EQ(AudioClip::resolve("music/theme.ogg"), root.path() / "sound" / "music" / "theme.ogg");
  // Where a sound comes as Ogg Vorbis only (the browser build), the bare name finds it; a WAV
  // beside it wins.
  writeFile(root.path() / "sound" / "coin.ogg", oggBytes(1, 8000, {4000}));
  AudioClip* coin = AudioClip::load("coin");
  EXPECT_EQ(coin->file(), root.path() / "sound" / "coin.ogg");
  EXPECT_NEAR(coin->length(), 0.5f, 1e-6f);
  writeFile(root.path() / "sound" / "explosion.ogg", oggBytes(1, 8000, {4000}));
  EXPECT_EQ(AudioClip::resolve("explosion"), root.path() / "sound" / "explosion.wav");
  EXPECT_EQ(AudioClip::resolve("coin.wav"), root.path() / "sound" / "coin.wav") << "an extension is kept";

  LogCapture log;
  AudioClip* missing = AudioClip::load("no_such_sound");
  AudioClip::load("no_such_sound");
  const std::string path = (root.path() / "sound" / "no_such_sound.wav").string();
  EXPECT_EQ(log.lines(), std::vector<std::string>{"Audio: no such file " + path});
  EXPECT_TRUE(missing->isMissing());
  EXPECT_EQ(missing->length(), 0.0f);
  testing_support::EngineFixture::useGameAssets();
}

// The sound tool writes the game's sounds at build time, with a manifest of their lengths: every one
// must load, as long as the tool says, so that the null back end times the game's sounds right.
TEST(AudioClipTest, EverySoundTheBuildMakesLoadsWithItsManifestLength) {
  const std::filesystem::path dir = std::filesystem::path(testing_support::EngineFixture::kAssetRoot) / "sound";
  std::ifstream manifest(dir / "manifest.txt");
  ASSERT_TRUE(manifest) << "no " << (dir / "manifest.txt") << ": the bm_sounds target did not run";
  int checked = 0;
  for (std::string line; std::getline(manifest, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string file, kind;
    float seconds = 0;
    int channels = 0;
    ASSERT_TRUE(fields >> file >> kind >> seconds >> channels) << line;
    LogCapture log;
    const AudioClip* clip = AudioClip::load((dir / file).string());
    EXPECT_FALSE(clip->isMissing()) << file;
    EXPECT_NEAR(clip->length(), seconds, 0.001f) << file;
    EXPECT_EQ(clip->channels(), channels) << file;
    EXPECT_TRUE(log.lines().empty()) << file;
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace engine
