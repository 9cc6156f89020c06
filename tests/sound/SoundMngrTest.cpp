// The sound manager on the null audio back end, which keeps playback time: the playlist moving on
// and restarting, loop shares and pauses, the voice rotation of one-shots, the two switches kept in
// the save data across scene loads, and the later copy that removes itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "level/Level.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Assets.h"
#include "platform/services/Services.h"
#include "platform/services/SettingsStore.h"
#include "progression/US.h"
#include "sound/SoundMngr.h"
#include "sound/SoundMngrTemplate.h"
#include "support/EngineFixture.h"

namespace {

using testing_support::EngineFixture;

// Two scenes as the game has them, each with its save data and its own copy of the manager: a
// menu, and a level whose controller is a bare stand-in (disabled, so it never runs its start-up;
// its pause flag and state are what the manager reads).
class SoundMngrTest : public ::testing::Test {
 protected:
  // Google Test skips the test body when a fatal ASSERT fails here. SoundMngr::ins is static and
  // outlives a test, so it is checked before a scene can set it again. The asset root must be set
  // before the clip is loaded. Registering a scene only stores its builder, which runs when that
  // scene is loaded.
  void SetUp() override {
    ASSERT_EQ(SoundMngr::ins, nullptr) << "an earlier test left its manager behind";
    testing_support::EngineFixture::useGameAssets();
    ASSERT_FALSE(engine::AudioClip::load("music_menu")->isMissing()) << "the synthesised sounds are built";
    f.engine().scenes().registerScene("MainMenu", [](engine::Scene& s) {
      s.createObject("US")->addComponent<US>();
      SoundMngrTemplate::Create(s);
    });
    f.engine().scenes().registerScene("Level_001", [](engine::Scene& s) {
      s.createObject("US")->addComponent<US>();
      s.createObject("Level")->addComponent<Level>()->setEnabled(false);
      SoundMngrTemplate::Create(s);
    });
  }

  // Loads a scene at once and runs its first frame (the manager's start-up in the first scene).
  void Open(const char* sScene) {
    // The single step is 1/64 s, so a test's own time count starts almost at the beginning of the
    // first track.
    f.engine().scenes().loadSceneNow(sScene);
    f.step();
  }
  // A scene change as the game asks for it: between frames.
  void Change(const char* sScene) {
    // The request only takes effect between frames, so two frames are run before a test looks at
    // the new scene.
    f.engine().scenes().loadScene(sScene);
    f.step(2);
  }

  // Dereferences the instance without a check, so call it only after Open() has run a scene that
  // holds a manager.
  static SoundMngr& Mngr() { return *SoundMngr::ins; }
  static int Playing(const std::vector<engine::AudioSource*>& list) {
    int n = 0;
    for (const engine::AudioSource* a : list) n += a->isPlaying() ? 1 : 0;
    return n;
  }
  // The default of -1 tells a key that was not stored from a switch stored as 0.
  static int StoredInt(const char* sKey) { return engine::Services::settings().getInt(sKey, -1); }

