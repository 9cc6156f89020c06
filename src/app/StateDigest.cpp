/*
 * Feeds the raw bytes of chosen level fields into one running hash, once per frame. Order and
 * exact bits count, so a float that differs in its last bit changes the digest, and so does adding
 * or moving a fold. Frames without a level are neither hashed nor counted.
 */
#include "app/StateDigest.h"

#include <cstdio>

#include "combat/Turret.h"
#include "enemies/Enemy.h"
#include "level/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace app {

std::string StateDigest::text() const {
  // Sixteen digits and the terminating zero.
  char buffer[17];
  std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(hash_));
  return buffer;
}

void StateDigest::fold(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    hash_ ^= bytes[i];
    hash_ *= 1099511628211ull;
  }
}

void StateDigest::update() {
  const Level* level = Level::ins;
  if (!level) return;
  // The level's own frame count: the same frame of two runs folds the same number.
  fold(frames_++);
  fold(level->iCoinTarget);
  fold(level->iExpTarget);
  fold(level->iLifeRem);
  fold(static_cast<int>(level->levelState));
  // The count goes in before the entries, so the hash also marks where the enemies end and the
  // turrets begin.
  fold(level->listEnemyInGame.size());
  for (const Enemy* enemy : level->listEnemyInGame) {
    const engine::Vec3 at = enemy->transform().position();
    fold(static_cast<int>(enemy->enemyInfo.enemyType));
    fold(at.x);
    fold(at.y);
    fold(enemy->fHealth);
    fold(enemy->fSlowPer);
  }
  fold(level->listTurretInGame.size());
  for (const Turret* turret : level->listTurretInGame) {
    const engine::Vec3 at = turret->transform().position();
    fold(static_cast<int>(turret->turretType));
    fold(turret->iLevel);
    fold(at.x);
    fold(at.y);
    fold(turret->fRot);
    fold(turret->fShotSecRem);
  }
}

}  // namespace app
