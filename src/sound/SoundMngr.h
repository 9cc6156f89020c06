#pragma once
// SoundMngr: everything the game plays — a playlist of music tracks that runs on through every
// scene, three looping weapon sounds (machine gun, tesla, spray) that sound while at least one
// weapon of that kind holds a share of them, and four one-shot sounds (rocket launch, plasma shot,
// explosion, ice shot) played in rotation on a few voices each.
//
// Owner and lifetime. A cross-scene singleton: the first scene that holds one (built by
// SoundMngrTemplate::Create) keeps it for the whole run — it moves to the engine's persistent scene
// at creation and becomes `ins`. Every later scene builds its own copy too, so that any scene can be
// the first; such a copy finds `ins` set and destroys its object at creation, before it plays
// anything. `ins` is cleared only when the surviving object goes (engine shut-down, tests).
//
// The audio sources — tracks, loops, voices — are components of the manager's own object, filled
// in by the template before the object awakes; the manager only keeps the pointers.
//
// Callers. All operations are static and act on `ins`; every one but StartSoundEffects does
// nothing (and a one-shot returns nothing) while there is no instance, so a caller needs no test
// of its own. The two sound switches live in the save data (`US.bMusic`, `US.bSoundEffect`, shared
// by all slots) and are stored at once when they change; the manager reads them from `US.ins`
// on every use, so a scene's fresh US is what it follows. Without a US in the scene the switches
// count as on, as a fresh device has them, and a change is logged and not stored.
//   - the sound buttons of the main menu and the level screen: IsSoundEnabled, StartMusic /
//     StopMusic with StartSoundEffects / StopSoundEffects (both pairs together);
//   - the level controller: StartGame at level start, SetMusicVolume(fVolumeGame / fVolumeMenu)
//     as the level enters and leaves play;
//   - weapons: the Start… / Stop… pairs of the loops and the Play… one-shots (below).
// Game thread only; nothing here allocates once the scene is built.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace engine {
class AudioSource;
}

class SoundMngr : public engine::Component {
 public:
  static inline SoundMngr* ins = nullptr;
  static inline float fVolumeMenu = 0.8f;  // music volume outside play
  static inline float fVolumeGame = 0.4f;  // music volume during play

  // ---- scene settings (the template fills them; the sources are on this object) --------------
  // Played in this order, wrapping round after the last; music sources (setMusic(true)).
  std::vector<engine::AudioSource*> listMusic;
  // The current track; -1 only between StartMusic and the routine's first step.
  int iTrackNo = 0;
  // Looping sources, one per kind.
  engine::AudioSource* audioMachGun = nullptr;
  engine::AudioSource* audioTesla = nullptr;
  engine::AudioSource* audioSpray = nullptr;
  // Shares currently held in each loop; never below 0.
  int iMachGunCount = 0;
  int iTeslaCount = 0;
  int iSprayCount = 0;
  // The voices of each one-shot sound, and the index of the voice used last (-1: none yet).
  std::vector<engine::AudioSource*> listRocket;
  std::vector<engine::AudioSource*> listPlasma;
  std::vector<engine::AudioSource*> listExplosion;
  std::vector<engine::AudioSource*> listIce;
  int iLastRocket = -1;
  int iLastPlasma = -1;
  int iLastExplosion = -1;
  int iLastIce = -1;

  // ---- the sound switches (sound buttons) -----------------------------------------------------
  // True when an instance exists and music is switched on; the buttons show their on face by it.
  static bool IsSoundEnabled();
  // Switch music on and store it: the track that was playing starts again from its beginning, at
  // the volume its source last had, and the playlist runs on from there.
  static void StartMusic();
  // Switch music off and store it: the current track stops and the playlist halts on it.
  static void StopMusic();
  // Switch sound effects on and store it — also when there is no instance. Loops that hold
  // shares start at their next check (the next frame of play).
  static void StartSoundEffects();
  // Switch sound effects off and store it. One-shots fall silent at once; a loop already sounding
  // goes on until its shares are given back or play pauses.
  static void StopSoundEffects();

  // ---- the level controller ------------------------------------------------------------------
  // Volume of the current track (0..1); a track that starts later keeps its own source's volume.
  static void SetMusicVolume(float fVolume);
  // Level start: forgets every share left from an earlier level and stops the three loops.
  static void StartGame();

  // ---- looping weapon sounds -----------------------------------------------------------------
  // Each Start takes one share of its loop, each Stop gives one back; a loop sounds while shares
  // are held, effects are on and the level is in play, and stops when the last share goes. Pair
  // them exactly: a machine-gun turret while it fires, each tesla bolt (a turret firing two bolts
  // holds two shares), each flame or acid spray while it burns. More stops than starts are
  // harmless. While the level is paused or in a menu the loops are silent but the shares stay, so
  // they sound again when play resumes.
  static void StartMachineGun();
  static void StopMachineGun();
  static void StartTesla();
  static void StopTesla();
  static void StartSpray();
  static void StopSpray();

  // ---- one-shot sounds -----------------------------------------------------------------------
  // Each kind takes its voices in turn. When the next voice is still busy the sound is dropped,
  // so a burst faster than the voices free up is thinned instead of cutting sounds off. Nothing
  // plays with effects off or without an instance.
  // The rocket launch returns the voice it plays on, or null when it played nothing; the rocket
  // keeps it and stops it when it explodes. The voice belongs to the manager and lives as long
  // as the run; it may be reused by a later rocket once its sound has ended.
  static engine::AudioSource* PlayRocket();
  // Plasma launch (Canon and Plasma turrets); the same return as PlayRocket.
  static engine::AudioSource* PlayPlasma();
  // An enemy destroyed by damage.
  static void PlayExplosion();
  // Ice launch of the Slow turret.
  static void PlayIce();

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  // The playlist: checks the current track every few seconds and moves on when it has ended.
  engine::Routine MusicRoutine();
  static bool SoundEffectOn();
  // The loop's rule for count: silent at 0 shares (never below), sounding while shares are held
  // and effects are on.
  static void CheckLoop(engine::AudioSource* audio, int& iCount);
  static void StartLoop(engine::AudioSource* audio, int& iCount);
  static void StopLoop(engine::AudioSource* audio, int& iCount);
  static void StopAllLoops();
  static engine::AudioSource* PlayNext(const std::vector<engine::AudioSource*>& listVoice, int& iLast);
  engine::AudioSource* CurrentTrack() const;
};