  // Google Test builds a new fixture object for each test, so each one has its own engine and
  // begins without a loaded scene.
  EngineFixture f;
};

// ---- music ------------------------------------------------------------------------------------

TEST_F(SoundMngrTest, PlaylistStartsAtMenuVolumeAndMovesOnWithinSixSecondsOfEachEnd) {
  Open("MainMenu");
  SoundMngr& m = Mngr();
  ASSERT_EQ(m.listMusic.size(), 3u);
  EXPECT_EQ(m.iTrackNo, 0);
  EXPECT_TRUE(m.listMusic[0]->isPlaying());
  EXPECT_EQ(m.listMusic[0]->volume(), SoundMngr::fVolumeMenu);
  EXPECT_FALSE(m.listMusic[1]->enabled()) << "tracks wait disabled until their turn";

  // Each track plays to its end, then the next starts within 6 s; the last one wraps to the first.
  constexpr float kFrame = 0.25f;
  // The numbers are the tracks expected next: 0 moves to 1, 1 to 2, and 2 back to 0. Each pass
  // relies on the one before having left iTrackNo on the track that is now sounding.
  for (int iNext : {1, 2, 0}) {
    // Taken before the playlist moves on, so the pointer still names the ended track when its
    // enabled flag is checked at the end of the pass.
    engine::AudioSource* track = m.listMusic[static_cast<std::size_t>(m.iTrackNo)];
    float fPlayed = 0.0f;
    // The 100 s limit turns a track that does not end into a failed length check instead of an
    // endless loop.
    for (; track->isPlaying() && fPlayed < 100.0f; fPlayed += kFrame) f.step(1, kFrame);
    EXPECT_NEAR(fPlayed, track->clip()->length(), 2 * kFrame) << "track " << m.iTrackNo;
    float fSilent = 0.0f;
    for (; m.iTrackNo != iNext && fSilent < 10.0f; fSilent += kFrame) f.step(1, kFrame);
    // The silence is counted in whole frames, so a change due at 6 s may be seen one frame late,
    // at 6.25 s.
    EXPECT_LE(fSilent, 6.0f + kFrame);
    EXPECT_TRUE(m.listMusic[static_cast<std::size_t>(iNext)]->isPlaying()) << "next track " << iNext;
    EXPECT_FALSE(track->enabled()) << "the ended track is put away";
  }
}

// The playlist looks at a playing track 3 s after starting it and then every 6 s: the next track
// starts at the first such check after the end, not as soon as the track ends.
TEST_F(SoundMngrTest, TheNextTrackStartsAtTheFirstCheckAfterTheEnd) {
  Open("MainMenu");
  SoundMngr& m = Mngr();
  // 0.125 is a binary fraction, so the summed time stays exact over hundreds of frames.
  constexpr float kFrame = 0.125f;
  engine::AudioSource* first = m.listMusic[0];
  // One clock runs through both loops: it gives the end of the track in fEnd and then the moment
  // the next one starts.
  float t = 0.0f;
  for (; first->isPlaying() && t < 100.0f; t += kFrame) f.step(1, kFrame);
  const float fEnd = t;
  for (; m.iTrackNo != 1 && t < 100.0f; t += kFrame) f.step(1, kFrame);
  // Steps through the checks at 3, 9, 15 s and so on, up to the first that can see the ended
  // track. With an end at 40 s the loop stops at 45 s. The one-frame margin allows for the end
  // being noticed late: an end read as 39.125 s still belongs to the check at 39 s.
  float fCheck = 3.0f;
  while (fCheck < fEnd - kFrame) fCheck += 6.0f;
  EXPECT_NEAR(t, fCheck, 2 * kFrame) << "the track ended at " << fEnd << " s";
}

TEST_F(SoundMngrTest, MusicOffAndOnRestartsTheSameTrackFromItsBeginningAtItsVolume) {
  Open("MainMenu");
  SoundMngr& m = Mngr();
  engine::AudioSource* track = m.listMusic[0];
  // Each row holds a volume passed in and the volume the source must keep: values outside 0 to 1
  // are clamped, so -0.5 gives 0 and 1.5 gives 1. The game volume comes last because the restart
  // further down expects to find 0.4 again.
  const struct {
    float fGiven, fKept;
  } volumes[] = {{SoundMngr::fVolumeGame, 0.4f}, {-0.5f, 0.0f}, {1.5f, 1.0f}, {SoundMngr::fVolumeGame, 0.4f}};
  for (const auto& v : volumes) {
    SoundMngr::SetMusicVolume(v.fGiven);
    EXPECT_EQ(track->volume(), v.fKept) << v.fGiven;
  }
  // Moves 80 frames into the track, so that a restart from the beginning can be told from a
  // resume.
  f.stepSeconds(20.0f, 0.25f);

  SoundMngr::StopMusic();
  EXPECT_FALSE(track->isPlaying());
  EXPECT_FALSE(SoundMngr::IsSoundEnabled());
  EXPECT_EQ(StoredInt("bMusic"), 0);
  // 70 s spans many of the playlist's 6 s checks, so a check that started a track in spite of the
  // switch would show up here.
  f.stepSeconds(70.0f, 0.25f);
  EXPECT_EQ(Playing(m.listMusic), 0) << "the playlist halts while music is off";

  SoundMngr::StartMusic();
  EXPECT_EQ(StoredInt("bMusic"), 1);
  EXPECT_EQ(m.iTrackNo, 0);
  EXPECT_TRUE(track->isPlaying());
  EXPECT_EQ(track->volume(), 0.4f);
  // A track resumed at 20 s would have run out 18 s before this point, while one started from its
  // beginning still has about 2 s left.
  f.stepSeconds(track->clip()->length() - 2.0f, 0.25f);
  EXPECT_TRUE(track->isPlaying()) << "resumed where it stopped instead of from the beginning";
  EXPECT_EQ(Playing(m.listMusic), 1);
}

// ---- looping weapon sounds ------------------------------------------------------------------

struct LoopCase {
  const char* sName;
  void (*Start)();
  void (*Stop)();
  // Pointers to members let one table drive all three weapons: m.*c.audio and m.*c.iCount pick the
  // loop and its share count from the live manager.
  engine::AudioSource* SoundMngr::*audio;
  int SoundMngr::*iCount;
};
const LoopCase kLoops[] = {
    {"machine gun", &SoundMngr::StartMachineGun, &SoundMngr::StopMachineGun, &SoundMngr::audioMachGun,
     &SoundMngr::iMachGunCount},
    {"tesla", &SoundMngr::StartTesla, &SoundMngr::StopTesla, &SoundMngr::audioTesla, &SoundMngr::iTeslaCount},
    {"spray", &SoundMngr::StartSpray, &SoundMngr::StopSpray, &SoundMngr::audioSpray, &SoundMngr::iSprayCount},
};

// Traces the share count of each loop: two starts make 2, one stop leaves 1 and the loop sounding,
// and the next stop makes 0 and silences it at once, without a frame in between.
TEST_F(SoundMngrTest, LoopSoundsWhileAnyShareIsHeldAndCountsNeverGoBelowZero) {
  Open("Level_001");
  SoundMngr& m = Mngr();
  for (const LoopCase& c : kLoops) {
    SCOPED_TRACE(c.sName);
    engine::AudioSource* loop = m.*c.audio;
    ASSERT_TRUE(loop->loop());
    c.Start();
    c.Start();
    f.step();
    EXPECT_TRUE(loop->isPlaying());
    c.Stop();
    f.step();
    EXPECT_TRUE(loop->isPlaying()) << "one holder is still firing";
    c.Stop();
    EXPECT_FALSE(loop->isPlaying()) << "the last share is given back";
    // Two stops with nothing held. If they took the count to -2, the next start would only bring
    // it to -1 and the loop would stay silent.
    c.Stop();
    c.Stop();
    EXPECT_EQ(m.*c.iCount, 0);
    c.Start();
    EXPECT_TRUE(loop->isPlaying()) << "extra stops must not eat a later share";
    c.Stop();
  }
}

TEST_F(SoundMngrTest, PauseAndMenusSilenceLoopsAndPlayResumesThemWithoutNewShares) {
  Open("Level_001");
  SoundMngr& m = Mngr();
  Level& level = *Level::ins;
  for (const LoopCase& c : kLoops) c.Start();
  // The tesla now holds two shares and the other loops one each. The unequal counts make a share
  // lost or added by a pause visible at the end.
  SoundMngr::StartTesla();  // both bolts of one tesla
  // Rows one and two set the pause flag, the last two only the level state, so a menu state has to
  // silence the loops without help from the flag.
  const struct {
    bool bPaused;
    Level::LevelStates state;
  } holds[] = {{true, Level::LevelStates::Game},
               {true, Level::LevelStates::PauseMenu},
               {false, Level::LevelStates::UpgMenu},
               {false, Level::LevelStates::GameEnd}};
  for (const auto& h : holds) {
    SCOPED_TRACE(static_cast<int>(h.state));
    level.bPaused = h.bPaused;
    level.levelState = h.state;
    // The manager reads the level's flag and state during a frame, so a change made here is heard
    // only after a step.
    f.step();
    for (const LoopCase& c : kLoops) EXPECT_FALSE((m.*c.audio)->isPlaying()) << c.sName;
    level.bPaused = false;
    level.levelState = Level::LevelStates::Game;
    f.step();
    for (const LoopCase& c : kLoops) EXPECT_TRUE((m.*c.audio)->isPlaying()) << c.sName;
  }
  // Four holds and resumes have passed, and the counts must be those of the starts above: pausing
  // touches the sound, not the shares.
  EXPECT_EQ(m.iMachGunCount, 1);
  EXPECT_EQ(m.iTeslaCount, 2);
  EXPECT_EQ(m.iSprayCount, 1);

  // A new level forgets the shares its predecessor never gave back.
  SoundMngr::StartGame();
  f.step();
  for (const LoopCase& c : kLoops) {
    EXPECT_FALSE((m.*c.audio)->isPlaying()) << c.sName;
    EXPECT_EQ(m.*c.iCount, 0) << c.sName;
  }
}

TEST_F(SoundMngrTest, EffectsOffSilencesOneShotsAndNewLoopsButLetsASoundingLoopRunOut) {
  Open("Level_001");
  SoundMngr& m = Mngr();
  // Started before the switch goes off, so this loop is already sounding; the tesla below is
  // started after it and must stay silent.
  SoundMngr::StartMachineGun();
  SoundMngr::StopSoundEffects();
  EXPECT_FALSE(US::ins->bSoundEffect);
  EXPECT_EQ(StoredInt("bSoundEffect"), 0);

  // Callers of PlayRocket and PlayPlasma must expect a null pointer, which means that no voice was
  // started.
  EXPECT_EQ(SoundMngr::PlayRocket(), nullptr);
  EXPECT_EQ(SoundMngr::PlayPlasma(), nullptr);
  SoundMngr::PlayExplosion();
  SoundMngr::PlayIce();
  for (const auto* list : {&m.listRocket, &m.listPlasma, &m.listExplosion, &m.listIce}) EXPECT_EQ(Playing(*list), 0);
  // The share is counted even though nothing sounds. That is why the loop can begin later without
  // a second start, once effects are on again.
  SoundMngr::StartTesla();
  f.step();
  EXPECT_FALSE(m.audioTesla->isPlaying());
  EXPECT_TRUE(m.audioMachGun->isPlaying()) << "a loop already sounding runs on";
  // Stopping has to work while effects are off, or a loop that was left running could not be
  // ended.
  SoundMngr::StopMachineGun();
  EXPECT_FALSE(m.audioMachGun->isPlaying());

  SoundMngr::StartSoundEffects();
  EXPECT_EQ(StoredInt("bSoundEffect"), 1);
  f.step();
  EXPECT_TRUE(m.audioTesla->isPlaying()) << "the held tesla share sounds at the next check";
}

// ---- one-shot sounds --------------------------------------------------------------------------

TEST_F(SoundMngrTest, VoiceRotationThinsABurstInsteadOfCuttingSoundsOff) {
  Open("MainMenu");
  SoundMngr& m = Mngr();
  const struct {
    const char* sName;
    std::vector<engine::AudioSource*>* listVoice;
    int iVoices;
    // A plain function pointer, so the table can mix the manager's static methods with lambdas
    // that capture nothing. The explosion and ice lambdas return null as a filler, not as a sign
    // of a busy voice.
    engine::AudioSource* (*Play)();
  } kinds[] = {
      {"rocket", &m.listRocket, SoundMngrTemplate::iRocketVoices, &SoundMngr::PlayRocket},
      {"plasma", &m.listPlasma, SoundMngrTemplate::iPlasmaVoices, &SoundMngr::PlayPlasma},
      {"explosion", &m.listExplosion, SoundMngrTemplate::iExplosionVoices,
       [] {
         SoundMngr::PlayExplosion();
         return static_cast<engine::AudioSource*>(nullptr);
       }},
      {"ice", &m.listIce, SoundMngrTemplate::iIceVoices,
       [] {
         SoundMngr::PlayIce();
         return static_cast<engine::AudioSource*>(nullptr);
       }},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.sName);
    const std::vector<engine::AudioSource*>& listVoice = *k.listVoice;
    ASSERT_EQ(static_cast<int>(listVoice.size()), k.iVoices);
    const float fLength = listVoice[0]->clip()->length();
    ASSERT_GT(fLength, 0.1f);

    // One shot a frame, faster than any voice frees up: each voice once, then nothing.
    for (int i = 0; i < k.iVoices + 2; ++i) {
      engine::AudioSource* voice = k.Play();
      // Only rocket and plasma hand back their voice, so only they can be checked for the order of
      // rotation. Explosion and ice are judged by the number of voices playing.
      if (k.Play == &SoundMngr::PlayRocket || k.Play == &SoundMngr::PlayPlasma) {
        if (i < k.iVoices) {
          EXPECT_EQ(voice, listVoice[static_cast<std::size_t>(i)]) << "shot " << i;
        } else {
          EXPECT_EQ(voice, nullptr) << "shot " << i << " found its voice busy";
        }
      }
      // With 3 voices, for example, the five shots would give 1, 2, 3, 3 and 3 playing: the last
      // two find their voice busy and are dropped, and no sounding voice is cut off.
      EXPECT_EQ(Playing(listVoice), std::min(i + 1, k.iVoices)) << "shot " << i;
      f.step();
    }
    // Waits a little longer than one clip, so the voice started last in the burst has ended too.
    f.stepSeconds(fLength + 0.1f);
    EXPECT_EQ(Playing(listVoice), 0);
    k.Play();
    EXPECT_EQ(Playing(listVoice), 1) << "the voices free up once their sounds end";
  }
}

