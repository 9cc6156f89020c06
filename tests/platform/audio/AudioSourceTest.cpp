// Audio sources on the null back end: the simulated playback the game's sound manager is tested
// against — one-shots that end after their length, loops that end when stopped, one music stream —
// and the voices a source holds only while it plays.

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
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing_support::EngineFixture;
using testing_support::TempDir;
using testing_support::WavSpec;

// Runs audio sources against a null back end that keeps playback time without a device. The
// constructor installs the back end, writes two short WAV clips and loads a scene with one object;
// the tests add sources to that object, step frames to let time pass, and check both the sources
// and the voices the back end has open. The back end is reached through global state in Audio, so
// the destructor takes it out again. The last test plays sources from a routine that polls them.
class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() : dir_("audio-source") {
    auto owned = std::make_unique<NullAudioBackend>();
    // Taken before the move, which leaves the unique_ptr empty.
    backend = owned.get();
    Audio::setBackend(std::move(owned));
    // 4000 frames at 8000 Hz last 0.5 s.
    halfSecond = clip("half_second", 4000);
    oneSecond = clip("one_second", 8000);
    f.load([this](Scene& s) { object = s.createObject("Speaker"); });
  }
  // This body runs before the members are destroyed, so the back end is taken out while f and the
  // sources in its scene still exist.
  ~AudioSourceTest() override { Audio::setBackend(nullptr); }

  // Writes a WAV file and loads it by its full path. The folder has the same path in every test of
  // a process and one clip is kept per file, so a name must always go with the same frame count.
  AudioClip* clip(const std::string& name, std::int64_t frames) {
    WavSpec spec;
    spec.frames = frames;  // at 8000 Hz
    const auto file = dir_.path() / (name + ".wav");
    testing_support::writeFile(file, testing_support::wavBytes(spec));
    return AudioClip::load(file.string());
  }

  // All sources sit on the one object, so object->setActive reaches every one of them.
  AudioSource* source(AudioClip* c, bool loop = false) { return object->addComponent<AudioSource>(c, loop); }

  // Declared ahead of f, so the folder is removed only after the engine fixture is gone.
  TempDir dir_;
  EngineFixture f;
  // Not owned: Audio holds the back end, and this pointer dangles once another one is installed.
  NullAudioBackend* backend = nullptr;
  GameObject* object = nullptr;
  AudioClip* halfSecond = nullptr;
  AudioClip* oneSecond = nullptr;
};

TEST_F(AudioSourceTest, OneShotPlaysForItsLengthInUnscaledTimeThenGivesItsVoiceBack) {
  AudioSource* shot = source(halfSecond);
  Time::setTimeScale(0.0f);  // a paused game: sounds still run out in real time
  shot->play();
  EXPECT_TRUE(shot->isPlaying());
  EXPECT_EQ(backend->openVoices(), 1);
  f.stepSeconds(0.45f);
  EXPECT_TRUE(shot->isPlaying());
  // 0.45 s is short of the 0.5 s clip and 0.55 s is past it; the margins absorb the rounding to
  // whole frames.
  f.stepSeconds(0.1f);
  EXPECT_FALSE(shot->isPlaying());
  EXPECT_EQ(backend->openVoices(), 0) << "a finished one-shot must not keep its channel";
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginning) {
  AudioSource* shot = source(halfSecond);
  shot->play();
  f.stepSeconds(0.4f);
  shot->play();
  f.stepSeconds(0.4f);
  EXPECT_TRUE(shot->isPlaying()) << "0.8 s after the first play, 0.4 s after the second";
  EXPECT_EQ(backend->openVoices(), 1) << "a replay reuses the source's voice";
}

TEST_F(AudioSourceTest, LoopPlaysUntilStoppedAndStopFreesTheVoice) {
  AudioSource* loop = source(halfSecond, true);
  loop->play();
  f.stepSeconds(5.0f);
  EXPECT_TRUE(loop->isPlaying());
  loop->stop();
  EXPECT_FALSE(loop->isPlaying());
  EXPECT_EQ(backend->openVoices(), 0);
  loop->stop();  // stopping a silent source is harmless
}

