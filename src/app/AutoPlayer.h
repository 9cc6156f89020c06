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
//    bomb when enemies pile up there or the last lives are at stake; while lives are being lost, a
//    mine goes down on the way a short walk in front of a thick bunch of strong enemies;
//  - otherwise the purchase that adds most defence per coin, a buy (each lit turret on each free
//    parcel) or the raise of a standing turret. A turret's worth on a way grows with the stretch
//    of that way within its range (bends and crossings hold most; way near the base end counts a
//    little more), quickly at first and then slower (a turret fires at whatever is in range),
//    times its damage per second after the resistances of the enemies seen so far (each mix of
//    resistances weighed by how often it came) and after what its kind really deals (sprays burn
//    crowds, shells are slow). A way's defence is worth what kills the strongest enemy seen (its
//    health × speed, with growth to come) and little beyond, and a way weighs by the enemies seen
//    on it, so the ways under attack get the turrets and a defence of one damage type stops paying
//    against enemies that resist it. A slowing turret is worth the longer hold it gives the turrets
//    around it. Raising a turret counts both its new damage and its wider range;
//  - a dearer purchase that pays clearly more per coin (a spray over one more small gun) is saved
//    for while no life is being lost;
//  - it does not buy beyond a turret kind's supply (the level's stock of that turret), drops
//    nowhere the screen's furniture (the counters, the buttons, the next-wave panel) lies over, and
//    gives up on gestures that did nothing (GiveUps).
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

#include "app/autoplay/GiveUps.h"
#include "app/autoplay/Threat.h"
#include "app/autoplay/WayCover.h"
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
  void StartLevel();
  void Think();
  void Watch();
  bool TryWeapons();
  bool TryMine();
  bool TryBuildOrUpgrade();
  void Tap(engine::Vec2 world);
  bool TapButton(const char* name);
  // Sampled way points of the level, collected once per level.
  void CollectWays();
  // Worth gained by adding fDps-per-mix × cover on each way (the arrays by way and by mix).
  float Gain(std::size_t iParcel, float fRadius, const float* listDpsMix, std::size_t iOldParcel, float fOldRadius,
             const float* listOldDpsMix) const;

  bool CloseOpeningScreens();

  // A standing turret as the strategy sees it.
  struct Stand {
    std::size_t iParcel = 0;
    engine::Vec2 at;
    float fRadius = 0.0f;
    bool bSlow = false;
    float fSlow = 0.0f;  // a slowing turret's uplift of the turrets around it
    std::array<float, autoplay::Threat::iMixMax> listDps{};
  };
  static constexpr std::size_t kStandMax = 256;
  // What a slowing turret on iParcel adds on way w against mix k (self: the one standing there).
  float SlowAdd(std::size_t iParcel, engine::Vec2 at, float fRadius, float fUplift, std::size_t w, std::size_t k,
                const Stand* self) const;
  float SlowGain(std::size_t iParcel, engine::Vec2 at, float fRadius, float fUplift, float fOldRadius, float fOldUplift) const;

  static constexpr std::size_t iWayMax = 16;
  static constexpr std::size_t iMixMax = autoplay::Threat::iMixMax;

  engine::InputQueue* queue_;
  bool bOpeningScreens_ = false;
  const void* levelSeen_ = nullptr;
  autoplay::WayCover cover_;
  autoplay::Threat threat_;
  autoplay::GiveUps giveUps_;
  // Parcels whose finger point or centre the screen's furniture was seen over, this level.
  std::vector<bool> listCovered_;
  // Effective damage per way and mix of the standing turrets (way-major), and each way's weight.
  std::array<float, iWayMax * iMixMax> listDefence_{};
  std::array<float, iWayMax> listWayWeight_{};
  std::vector<Stand> listStand_;
  // The level's ways in the cover's order, and the enemies seen on each (fading).
  std::vector<const void*> listWay_;
  std::array<float, iWayMax> listTraffic_{};
  int iPlanType_ = 0;
  int iPlanParcel_ = -1;
  std::size_t iPlanTurrets_ = 0;
  int iWait_ = 0;
  int iGestures_ = 0;
  int iLivesSeen_ = 0;
  int iCalmThinks_ = 0;
  float fDemand_ = 100.0f;
  float fStrongest_ = 0.0f;  // the most health one enemy of this level brought
  Plan plan_ = Plan::None;
  int iPlanX_ = -1, iPlanY_ = -1;
};

}  // namespace app