// ---- switches and scene loads -----------------------------------------------------------------

TEST_F(SoundMngrTest, SoundSwitchIsKeptInTheSaveDataAcrossSceneLoads) {
  Open("MainMenu");
  SoundMngr* first = SoundMngr::ins;
  // The sound button, as the menus and the level screen work it.
  auto press = [] {
    // Works as a toggle on both switches together, so the two presses in this test go off and then
    // on again.
    if (SoundMngr::IsSoundEnabled()) {
      SoundMngr::StopMusic();
      SoundMngr::StopSoundEffects();
    } else {
      SoundMngr::StartMusic();
      SoundMngr::StartSoundEffects();
    }
  };
  ASSERT_TRUE(SoundMngr::IsSoundEnabled());
  press();
  Change("Level_001");
  ASSERT_EQ(SoundMngr::ins, first);
  // Each scene creates its own US, so US::ins is read anew after every change; a reference kept
  // from the menu would not show what the level loaded.
  EXPECT_FALSE(US::ins->bMusic) << "the level's fresh save data read the switch";
  EXPECT_FALSE(US::ins->bSoundEffect);
  EXPECT_FALSE(SoundMngr::IsSoundEnabled());
  EXPECT_EQ(Playing(first->listMusic), 0);
  EXPECT_EQ(SoundMngr::PlayRocket(), nullptr);

  press();
  Change("MainMenu");
  EXPECT_TRUE(US::ins->bMusic);
  EXPECT_TRUE(US::ins->bSoundEffect);
  EXPECT_TRUE(SoundMngr::IsSoundEnabled());
  EXPECT_EQ(Playing(first->listMusic), 1);
  EXPECT_NE(SoundMngr::PlayRocket(), nullptr);
}

