// The SDL mixer back end on SDL's dummy audio driver: it opens, mixes nothing audible, and must
// still keep its books — channels per voice, one music stream, silence for what it cannot load.

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/TestWav.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/sdl/SdlAudioBackend.h"
#include "platform/sdl/SdlTestVideo.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing_support::TempDir;
using testing_support::WavSpec;

// Drives the mixer back end through its voices and checks the result twice: by what the back end
// reports and by what SDL_mixer itself counts. The suite starts SDL once, and a new mixer is
// opened for each fixture test, with two one-second sound files written beforehand. Effect voices
// are expected to hold separate channels, while music voices take the single stream from one
// another. The later tests cover a file that cannot be decoded, playback through an AudioSource
// and the choice of back end on the dummy driver.
class SdlAudioBackendTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing_support::initSdlForTests(0); }
  static void TearDownTestSuite() { SDL_Quit(); }

  SdlAudioBackendTest() : dir_("sdl-audio") {
    WavSpec spec;
    spec.sampleRate = 44100;
    spec.frames = 44100;  // a second: still playing whenever the test looks
    const auto effectFile = dir_.path() / "effect.wav";
    const auto trackFile = dir_.path() / "track.wav";
    testing_support::writeFile(effectFile, testing_support::wavBytes(spec));
    testing_support::writeFile(trackFile, testing_support::wavBytes(spec));
    effect = AudioClip::load(effectFile.string());
    track = AudioClip::load(trackFile.string());
  }

  void SetUp() override {
    // Opened here and not in the constructor, because a fatal assertion returns from its function
    // and cannot be used in a constructor.
    mixer = SdlAudioBackend::open();
    ASSERT_NE(mixer, nullptr) << "the dummy driver always opens";
  }

  TempDir dir_;
  AudioClip* effect = nullptr;
  AudioClip* track = nullptr;
  // Declared last, so it is destroyed first, while the directory with the sound files still
  // exists.
  std::unique_ptr<SdlAudioBackend> mixer;
};

TEST_F(SdlAudioBackendTest, EveryEffectVoiceGetsAChannelOfItsOwnAndTheChannelsGrow) {
  const int first = mixer->mixerChannels();
  std::vector<AudioBackend::Voice> voices;
  // Four voices more than there are channels at the start, so the back end has to allocate more:
  // from 8 it would need at least 12.
  for (int i = 0; i < first + 4; ++i) {
    voices.push_back(mixer->openVoice(false));
    mixer->play(voices.back(), *effect, true, 0.5f);
  }
  EXPECT_GE(mixer->mixerChannels(), first + 4);
  // With -1 SDL_mixer counts the playing channels over all of them, independently of the back
  // end's own books.
  EXPECT_EQ(Mix_Playing(-1), first + 4) << "all of them mixing at once";
  for (AudioBackend::Voice v : voices) EXPECT_TRUE(mixer->isPlaying(v));

  mixer->stop(voices[0]);
  EXPECT_FALSE(mixer->isPlaying(voices[0]));
  EXPECT_TRUE(mixer->isPlaying(voices[1]));
  // Closing has to halt a voice too: all but the first are still playing here, and SDL_mixer must
  // count none afterwards.
  for (AudioBackend::Voice v : voices) mixer->closeVoice(v);
  EXPECT_EQ(mixer->openVoices(), 0);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioBackendTest, MusicVoicesShareTheOneStream) {
  const AudioBackend::Voice menu = mixer->openVoice(true);
  const AudioBackend::Voice battle = mixer->openVoice(true);
  mixer->play(menu, *track, true, 0.8f);
  EXPECT_TRUE(mixer->isPlaying(menu));
  // Passing -1 reads the volume without changing it; 0.8 * 128 = 102.4 is cut to 102.
  EXPECT_EQ(Mix_VolumeMusic(-1), 102);  // 0.8 of the mixer's 128
  // Starting the second voice takes the stream from the first, and sets the volume to 0.4 * 128 =
  // 51.2, cut to 51.
  mixer->play(battle, *track, false, 0.4f);
  EXPECT_FALSE(mixer->isPlaying(menu));
  EXPECT_TRUE(mixer->isPlaying(battle));
  mixer->setVolume(menu, 1.0f);
  EXPECT_EQ(Mix_VolumeMusic(-1), 51) << "a voice that lost the stream does not steer it";
  mixer->stop(menu);
  EXPECT_TRUE(mixer->isPlaying(battle)) << "stopping the silenced voice leaves the stream alone";
  // This voice holds the stream, so closing it must stop the music.
  mixer->closeVoice(battle);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  mixer->closeVoice(menu);
}

TEST_F(SdlAudioBackendTest, AFileTheMixerCannotReadIsLoggedOnceAndPlaysSilence) {
  // A header our reader accepts over data the mixer refuses: 8 channels of 64-bit PCM.
  WavSpec odd;
  odd.channels = 8;
  odd.bitsPerSample = 64;
  odd.frames = 10;
  const auto file = dir_.path() / "odd.wav";
  testing_support::writeFile(file, testing_support::wavBytes(odd));
  AudioClip* clip = AudioClip::load(file.string());
  ASSERT_FALSE(clip->isMissing());

  // Capturing starts after the clip has loaded, so the single line counted below comes from the
  // two play calls.
  LogCapture log;
  const AudioBackend::Voice v = mixer->openVoice(false);
  mixer->play(v, *clip, false, 1.0f);
  mixer->play(v, *clip, false, 1.0f);
  EXPECT_FALSE(mixer->isPlaying(v));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("Audio: "), std::string::npos);
  EXPECT_NE(log.lines()[0].find(file.string()), std::string::npos) << log.lines()[0];
  mixer->closeVoice(v);
}

TEST_F(SdlAudioBackendTest, SourcesPlayThroughTheInstalledMixer) {
  testing_support::EngineFixture f;
  // The mixer pointer is null from here on; the test goes through Audio::backend() instead.
  Audio::setBackend(std::move(mixer));
  AudioSource* gun = nullptr;
  f.load([&](Scene& s) { gun = s.createObject("Gun")->addComponent<AudioSource>(effect, true); });
  f.step();
  gun->play();
  EXPECT_TRUE(gun->isPlaying());
  EXPECT_EQ(Mix_Playing(-1), 1);
  gun->stop();
  EXPECT_EQ(Mix_Playing(-1), 0);
  // Stopping the source also gives its voice back.
  EXPECT_EQ(Audio::backend().openVoices(), 0);
  // Takes the mixer out before the suite calls SDL_Quit.
  Audio::setBackend(nullptr);
}

TEST(SdlAudioBackendCreateTest, TheDummyDriverGetsTheNullBackendThatKeepsTime) {
  testing_support::initSdlForTests(0);
  const char* chosen = SDL_getenv("SDL_AUDIODRIVER");
  // The null check comes first because a std::string cannot be built from a null pointer.
  if (chosen == nullptr || std::string(chosen) != "dummy") GTEST_SKIP() << "a real audio driver was chosen";
  // Unlike open(), which returns the mixer even on the dummy driver, create() may choose another
  // back end.
  const std::unique_ptr<AudioBackend> backend = SdlAudioBackend::create();
  EXPECT_NE(dynamic_cast<NullAudioBackend*>(backend.get()), nullptr);
  SDL_Quit();
}

}  // namespace
}  // namespace engine
