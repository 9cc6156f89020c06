#pragma once
// MainTarget: the player's choice of one enemy that every turret in range fires at first
// (static `ins`, one per level scene).
//
// A component on its own object of the level scene, with the marker sprite that pulses above the
// chosen enemy; the scene builder gives it the three buttons of the bottom bar (previous, set,
// next), which the in-level input answers by calling the Btn…Click operations below. The choice
// itself lives in Level.enemyMainTarget: SelectTarget writes it, makes every turret in
// Level.listTurretInGame rebuild its targets (Turret.OnEnemyMainTargetUpdate) and has the enemies
// concerned recolour (the marked one is drawn red). An enemy that leaves play while marked calls
// SelectTarget with itself through Enemy::selectMainTarget, which this component supplies while it
// exists, and so clears the mark.
//
// Each frame, paused or not, it shows the three buttons while more than one enemy is in play and
// keeps the marker over the main target: scale easing between fAnimScaleMin and fAnimScaleMax in
// half-cycles of fAnimTotal seconds. Stepping with the buttons follows the order of
// Level.listEnemyInGame (spawn order): next goes to an earlier-spawned enemy, previous to a later
// one, both wrapping round. Nothing here allocates.

#include "platform/core/Component.h"

namespace engine {
class SpriteRenderer;
}

class Enemy;

class MainTarget : public engine::Component {
 public:
  static inline MainTarget* ins = nullptr;
  // Coins the previous button adds with the developer switch US.bYoda on.
  static constexpr int iYodaCoins = 350;
  // Height of the marker above the enemy's position, world units.
  static constexpr float fMarkerHeight = 0.25f;

  // The marker; the scene sets it, else it is looked up at awake.
  engine::SpriteRenderer* spriteRenderer = nullptr;
  // Seconds of one pulse half-cycle, and left of the current one.
  float fAnimTotal = 0.5f;
  float fAnimRem = 0.5f;
  // Growing (true) or shrinking.
  bool bAnimScaleUp = false;
  float fAnimScale = 1.0f;
  float fAnimScaleMin = 0.7f;
  float fAnimScaleMax = 1.2f;
  // The three buttons of the bottom bar (scene data; any may be null).
  engine::SpriteRenderer* srBtnTargetPrev = nullptr;
  engine::SpriteRenderer* srBtnTargetSet = nullptr;
  engine::SpriteRenderer* srBtnTargetNext = nullptr;

  // Marks the enemy, or clears the mark when it already is the main target. Any time on the game
  // thread; a null enemy is ignored.
  void SelectTarget(Enemy* enemy);
  // Clears the mark, or marks the enemy with the highest fHealthPre (the earliest on ties).
  void BtnTargetSetClick();
  // Moves the mark to the enemy spawned just before it (from the first, round to the last).
  void BtnTargetNextClick();
  // Moves the mark to the enemy spawned just after it (from the last, round to the first). With
  // US.bYoda on, first adds iYodaCoins to Level.iCoinTarget.
  void BtnTargetPrevClick();

  // After the enemies' steps, so that the marker stands over where its enemy is this frame.
  int executionOrder() const override { return 100; }

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  static void SelectFromEnemy(Enemy* enemy);
  static void ShowButton(engine::SpriteRenderer* sr, bool bShow);
};