TEST_F(SoundMngrTest, LaterSceneCopyDestroysItselfAndTheFirstPlaysOnUninterrupted) {
  Open("MainMenu");
  SoundMngr* first = SoundMngr::ins;
  // The first manager lives in the persistent scene, which is why a scene change does not take it
  // away.
  EXPECT_EQ(f.engine().scenes().persistentScene().find("SoundMngr"), first->gameObject());
  f.stepSeconds(30.0f, 0.25f);

  Change("Level_001");
  EXPECT_EQ(SoundMngr::ins, first);
  EXPECT_EQ(f.scene().find("SoundMngr"), nullptr) << "the level's copy is gone";
  EXPECT_EQ(first->iTrackNo, 0);
  EXPECT_TRUE(first->listMusic[0]->isPlaying()) << "a copy that started its own music silences the first";
  // Brings the total to about 2 s before the end of the track: 30 s were played before the change
  // and the length less 32 s is played now.
  f.stepSeconds(first->listMusic[0]->clip()->length() - 32.0f, 0.25f);
  EXPECT_TRUE(first->listMusic[0]->isPlaying()) << "the track runs on from where it was, not restarted";
  // The total is now about 6 s past the end, enough for one playlist check. A track restarted at
  // the scene change would be some 24 s short of its end, and iTrackNo would still be 0.
  f.stepSeconds(8.0f, 0.25f);
  EXPECT_EQ(first->iTrackNo, 1);
}

TEST_F(SoundMngrTest, WithoutAnInstanceOnlyStartSoundEffectsActs) {
  // This scene has save data but no manager, so SoundMngr::ins stays null while US::ins is valid.
  f.load([](engine::Scene& s) { s.createObject("US")->addComponent<US>(); }, "Bare");
  US& us = *US::ins;
  // False although bMusic is on: without a manager the answer does not come from the save data.
  EXPECT_FALSE(SoundMngr::IsSoundEnabled());
  SoundMngr::StopMusic();
  SoundMngr::StopSoundEffects();
  SoundMngr::StartGame();
  SoundMngr::StartMachineGun();
  SoundMngr::SetMusicVolume(0.1f);
  EXPECT_EQ(SoundMngr::PlayRocket(), nullptr);
  EXPECT_TRUE(us.bMusic);
  EXPECT_TRUE(us.bSoundEffect);

  // Cleared by hand, since StopSoundEffects did nothing here; otherwise the switch would already
  // be on and the next call would show no effect.
  us.bSoundEffect = false;
  SoundMngr::StartSoundEffects();
  EXPECT_TRUE(us.bSoundEffect);
  EXPECT_EQ(StoredInt("bSoundEffect"), 1);
}

}  // namespace