TEST_F(AudioSourceTest, VolumeIsClampedAndReachesAPlayingVoice) {
  AudioSource* s = source(oneSecond, true);
  const std::pair<float, float> cases[] = {{0.4f, 0.4f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {0.0f, 0.0f}};
  for (const auto& [given, kept] : cases) {
    s->setVolume(given);
    EXPECT_EQ(s->volume(), kept);
  }
  // Set before play, so the voice has to open with the volume the source kept.
  s->setVolume(0.8f);
  s->play();
  ASSERT_EQ(backend->openVoices(), 1);
  EXPECT_EQ(backend->volume(0), 0.8f);
  s->setVolume(0.4f);
  EXPECT_EQ(backend->volume(0), 0.4f) << "a playing sound changes at once";
}

TEST_F(AudioSourceTest, DisabledOrInactiveSourcesPlayNothingAndDisablingStops) {
  AudioSource* s = source(oneSecond, true);
  f.step();
  s->play();
  s->setEnabled(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(backend->openVoices(), 0);
  s->play();
  EXPECT_FALSE(s->isPlaying());

  s->setEnabled(true);
  s->play();
  // The source itself is enabled again here, so only the object's state can be what silences it.
  object->setActive(false);
  EXPECT_FALSE(s->isPlaying());
  s->play();
  EXPECT_FALSE(s->isPlaying());
  object->setActive(true);
  s->play();
  EXPECT_TRUE(s->isPlaying());
}

// All four sources loop and no time passes, so the menu track can fall silent only because the
// battle track displaced it.
TEST_F(AudioSourceTest, OneMusicStreamAtATimeWhileEffectsMixFreely) {
  AudioSource* menu = source(oneSecond, true);
  AudioSource* battle = source(oneSecond, true);
  menu->setMusic(true);
  battle->setMusic(true);
  AudioSource* gun = source(oneSecond, true);
  AudioSource* tesla = source(oneSecond, true);

  menu->play();
  gun->play();
  tesla->play();
  battle->play();
  EXPECT_FALSE(menu->isPlaying()) << "the second track took the stream";
  EXPECT_TRUE(battle->isPlaying());
  EXPECT_TRUE(gun->isPlaying());
  EXPECT_TRUE(tesla->isPlaying());
}

TEST_F(AudioSourceTest, MissingClipPlaysSilenceWithoutFurtherComplaint) {
  LogCapture log;
  AudioSource* s = source(AudioClip::load((dir_.path() / "gone.wav").string()));
  // The one complaint comes from loading the clip; playing it, or playing a source with no clip,
  // must not add another.
  ASSERT_EQ(log.lines().size(), 1u);
  s->play();
  EXPECT_FALSE(s->isPlaying());
  AudioSource* none = source(nullptr);
  none->play();
  EXPECT_FALSE(none->isPlaying());
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(AudioSourceTest, PausedBackendHoldsEveryVoicesClock) {
  AudioSource* shot = source(halfSecond);
  shot->play();
  f.stepSeconds(0.25f);
  backend->setPaused(true);
  f.stepSeconds(2.0f);
  EXPECT_TRUE(shot->isPlaying());
  backend->setPaused(false);
  // Only unpaused time counts: 0.25 + 0.2 = 0.45 s is still inside the clip, and the next 0.1 s
  // passes its 0.5 s end.
  f.stepSeconds(0.2f);
  EXPECT_TRUE(shot->isPlaying());
  f.stepSeconds(0.1f);
  EXPECT_FALSE(shot->isPlaying());
}

TEST_F(AudioSourceTest, ANewBackendMakesSourcesForgetTheirOldVoices) {
  AudioSource* loop = source(oneSecond, true);
  loop->play();
  auto replacement = std::make_unique<NullAudioBackend>();
  NullAudioBackend* fresh = replacement.get();
  Audio::setBackend(std::move(replacement));  // the old one is freed here: nothing may touch it
  backend = fresh;
  EXPECT_FALSE(loop->isPlaying());
  loop->play();
  EXPECT_TRUE(loop->isPlaying());
  EXPECT_EQ(fresh->openVoices(), 1);
}

// The shape of the game's music routine: poll the current track now and then, move on when it
// has ended, wrap after the last.
class Playlist : public Component {
 public:
  // Must hold a track before the routine first runs, because the wrap below divides by its size.
  std::vector<AudioSource*> listMusic;
  // -1 means no track has been started yet; the first pass of the routine turns it into 0.
  int iTrackNo = -1;

 protected:
  void start() override { startRoutine(run()); }

 private:
  Routine run() {
    while (true) {
      if (iTrackNo < 0 || !listMusic[static_cast<std::size_t>(iTrackNo)]->isPlaying()) {
        // With two tracks, -1 goes to 0, 0 to 1, and 1 to (1 + 1) % 2 = 0.
        iTrackNo = (iTrackNo + 1) % static_cast<int>(listMusic.size());
        listMusic[static_cast<std::size_t>(iTrackNo)]->play();
      }
      // The end of a track is noticed only at the next poll, so there can be a gap of about 0.25 s
      // between tracks.
      co_await WaitSeconds(0.25f);
    }
  }
};

TEST_F(AudioSourceTest, APlaylistRoutineMovesToTheNextTrackWhenOneEnds) {
  Playlist* playlist = object->addComponent<Playlist>();
  for (AudioClip* c : {oneSecond, halfSecond}) {
    AudioSource* track = source(c);
    track->setMusic(true);
    playlist->listMusic.push_back(track);
  }
  f.step();
  EXPECT_EQ(playlist->iTrackNo, 0);
  f.stepSeconds(0.9f);
  EXPECT_EQ(playlist->iTrackNo, 0);
  f.stepSeconds(0.4f);
  EXPECT_EQ(playlist->iTrackNo, 1);
  // About 2.05 s in: the half-second track began between 1.0 and about 1.25 s, so it has ended and
  // a poll has seen it, while the restarted first track still has time left.
  f.stepSeconds(0.75f);
  EXPECT_EQ(playlist->iTrackNo, 0) << "wraps to the first track after the last";
}

}  // namespace
}  // namespace engine
