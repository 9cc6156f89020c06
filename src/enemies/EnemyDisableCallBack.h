#pragma once
// EnemyDisableCallBack: the listener an enemy tells when it leaves play — in the game, every turret
// whose range the enemy entered.
//
// A turret records itself on an enemy with Enemy.OnTurretCollide(this) when the enemy enters its
// range, and takes itself off with Enemy.OnTurrectDisable(this) when the turret is deactivated.
// When the enemy is deactivated (killed, through its way's exit, or gone with the level) it calls
// OnEnemyDisable(enemy) once on every listener it holds, and forgets them; the listener only has to
// drop the enemy from its own list. Listeners live as long as the scene, like the enemies.

class Enemy;

class EnemyDisableCallBack {
 public:
  virtual ~EnemyDisableCallBack() = default;
  virtual void OnEnemyDisable(Enemy* enemy) = 0;
};
