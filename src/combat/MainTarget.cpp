/*
 * Keeps one marked enemy in Level.enemyMainTarget and draws the marker over it. The button
 * handlers choose an enemy and pass it to SelectTarget, and update reads the mark back each frame
 * to place and pulse the marker. Enemies reach the same path through a static hook that awake
 * installs and onDestroy removes. SelectTarget toggles, so handing it the current target clears
 * the mark.
 */
#include "combat/MainTarget.h"

#include <algorithm>
#include <vector>

#include "combat/Turret.h"
#include "enemies/Enemy.h"
#include "level/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "progression/US.h"

void MainTarget::awake() {
  ins = this;
  if (!spriteRenderer) spriteRenderer = gameObject()->getComponent<engine::SpriteRenderer>();
  Enemy::selectMainTarget = &MainTarget::SelectFromEnemy;
}

void MainTarget::onDestroy() {
  // If a later instance has taken over ins, the hook now serves that one and must stay.
  if (ins != this) return;
  ins = nullptr;
  if (Enemy::selectMainTarget == &MainTarget::SelectFromEnemy) Enemy::selectMainTarget = nullptr;
}

void MainTarget::SelectFromEnemy(Enemy* enemy) {
  if (ins) ins->SelectTarget(enemy);
}

void MainTarget::start() {
  if (spriteRenderer) spriteRenderer->setVisible(false);
  fAnimScale = 1.0f;
  fAnimRem = fAnimTotal;
  bAnimScaleUp = false;
  ShowButton(srBtnTargetSet, true);
  ShowButton(srBtnTargetPrev, false);
  ShowButton(srBtnTargetNext, false);
}

void MainTarget::ShowButton(engine::SpriteRenderer* sr, bool bShow) {
  if (sr) sr->setVisible(bShow);
}

// ---- The choice ---------------------------------------------------------------------------------

void MainTarget::SelectTarget(Enemy* enemy) {
  if (!enemy || !Level::ins) return;
  Level& level = *Level::ins;
  Enemy* old = level.enemyMainTarget;
  // With A marked, choosing B moves the mark to B, and choosing B again leaves none. The new value
  // is stored before turrets and enemies are notified, so whatever they look up in the level is
  // already the new choice.
  level.enemyMainTarget = old == enemy ? nullptr : enemy;
  for (Turret* turret : level.listTurretInGame) {
    if (turret) turret->OnEnemyMainTargetUpdate();
  }
  // When this call unmarked the enemy both go to it, and it recolours as unmarked.
  if (old) old->OnLoseEnemyMainTarget();
  enemy->OnBecomeEnemyMainTarget();
}

void MainTarget::BtnTargetSetClick() {
  if (!Level::ins) return;
  Level& level = *Level::ins;
  if (level.enemyMainTarget) {
    // Passing the current target is what clears it.
    SelectTarget(level.enemyMainTarget);
    return;
  }
  Enemy* strongest = nullptr;
  for (Enemy* enemy : level.listEnemyInGame) {
    if (!strongest || enemy->fHealthPre > strongest->fHealthPre) strongest = enemy;
  }
  if (strongest) SelectTarget(strongest);
}

void MainTarget::BtnTargetNextClick() {
  if (!Level::ins) return;
  const Level& level = *Level::ins;
  const std::vector<Enemy*>& list = level.listEnemyInGame;
  Enemy* current = level.enemyMainTarget;
  if (!current || list.size() < 2) return;
  // With A, B, C in play, B steps to A and A wraps to C. A marked enemy that is not in the list
  // also leads to the last one.
  auto it = std::find(list.begin(), list.end(), current);
  Enemy* next = nullptr;
  if (it == list.end() || it == list.begin()) {
    next = list.back();
  } else {
    next = *(it - 1);
  }
  // Selecting the same enemy again would unmark it instead of moving the mark.
  if (next != current) SelectTarget(next);
}

void MainTarget::BtnTargetPrevClick() {
  if (!Level::ins) return;
  Level& level = *Level::ins;
  // Comes before the target checks, so the coins are added even when no mark can move.
  if (US::ins && US::ins->bYoda) level.iCoinTarget += iYodaCoins;
  const std::vector<Enemy*>& list = level.listEnemyInGame;
  Enemy* current = level.enemyMainTarget;
  if (!current || list.size() < 2) return;
  // The mirror of the next button: B steps to C and C wraps to A; an unlisted target leads to the
  // first.
  auto it = std::find(list.begin(), list.end(), current);
  Enemy* prev = nullptr;
  if (it == list.end() || it + 1 == list.end()) {
    prev = list.front();
  } else {
    prev = *(it + 1);
  }
  if (prev != current) SelectTarget(prev);
}

// ---- Each frame ---------------------------------------------------------------------------------

void MainTarget::update() {
  if (!Level::ins) return;
  const Level& level = *Level::ins;
  const bool bButtons = level.listEnemyInGame.size() > 1;
  ShowButton(srBtnTargetPrev, bButtons);
  ShowButton(srBtnTargetSet, bButtons);
  ShowButton(srBtnTargetNext, bButtons);

  Enemy* target = level.enemyMainTarget;
  if (!target) {
    if (spriteRenderer && spriteRenderer->visible()) spriteRenderer->setVisible(false);
    return;
  }
  if (spriteRenderer) spriteRenderer->setVisible(true);

  fAnimRem -= engine::Time::deltaTime();
  if (fAnimRem <= 0.0f) {
    fAnimRem = fAnimTotal;
    bAnimScaleUp = !bAnimScaleUp;
  }
  // From the last value by a growing fraction: the scale eases towards the limit and reaches it
  // by the end of the half-cycle.
  const float fGoal = bAnimScaleUp ? fAnimScaleMax : fAnimScaleMin;
  // With 0.4 s of 0.5 s left, t is 0.2, so a scale of 1.2 shrinking towards 0.7 becomes 1.1. A
  // half-cycle length of 0 jumps straight to the limit.
  const float t = fAnimTotal > 0.0f ? std::clamp((fAnimTotal - fAnimRem) / fAnimTotal, 0.0f, 1.0f) : 1.0f;
  fAnimScale = std::clamp(fAnimScale + (fGoal - fAnimScale) * t, fAnimScaleMin, fAnimScaleMax);
  transform().setLocalScale(engine::Vec2{fAnimScale, fAnimScale});
  const engine::Vec3 vPos = target->transform().position();
  transform().setPosition(engine::Vec3{vPos.x, vPos.y + fMarkerHeight, vPos.z});
}
