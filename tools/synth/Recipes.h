#pragma once
// Recipes: the table of every sound the game ships, and the function that makes each one.
//
// This is the project's list of sound recipes. The sound bank walks the table, renders each entry and
// writes it under its file name; tools/CMakeLists.txt lists the same file names as build outputs, and
// bm_synth refuses to run if the two lists disagree. To add a sound: write its recipe in
// EffectRecipes.cpp or MusicRecipes.cpp, add a row here (Recipes.cpp) and its file name in CMake.
//
// Kinds: a one-shot plays once and must start and end on silence; a loop and a music track repeat
// seamlessly (the last sample flows into the first). Effects are mono, music is stereo. Every
// recipe is deterministic: fixed seeds, no clock.

#include <span>
#include <string_view>

#include "synth/Buffer.h"

namespace synth {

enum class SoundKind { OneShot, Loop, Music };

std::string_view kindName(SoundKind kind);

struct Recipe {
  std::string_view file;  // snake_case file name under assets/sound/
  SoundKind kind;
  std::string_view description;
  Buffer (*render)();
};

std::span<const Recipe> recipes();

// Peak level every sound is normalised to, in dBFS: loud, with room for resampling overshoot.
inline constexpr float kPeakDb = -1.0f;

// One function per sound (EffectRecipes.cpp, MusicRecipes.cpp).
namespace recipe {
Buffer explosion();
Buffer rocketLaunch();
Buffer plasmaShot();
Buffer iceShot();
Buffer canonShot();
Buffer bombExplosion();
Buffer mineExplosion();
Buffer gasRelease();
Buffer uiClick();
Buffer coin();
Buffer star();
Buffer turretBuild();
Buffer turretUpgrade();
Buffer turretSell();
Buffer waveStart();
Buffer victory();
Buffer defeat();
Buffer machineGunLoop();
Buffer teslaLoop();
Buffer sprayLoop();
Buffer musicMenu();
Buffer musicBattle1();
Buffer musicBattle2();
}  // namespace recipe

}  // namespace synth
