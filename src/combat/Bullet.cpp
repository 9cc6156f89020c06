/*
 * Carries a pooled projectile from launch to impact. Each typed start resets the shared flight
 * state through one common routine, then adds what is specific to its type before the flight clock
 * restarts. From then on the frame update steers and moves it, while a trigger contact applies the
 * damage. Both a lost target and a hit end in the same explosion step, which clears the target and
 * returns the object to idle, so the next launch has to set everything again.
 */
#include "combat/Bullet.h"

#include <algorithm>
#include <cmath>

#include "combat/SpriteAnim.h"
#include "level/Level.h"
#include "level/Pooler.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics2d/TriggerArea.h"
#include "platform/render/SpriteRenderer.h"
#include "sound/SoundMngr.h"

void Bullet::awake() {
  if (!spriteRenderer) spriteRenderer = gameObject()->getComponent<engine::SpriteRenderer>();
  listDamage.fill(0.0f);
}

// ---- Launch ---------------------------------------------------------------------------------------

void Bullet::Launch(engine::GameObject* goTargetNew, std::span<const float> listDamageNew, BulletType type,
                    float fSpeedNew) {
  goTarget = goTargetNew;
  enemyTarget_ = goTarget ? goTarget->getComponent<Enemy>() : nullptr;
  bulletType = type;
  // Reset on each launch because a rocket's flight changes this field: a reused one would
  // otherwise start at the speed it last reached.
  fSpeed = fSpeedNew;
  listDamage.fill(0.0f);
  std::copy_n(listDamageNew.begin(), std::min(listDamageNew.size(), listDamage.size()), listDamage.begin());
  // A voice left from an earlier flight would be stopped by this rocket's explosion.
  audioRocket = nullptr;
}

void Bullet::StartGameIce(engine::GameObject* goTargetNew, float fSlowPerNew, float fSlowSecNew,
                          std::span<const float> listDamageNew) {
  Launch(goTargetNew, listDamageNew, BulletType::Ice, fSpeedIce);
  fSlowPer = fSlowPerNew;
  fSlowSec = fSlowSecNew;
  if (SoundMngr::ins) SoundMngr::ins->PlayIce();
  StartGame();
}

void Bullet::StartGamePlasma(engine::GameObject* goTargetNew, std::span<const float> listDamageNew) {
  Launch(goTargetNew, listDamageNew, BulletType::Plasma, fSpeedPlasma);
  if (SoundMngr::ins) SoundMngr::ins->PlayPlasma();
  StartGame();
}

void Bullet::StartGameRocket(engine::GameObject* goTargetNew, std::span<const float> listDamageNew) {
  Launch(goTargetNew, listDamageNew, BulletType::Rocket, fSpeedRocket);
  // Must follow Launch, which clears audioRocket; set earlier, the voice would be lost and Explode
  // could not stop it.
  if (SoundMngr::ins) audioRocket = SoundMngr::ins->PlayRocket();
  StartGame();
}

void Bullet::StartGame() {
  if (spriteRenderer) spriteRenderer->setVisible(true);
  fFlyTime = 0.0f;
}

// ---- Flight -----------------------------------------------------------------------------------------

void Bullet::update() {
  if (Level::ins && Level::ins->bPaused) return;
  if (!goTarget || !goTarget->activeInHierarchy()) {
    Explode();
    return;
  }

  engine::Transform& t = transform();
  const engine::Vec3 vPos = t.position();
  const engine::Vec3 vTarget = goTarget->transform().position();
  float fAngle = std::atan2(vTarget.y - vPos.y, vTarget.x - vPos.x) * engine::kRadToDeg;
  // atan2 gives -180 to 180 degrees; this shifts negatives up, so a target straight below gives
  // -90 and becomes 270.
  if (fAngle < 0.0f) fAngle += 360.0f;
  t.setRotation(fAngle);

  const float dt = engine::Time::deltaTime();
  fFlyTime += dt;
  // The gain compounds on the current speed: with a frame of 0.02 s, 0.5 grows by 0.5 × 0.02 × 5 =
  // 0.05 to 0.55, and this frame's step already uses 0.55.
  if (bulletType == BulletType::Rocket && fFlyTime < fRocketAccelTime) fSpeed += fSpeed * dt * fRocketAccel;

  // Along its own facing: the projectile never steps sideways onto its target, it turns onto it.
  const float fRad = fAngle * engine::kDegToRad;
  const float fStep = fSpeed * dt;
  t.setPosition(engine::Vec3{vPos.x + std::cos(fRad) * fStep, vPos.y + std::sin(fRad) * fStep, vPos.z});
}

void Bullet::onTriggerEnter(engine::TriggerArea& other) {
  if (!goTarget || other.gameObject() != goTarget) return;
  if (enemyTarget_) {
    switch (bulletType) {
      case BulletType::Ice:
        enemyTarget_->Slow(fSlowPer, fSlowSec);
        enemyTarget_->Damage(listDamage, turretTypeSource);
        break;
      case BulletType::Rocket:
      case BulletType::Plasma:
        enemyTarget_->Damage(listDamage, turretTypeSource);
        break;
      case BulletType::Poison:
      case BulletType::None:
        // No damage is applied for these types, yet the projectile still explodes below.
        break;
    }
  }
  Explode();
}

void Bullet::Explode() {
  if (audioRocket) {
    audioRocket->stop();
    audioRocket = nullptr;
  }
  // Forgotten so that a second contact in the same frame cannot hit twice.
  goTarget = nullptr;
  enemyTarget_ = nullptr;
  // A repeated call on an idle projectile stops here, before it could take another explosion from
  // the pool.
  if (!gameObject()->activeSelf()) return;
  if (spriteRenderer) spriteRenderer->setVisible(false);
  gameObject()->setActive(false);

  if (bulletType != BulletType::Rocket && bulletType != BulletType::Plasma) return;
  if (!poolerExp) return;
  engine::GameObject* goExp = poolerExp->GetGo();
  goExp->transform().setPosition(transform().position());
  goExp->setActive(true);
  if (SpriteAnim* anim = goExp->getComponent<SpriteAnim>()) anim->StartGame(true);
}
