/*
 * Runs an enemy's time in play as a small state machine: StartGame puts it in Game, RemoveFromGame
 * puts it in Death, and switching the object off ends both. Each frame update first spends slow
 * and acid time, then walks one step of the way, then turns the distance walked into walk frames.
 * Weapon hits and acid both end in TakeDamage, which settles health, statistics and the kill.
 * StartGame must run before anything else has a meaning, since the object is pooled and still
 * holds the values of its last life. The display methods read that same state, so they are called
 * after it has changed.
 */
#include "enemies/Enemy.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "battlefield/Way.h"
#include "battlefield/WayWalker.h"
#include "combat/SpriteAnim.h"
#include "level/Level.h"
#include "level/Pooler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiText.h"
#include "sound/SoundMngr.h"

namespace {

constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color kClear{1.0f, 1.0f, 1.0f, 0.0f};
// Reserved once for both turret lists, so recording a turret does not allocate until more than 128
// are listed; beyond that the vector simply grows.
constexpr std::size_t kTurretCapacity = 128;

// Without a level the game counts as running, so an enemy can walk in a scene that has no Level.
bool Paused() { return Level::ins && Level::ins->bPaused; }

// Frame i of a list, or null when the list is shorter (a shadow list that the art left short).
engine::Sprite* FrameAt(const std::vector<engine::Sprite*>& list, int i) {
  // The test for a negative index comes first: cast to an unsigned size, -1 would become a huge
  // number.
  return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace

void Enemy::awake() {
  if (!spriteRenderer) spriteRenderer = gameObject()->getComponent<engine::SpriteRenderer>();
  listTurretCollide.reserve(kTurretCapacity);
  listTurretNotify_.reserve(kTurretCapacity);
}

// ---- Play ---------------------------------------------------------------------------------------

void Enemy::StartGame(const EnemyInfo& enemyInfoNew, Way* wayNew) {
  ShowHealthBar(true);
  // Set early because UpdateResistUI and UpdateColor further down read the state: the badge row
  // shows only in Game, and in Death the colour would take the fade's alpha.
  enemyState = EnemyStates::Game;
  if (!spriteRenderer) spriteRenderer = gameObject()->getComponent<engine::SpriteRenderer>();
  listTurretCollide.clear();

  // The pointer found here leads into listSpriteSet itself, so that vector must not be changed
  // while the enemy is in use. If two sets name the same type, the first wins.
  spriteSet = nullptr;
  for (const EnemySpriteSet& set : listSpriteSet) {
    if (set.enemyType == enemyInfoNew.enemyType) {
      spriteSet = &set;
      break;
    }
  }
  // Not placed, not registered: the enemy would stand idle where it was; it goes back to its
  // pool instead so the pool can hand it out again.
  if (!spriteSet) {
    engine::Log::write("Enemy->StartGame : Missing enemy sprite set");
    // Takes back the Game state set at the top; left in Game, the idle object would still accept
    // hits.
    enemyState = EnemyStates::Death;
    gameObject()->setActive(false);
    return;
  }
  if (!wayNew || !wayNew->IsWalkable()) {
    engine::Log::write("Enemy->StartGame : invalid way");
    spriteSet = nullptr;
    enemyState = EnemyStates::Death;
    gameObject()->setActive(false);
    return;
  }

  // Must be reset before UpdatePositionForNewPoint, which shows this frame: an index left from a
  // type with more frames could lie past the end of the new lists.
  iWalkAnimNo = 0;
  const std::size_t iFrameCount = spriteSet->listBottom.size();
  // A cycle of no length would never let the frame counter catch up; such a type stands on frame 0.
  bWalkAnim = iFrameCount > 1 && spriteSet->fWalkCycleDistance > 0.0f;
  if (bWalkAnim) {
    // The cycle's length is shared evenly among its frames: a cycle of 1.2 units with 8 frames
    // changes the picture every 0.15 units.
    fSpriteChangeDistance = spriteSet->fWalkCycleDistance / static_cast<float>(iFrameCount);
    fSpriteChangeDistanceRem = fSpriteChangeDistance;
  }
  PlaceHealthBar();

  way = wayNew;
  enemyInfo = enemyInfoNew;
  // The enemy is placed on point 0 by the next call, so the first point to walk to is 1.
  // IsWalkable was checked above, and way is already assigned because the placing reads it.
  iPointTarget = 1;
  UpdatePositionForNewPoint(0);

  fSlowPer = fSlowSec = 0.0f;
  // Both start full. The enemy's info has to be copied before this, as SetHealthBar later divides
  // by its health.
  fHealth = fHealthPre = enemyInfo.fHealth;
  if (spriteRenderer) spriteRenderer->setColor(kWhite);
  if (spriteRendererShadow) spriteRendererShadow->setColor(kWhite);
  // Acid merges by maximum, so amounts left from the last life would strengthen the first acid of
  // this one.
  listDamagePerSecAcid.fill(0.0f);
  fAcidEffectTime = 0.0f;

  UpdateResistUI();
  SetHealthBar();
  UpdateColor();

  // Comes last, so the level hears of an enemy that is already placed, at full health and drawn.
  if (Level::ins) Level::ins->OnEnemySpawn(this);
}

void Enemy::RemoveFromGame(bool bEndOfWay) {
  // Makes leaving play a one-time event: a second call in the same life can neither pay the reward
  // again nor cost another life.
  if (enemyState != EnemyStates::Game) return;
  fHealth = 0.0f;
  enemyState = EnemyStates::Death;
  fRemoveGameTimeRem = fRemoveGameTimeTotal;
  // A marked enemy keeps the mark until it is deactivated (onDisable): the marker stays over a
  // fading body, which no turret shoots.

  if (bEndOfWay) {
    if (Level::ins) {
      Level::ins->iEnemyExitedCount += 1;
      Level::ins->stats.AddLeak(static_cast<int>(enemyInfo.enemyType));
      Level::ins->LifeLose(1);
      Level::ins->OnEnemyHide(this);
    }
    // Switching the object off runs onDisable, which drops the main-target mark and tells the
    // recorded turrets.
    gameObject()->setActive(false);
    return;
  }

  if (Level::ins) {
    Level::ins->iEnemyKilledCount += 1;
    Level::ins->AddCoin(enemyInfo.iKillCoin);
    Level::ins->AddExp(enemyInfo.iKillExp);
  }
  const bool bHumanoid = enemyInfo.GetMainType() == EnemyInfo::EnemyMainTypes::Humanoid;
  if (bHumanoid) UpdateSpriteForHumanoidDeath();
  if (Level::ins) Level::ins->OnEnemyHide(this);
  // A Humanoid stays active so that update can run its fade; its recorded turrets therefore get
  // OnEnemyDisable only when the fade ends, while the level was told at once above.
  if (!bHumanoid) gameObject()->setActive(false);
}

void Enemy::update() {
  if (Paused()) return;
  if (!way || !spriteSet) return;
  const float dt = engine::Time::deltaTime();

  // Only a fading body gets here. The early return keeps it from walking, and its slow and acid
  // timers stand still.
  if (enemyState == EnemyStates::Death) {
    fRemoveGameTimeRem -= dt;
    if (fRemoveGameTimeRem <= 0.0f) {
      fRemoveGameTimeRem = 0.0f;
      gameObject()->setActive(false);
      return;
    }
    UpdateColor();
    return;
  }

  // Status goes before the walk, so a slow that runs out in this frame no longer reduces this
  // frame's step.
  if (fSlowSec > 0.0f || fAcidEffectTime > 0.0f) {
    UpdateStatus(dt);
    // Acid may have killed it: a dead enemy walks no further (and cannot reach the exit as well).
    if (enemyState != EnemyStates::Game) return;
  }

  // The health bar needs nothing here: every change of fHealth sets it at once (Damage, StartGame).
  const float fSpeed = GetCurrentSpeed();
  // One call per frame, so at most one way point is passed in a frame. On a way of points 0, 1 and
  // 2, reaching 1 turns the enemy towards 2 and raises the target; reaching 2, the last index, is
  // the exit.
  if (WayWalker::Step(transform(), *way, iPointTarget, vForward, fSpeed * dt)) {
    if (iPointTarget >= way->GetLastIndex()) {
      RemoveFromGame(true);
      return;
    }
    UpdatePositionForNewPoint(iPointTarget);
    iPointTarget += 1;
  }

  if (bWalkAnim) {
    // Uses the same speed as the step, so a slowed enemy also moves its legs more slowly and a
    // fully stopped one holds its frame.
    fSpriteChangeDistanceRem -= dt * fForwardLength_ * fSpeed;
    if (fSpriteChangeDistanceRem < 0.0f) {
      const int iFrameCount = static_cast<int>(spriteSet->listBottom.size());
      const int iWalkAnimNoBefore = iWalkAnimNo;
      // A long frame may skip pictures. With 0.15 units per picture, 0.05 left and 0.25 walked,
      // the rest is -0.20, then -0.05, then 0.10: two pictures on, with the surplus carried over.
      // It ends because bWalkAnim requires a positive cycle length.
      while (fSpriteChangeDistanceRem < 0.0f) {
        fSpriteChangeDistanceRem += fSpriteChangeDistance;
        iWalkAnimNo = iWalkAnimNo + 1 >= iFrameCount ? 0 : iWalkAnimNo + 1;
      }
      // The face changes only at a way point, which shows its own frame: the same frame is
      // already showing.
      if (iWalkAnimNo != iWalkAnimNoBefore) UpdateSprite();
    }
  }
}

void Enemy::UpdateStatus(float dt) {
  if (fSlowSec > 0.0f) {
    fSlowSec -= dt;
    if (fSlowSec <= 0.0f) {
      // The fraction is cleared with the timer, since GetCurrentSpeed looks only at the fraction.
      fSlowPer = fSlowSec = 0.0f;
      UpdateColor();
    }
  }
  if (fAcidEffectTime > 0.0f) {
    fAcidEffectTime -= dt;
    // The amounts are per second, so the frame time is the multiplier. The last frame deals its
    // full dt even if less time was left: with 0.01 s remaining, a 0.016 s frame still counts
    // 0.016 s. This call may kill the enemy, which is why update checks the state afterwards.
    DamageWithMult(listDamagePerSecAcid, dt, TurUpgMngr::TurretTypes::Acid);  // only acid leaves acid
    if (fAcidEffectTime <= 0.0f) {
      fAcidEffectTime = 0.0f;
      listDamagePerSecAcid.fill(0.0f);
      UpdateColor();
    }
  }
}

void Enemy::onDisable() {
  ShowResist(false);
  ReleaseMainTarget();
  // Told from a copy: a turret may take itself off (OnTurrectDisable) while it hears the news.
  std::swap(listTurretCollide, listTurretNotify_);
  // After the swap the live list is the spare one, so a turret that calls OnTurrectDisable from
  // its callback finds nothing to erase and the loop's list stays untouched. Swapping also keeps
  // the reserved memory of both.
  listTurretCollide.clear();
  for (EnemyDisableCallBack* turret : listTurretNotify_) {
    if (turret) turret->OnEnemyDisable(this);
  }
  listTurretNotify_.clear();
}

void Enemy::ReleaseMainTarget() {
  if (!Level::ins || Level::ins->enemyMainTarget != this) return;
  if (selectMainTarget) {
    selectMainTarget(this);
  } else {
    // Cleared before the recolouring, because UpdateColor compares this pointer with the enemy and
    // would otherwise paint it red again.
    Level::ins->enemyMainTarget = nullptr;
    OnLoseEnemyMainTarget();
  }
}

// ---- Hits ---------------------------------------------------------------------------------------

float Enemy::GetDamageTotal(std::span<const float> listDamage) const {
  // No resistance list means full damage. Example: amounts 10, 0, 4, 0 against resistances 0.25,
  // 0, 0.5, 0 give 7.5 + 2 = 9.5.
  const EnemyInfo::ResistArray* listResist = enemyInfo.listResist.get();
  const std::size_t iCount = std::min(listDamage.size(), static_cast<std::size_t>(TurUpgMngr::iDamageTypeCount));
  float fTotal = 0.0f;
  for (std::size_t i = 0; i < iCount; ++i) {
    const float fResist = listResist ? (*listResist)[i] : 0.0f;
    fTotal += listDamage[i] * (1.0f - fResist);
  }
  return fTotal;
}

float Enemy::GetDamageTotalWithMult(std::span<const float> listDamage, float fMult) const {
  // The total of the scaled vector, entry by entry as GetDamageTotal adds it up, without keeping
  // the scaled copy: entries the vector lacks count as 0.
  const EnemyInfo::ResistArray* listResist = enemyInfo.listResist.get();
  const std::size_t iCount = std::min(listDamage.size(), static_cast<std::size_t>(TurUpgMngr::iDamageTypeCount));
  float fTotal = 0.0f;
  for (std::size_t i = 0; i < static_cast<std::size_t>(TurUpgMngr::iDamageTypeCount); ++i) {
    const float fScaled = i < iCount ? listDamage[i] * fMult : 0.0f;
    const float fResist = listResist ? (*listResist)[i] : 0.0f;
    fTotal += fScaled * (1.0f - fResist);
  }
  return fTotal;
}

void Enemy::Damage(std::span<const float> listDamage, TurUpgMngr::TurretTypes source) {
  if (enemyState != EnemyStates::Game) return;
  TakeDamage(GetDamageTotal(listDamage), source);
}

void Enemy::TakeDamage(float fDamage, TurUpgMngr::TurretTypes source) {
  const float fHealthBefore = fHealth;
  fHealth -= fDamage;
  const int t = static_cast<int>(source);
  // Only health that was really there is counted: a hit of 8 on an enemy with 5 left records 5,
  // although fHealth is now -3.
  if (Level::ins) Level::ins->stats.AddDamage(t, fHealthBefore - std::max(fHealth, 0.0f));
  SetHealthBar();
  if (fHealth > 0.0f) return;
  if (Level::ins) Level::ins->stats.AddKill(t);

  // Hidden explicitly because a Humanoid's object stays active while it fades. The explosion is
  // placed before RemoveFromGame, which may switch this object off.
  ShowHealthBar(false);
  SoundMngr::PlayExplosion();
  ShowDestruction();
  RemoveFromGame(false);
}

void Enemy::DamageWithMult(std::span<const float> listDamage, float fMult, TurUpgMngr::TurretTypes source) {
  if (enemyState != EnemyStates::Game) return;
  TakeDamage(GetDamageTotalWithMult(listDamage, fMult), source);
}

// Uses the same resistances as the real hit, so the reserve matches what Damage will take. There
// is no check of the state: on an enemy out of play it only lowers a number that StartGame sets
// anew.
void Enemy::DamagePre(std::span<const float> listDamage) { fHealthPre -= GetDamageTotal(listDamage); }

void Enemy::DamagePreWithMult(std::span<const float> listDamage, float fMult) {
  fHealthPre -= GetDamageTotalWithMult(listDamage, fMult);
}

void Enemy::Acid(std::span<const float> listDamagePerSecAcidNew, float fAcidEffectTimeNew) {
  const std::size_t iCount = std::min(listDamagePerSecAcidNew.size(), listDamagePerSecAcid.size());
  for (std::size_t i = 0; i < iCount; ++i) {
    // Each damage type keeps its own maximum, so two sources can combine: 5, 0, 0, 2 and 3, 0, 0,
    // 4 become 5, 0, 0, 4, and the longer time applies to the whole mix.
    listDamagePerSecAcid[i] = std::max(listDamagePerSecAcid[i], listDamagePerSecAcidNew[i]);
  }
  fAcidEffectTime = std::max(fAcidEffectTime, fAcidEffectTimeNew);
  UpdateColor();
}

// Strength and time are merged separately: 0.3 for 2 s followed by 0.5 for 1 s gives 0.5 for 2 s.
void Enemy::Slow(float fSlowPerNew, float fSlowSecNew) {
  // More than all of its speed would walk it backwards, past the point it came from.
  fSlowPer = std::max(fSlowPer, std::clamp(fSlowPerNew, 0.0f, 1.0f));
  fSlowSec = std::max(fSlowSec, fSlowSecNew);
  UpdateColor();
}

void Enemy::ShowDestruction() {
  if (enemyInfo.GetMainType() == EnemyInfo::EnemyMainTypes::Humanoid) return;
  // Without a big pool, big types fall back to the ordinary explosion; with neither pool the enemy
  // vanishes without an effect.
  Pooler* pooler = IsBigExplosion(enemyInfo.enemyType) && poolerExpBig ? poolerExpBig : poolerExp;
  if (!pooler) return;
  engine::GameObject* goExp = pooler->GetGo();
  // Moved before it is switched on, so the pooled effect does not appear where it was last used.
  goExp->transform().setPosition(transform().position());
  goExp->setActive(true);
  if (SpriteAnim* anim = goExp->getComponent<SpriteAnim>()) anim->StartGame(true);
}

bool Enemy::IsBigExplosion(EnemyInfo::EnemyTypes enemyType) {
  using T = EnemyInfo::EnemyTypes;
  if (EnemyInfo::GetMainEnemyType(enemyType) == EnemyInfo::EnemyMainTypes::Tank) return true;
  // A range test on the enum: it relies on the declaration order, so a type inserted between Suv
  // and BuggyI also gets the big explosion.
  return enemyType >= T::Suv && enemyType <= T::BuggyI;
}

// ---- Turret bookkeeping ---------------------------------------------------------------------------

void Enemy::OnTurretCollide(EnemyDisableCallBack* turret) { listTurretCollide.push_back(turret); }

void Enemy::OnTurrectDisable(EnemyDisableCallBack* turret) {
  auto it = std::find(listTurretCollide.begin(), listTurretCollide.end(), turret);
  // Removes one entry only, and OnTurretCollide does not look for duplicates, so a turret recorded
  // twice needs two calls. An unknown turret is ignored.
  if (it != listTurretCollide.end()) listTurretCollide.erase(it);
}

// ---- Display --------------------------------------------------------------------------------------

void Enemy::UpdateColor() {
  if (!spriteRenderer) return;
  engine::Color color = kWhite;
  if (Level::ins && Level::ins->enemyMainTarget == this) {
    color = kRed;
  } else if (fAcidEffectTime > 0.0f) {
    color = kGreen;
  } else if (fSlowSec > 0.0f) {
    color = kColorSlow;
  }
  if (enemyState == EnemyStates::Death) {
    // With a fade of 1 s and 0.25 s left the alpha is 0.25; a total of zero gives 0 instead of a
    // division by zero. Since the timers stand still in Death, a body with acid time left fades
    // out green, unless it is the main target.
    color.a = fRemoveGameTimeTotal > 0.0f ? fRemoveGameTimeRem / fRemoveGameTimeTotal : 0.0f;
  }
  spriteRenderer->setColor(color);
  // The shadow fades with the body but takes no tint.
  if (spriteRendererShadow) spriteRendererShadow->setColor(engine::Color{1.0f, 1.0f, 1.0f, color.a});
}

void Enemy::SetHealthBar() {
  if (!srHealthBarGreen) return;
  const float fFraction = enemyInfo.fHealth > 0.0f ? std::clamp(fHealth / enemyInfo.fHealth, 0.0f, 1.0f) : 0.0f;
  srHealthBarGreen->transform().setLocalScale(engine::Vec2{fFraction, 1.0f});
}

int Enemy::ResistFloatToInt(float fR) {
  const float fPercent = fR * 100.0f;
  // Written as a negation so that NaN also yields 0; converting NaN to int would be undefined.
  // Example: 0.256 becomes 25.
  if (!(fPercent > 0.0f)) return 0;
  if (fPercent >= 100.0f) return 100;
  return static_cast<int>(fPercent);
}

void Enemy::UpdateResistUI() {
  if (listImgResist.size() != listTextResist.size()) {
    engine::Log::write("Error Enemy->UpdateResistUI : listImgResist.Count != listTextResist.Count");
  }
  // All slots are emptied first, since the pooled object may still show the badges of its previous
  // type.
  for (engine::UiImage* img : listImgResist) {
    if (!img) continue;
    img->setColor(kClear);
    img->setSprite(nullptr);
    img->gameObject()->setActive(false);
  }
  for (engine::UiText* tx : listTextResist) {
    if (!tx) continue;
    tx->setText("");
    tx->gameObject()->setActive(false);
  }
  iResistShown_ = 0;

  const EnemyInfo::ResistArray* listResist = enemyInfo.listResist.get();
  if (!listResist) {
    ShowResist(false);
    return;
  }
  // The order must follow the damage type indices, because the same i picks both the resistance
  // and the icon.
  const std::array<const engine::Sprite*, TurUpgMngr::iDamageTypeCount> listIcon{spResistPhysical, spResistFire,
                                                                                  spResistLightning, spResistPoison};
  // The slot index moves on only for types that get a badge, so badges stand without gaps:
  // resistances 0, 0.25, 0, 0.5 put Fire with 25 in slot 0 and Poison with 50 in slot 1.
  std::size_t k = 0;
  for (std::size_t i = 0; i < listIcon.size(); ++i) {
    const float fResist = (*listResist)[i];
    if (!(fResist > 0.001f)) continue;
    // Checks both lists, so lists of unequal length are used up to the shorter one and further
    // badges are dropped.
    if (k < listImgResist.size() && k < listTextResist.size()) {
      if (listImgResist[k]) {
        listImgResist[k]->setColor(kWhite);
        listImgResist[k]->setSprite(listIcon[i]);
        listImgResist[k]->gameObject()->setActive(true);
      }
      if (listTextResist[k]) {
        listTextResist[k]->setText(std::to_string(ResistFloatToInt(fResist)));
        listTextResist[k]->gameObject()->setActive(true);
      }
      iResistShown_ += 1;
    }
    k += 1;
  }
  ShowResist(enemyState == EnemyStates::Game);
}

void Enemy::ShowResist(bool bShow) {
  if (goResist) goResist->setActive(bShow && iResistShown_ > 0);
}

void Enemy::PlaceHealthBar() {
  if (!srHealthBarRed || !spriteSet) return;
  const engine::Sprite* barSprite = srHealthBarRed->sprite();
  // The first Bottom frame stands for the whole type, so the bar keeps its height when the enemy
  // turns or animates.
  const engine::Sprite* typeSprite = spriteSet->listBottom.empty() ? nullptr : spriteSet->listBottom.front();
  if (!barSprite || !typeSprite) return;
  // Centred over the enemy whatever the bar's pivot, just above the top of the type's picture
  // (people stand taller than buggies), and never so high that it reads as another enemy's.
  const float fBarWidth = barSprite->worldSize().x;
  // Moves the bar's middle to x = 0: a bar 0.8 wide with its pivot at the left edge goes to -0.4,
  // one with a central pivot to 0.
  const float fX = -0.5f * fBarWidth + barSprite->pivot().x * fBarWidth;
  const float fTop = (1.0f - typeSprite->pivot().y) * typeSprite->worldSize().y;
  // A picture 1.0 high with a central pivot has its top at 0.5, so the bar sits at 0.54; the cap
  // holds it at 0.99 at most.
  const float fY = std::min(fTop, 0.95f) + 0.04f;
  engine::Transform& bar = srHealthBarRed->transform();
  bar.setLocalPosition(engine::Vec3{fX, fY, bar.localPosition().z});
}

void Enemy::ShowHealthBar(bool bShow) {
  if (srHealthBarRed) srHealthBarRed->gameObject()->setActive(bShow);
  // Hiding takes the badges along, but showing leaves them alone: UpdateResistUI switches the row
  // on once its slots are filled.
  if (!bShow) ShowResist(false);
}

// ---- Steps of the walk --------------------------------------------------------------------------

void Enemy::UpdatePositionForNewPoint(int iPoint) {
  // The direction must be set before UpdateSprite, which picks the face from it. update leaves at
  // the exit before calling this for the last point, so there is a next point to face.
  vForward = WayWalker::PlaceOnPoint(transform(), *way, iPoint);
  fForwardLength_ = engine::Vec2{vForward.x, vForward.y}.length();
  UpdateSprite();
}

// iWalkAnimNo wraps at the length of listBottom, so the other lists should match it: extra frames
// are not reached, and a missing one sets a null sprite.
void Enemy::UpdateSprite() {
  if (!spriteSet) return;
  const EnemySpriteSet& set = *spriteSet;
  engine::Sprite* sprite = nullptr;
  engine::Sprite* shadow = nullptr;
  switch (WayWalker::GetFace(vForward)) {
    case WayWalker::Faces::Right:
      sprite = FrameAt(set.listRight, iWalkAnimNo);
      shadow = FrameAt(set.listRightShadow, iWalkAnimNo);
      break;
    case WayWalker::Faces::Left:
      sprite = FrameAt(set.listLeft, iWalkAnimNo);
      shadow = FrameAt(set.listLeftShadow, iWalkAnimNo);
      break;
    case WayWalker::Faces::Top:
      sprite = FrameAt(set.listTop, iWalkAnimNo);
      shadow = FrameAt(set.listTopShadow, iWalkAnimNo);
      break;
    case WayWalker::Faces::Bottom:
      sprite = FrameAt(set.listBottom, iWalkAnimNo);
      shadow = FrameAt(set.listBottomShadow, iWalkAnimNo);
      break;
  }
  if (spriteRenderer) spriteRenderer->setSprite(sprite);
  if (spriteRendererShadow) spriteRendererShadow->setSprite(shadow);
}

// The pose lasts through the fade because update no longer calls UpdateSprite in Death. The shadow
// keeps the last walk frame.
void Enemy::UpdateSpriteForHumanoidDeath() {
  if (!spriteSet || !spriteRenderer) return;
  const EnemySpriteSet& set = *spriteSet;
  switch (WayWalker::GetFace(vForward)) {
    case WayWalker::Faces::Right: spriteRenderer->setSprite(set.spriteHumanoidDeathRight); break;
    case WayWalker::Faces::Left: spriteRenderer->setSprite(set.spriteHumanoidDeathLeft); break;
    case WayWalker::Faces::Top: spriteRenderer->setSprite(set.spriteHumanoidDeathTop); break;
    case WayWalker::Faces::Bottom: spriteRenderer->setSprite(set.spriteHumanoidDeathBottom); break;
  }
}
