#pragma once
// AutoPlayer: plays a level the way a thoughtful player would, only through the input — it pushes
// drags from the weapon bar, taps on turrets and on their menu's buttons, and taps on the bomb and
// the gas into an InputQueue, which the engine delivers like any finger or mouse. It never calls a
// manager to act. What it reads is what a player sees: the shown coins, the bar's lit buttons and
// their prices, the free parcels and the ways, the turrets' levels and ranges, the enemies walking
// and the open menu.
//
// The strategy, re-judged a few times a second while the level is in play:
//  - a wave about to leak (an enemy close to the end of its way) gets the slowing gas, then the
//    bomb when enemies pile up there;
//  - otherwise the best buy for the shown coins: each lit turret on each free parcel, scored by
//    how much way lies within its range (bends and crossings cover most; way near the base end
//    counts more than way near the spawn) times its damage per
//    second per coin; a damage type no turret deals yet counts a third more, so resistances
//    meet a mixed defence;
//  - raising a turret is chosen instead when its gain in damage per coin beats the best buy; a
//    turret whose menu twice failed to raise it (menu not opened, button dim) is left alone.
// Every gesture waits for the previous one to finish (the queue is empty, the menu has grown), so
// the same seed plays the same game.
//
// Lives in the scene of survivors (main() adds it for --autoplay) and borrows the queue, which
// must outlive it. Outside a level, or while a help page or any screen but play is open, it waits
// (or, when asked to, closes those screens by their buttons as a player would).

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {
class InputQueue;
}

class Turret;

namespace app {

class AutoPlayer : public engine::Component {
 public:
  // bOpeningScreens: it also closes the help page, the upgrade notice and the upgrade screen by
  // their buttons (a window run; a headless run has LevelAutostart for that).
  explicit AutoPlayer(engine::InputQueue* queue, bool bOpeningScreens = false)
      : queue_(queue), bOpeningScreens_(bOpeningScreens) {}

  // Gestures pushed so far (drags, taps), for the summary and for tests.
  int gestures() const { return iGestures_; }

  // Frames between two judgements, and how long a hover menu takes to grow before its buttons
  // are pressed.
  static constexpr int iThinkFrames = 12;
  static constexpr int iMenuGrowFrames = 24;
  static constexpr int iPanelFrames = 70;

 protected:
  void update() override;

 private:
  enum class Plan { None, Upgrade, Buy };
  void Think();
  bool TryWeapons();
  bool TryBuildOrUpgrade();
  void Tap(engine::Vec2 world);
  bool TapButton(const char* name);
  // Sampled way points (every half unit) of the level, collected once per level.
  void CollectWays();
  // Way length within fRadius of at; bWeighted counts the stretch near the base end more.
  float Coverage(engine::Vec2 at, float fRadius, bool bWeighted) const;

  bool CloseOpeningScreens();

  engine::InputQueue* queue_;
  bool bOpeningScreens_ = false;
  const void* levelSeen_ = nullptr;
  std::vector<engine::Vec2> listWaySample_;
  std::vector<float> listWayWeight_;  // per sample, more near the base end
  // Failed upgrade attempts per parcel (column-major), this level.
  std::vector<int> listUpgFail_;
  // Buys that placed nothing, per turret kind, this level.
  std::array<int, 32> listBuyFail_{};
  int iPlanType_ = 0;
  std::size_t iPlanTurrets_ = 0;
  int iWait_ = 0;
  int iGestures_ = 0;
  Plan plan_ = Plan::None;
  int iPlanX_ = -1, iPlanY_ = -1;
};

}  // namespace app
