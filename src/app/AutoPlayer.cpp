#include "app/AutoPlayer.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "battlefield/Parcel.h"
#include "battlefield/ParcelMngr.h"
#include "battlefield/Way.h"
#include "combat/TurUpgMngr.h"
#include "combat/Turret.h"
#include "enemies/Enemy.h"
#include "input/HelpMngr.h"
#include "input/HoverMenuMngr.h"
#include "input/InputMngr.h"
#include "level/Level.h"
#include "level/Pooler.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/headless/InputQueue.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Ui.h"
#include "platform/render/UiButton.h"
#include "platform/render/UiRect.h"
#include "progression/US.h"
#include "waves/WaveMngr.h"

namespace app {
namespace {

using TT = TurUpgMngr::TurretTypes;
using HIT = InputMngr::HoverItemTypes;
using PS = ParcelMngr::ParcelStates;
using engine::Vec2;

// An enemy this close to the end of its way is about to cost a life.
constexpr float kLeakGasDistance = 3.0f;
constexpr float kLeakBombDistance = 1.5f;
// The bomb also goes off at the first leak once the lives left are down to this share (percent).
constexpr int kBombLifeShare = 25;
// Mines: laid a walk of kMineLead seconds in front of a bunch of at least kMineBunch ground enemies
// close together, holding more than kMineHpShare times the health of the strongest enemy seen,
// while lives are being lost; no more than a few at once, and keeping kMineExpReserve experience.
constexpr int kMineBunch = 3;
constexpr float kMineBunchRadius = 2.0f;
constexpr float kMineLead = 1.5f;
constexpr int kMinesAtOnce = 2;
constexpr float kMineHpShare = 2.0f;
constexpr int kMineExpReserve = 0;
// A parcel whose range covers less way than this is not worth a turret.
constexpr float kMinCoverage = 2.0f;
// Air ways before any flyer could come (the first waves fly nothing), and until one was seen.
constexpr float kAirWeightEarly = 0.0f;
constexpr float kAirWeightUnseen = 0.5f;
constexpr int kFirstAirWave = 4;
// The weight of a way no enemy came along yet; one walked by most enemies weighs 1 more.
constexpr float kWayPrior = 0.1f;
// How much of the traffic seen each judgement is remembered for the next.
constexpr float kTrafficKeep = 0.995f;

// The share of a wave's time a turret is busy on a way, from the way length it reaches: a turret
// fires at whatever is in range, so past a few units of way more reach adds little.
constexpr float kBusyLength = 1.0f;
float Busy(float fCover) { return fCover <= 0.0f ? 0.0f : 1.0f - std::exp(-fCover / kBusyLength); }

// What a player soon learns of the kinds (KindFactor): a spray hits for half a second of its damage
// at each shot, five times a second, and burns all around its target; a shell is slow and often
// wasted on an enemy already doomed.
constexpr float kSprayFactor = 5.0f;
constexpr float kShellFactor = 0.5f;
constexpr float kRocketFactor = 0.7f;

// Saving up: a purchase the coins do not reach yet is waited for when its worth per coin is
// kSaveMargin times that of the best one they reach, but only after kCalmThinks judgements (a
// judgement every fifth of a second) without a life lost.
constexpr int kCalmThinks = 50;
constexpr float kSaveMargin = 2.0f;

// What a way's defence is worth against the demand (the health × speed the strongest enemy
// brings, with growth to come): an enemy walking a way takes the way's defence ÷ its speed in
// damage, so defence up to the demand kills, beyond it only the next, stronger waves need it.
constexpr float kWorthTail = 0.3f;
constexpr float kDemandGrowth = 3.0f;
constexpr float kDemandKeep = 0.999f;
constexpr float kDemandStart = 100.0f;
float Worth(float fDefence, float fDemand) {
  return fDemand * (1.0f - std::exp(-fDefence / fDemand)) + kWorthTail * fDefence;
}

// How much longer the turrets around a slowing turret hold an enemy it slowed: its shots slow by
// 30 % (40, 50 % at its higher levels), and it keeps some of the enemies slowed at a time.
constexpr float kSlowUptime = 0.6f;
float SlowUplift(int iLevel) {
  const float fSlow = 0.3f + 0.1f * static_cast<float>(iLevel);
  return kSlowUptime * fSlow / (1.0f - fSlow);
}

Vec2 parcelCentre(int c, int r) {
  const int cols = ParcelMngr::ins->GetColCount();
  const int rows = ParcelMngr::ins->GetRowCount();
  return {static_cast<float>(c) - cols * 0.5f + 0.5f, static_cast<float>(r) - rows * 0.5f + 0.5f};
}

// The finger point whose preview (it floats one parcel above the finger) lands on parcel (c, r).
Vec2 fingerFor(int c, int r) { return parcelCentre(c, r) + Vec2{0.5f, -1.0f}; }

// Damage per second of a turret type at a level by damage type, with the slot's upgrades (the info
// panel's figures).
// The figures weighed by what each kind really deals (see kSprayFactor).
float KindFactor(TT t) {
  switch (t) {
    case TT::Flame:
    case TT::Acid:
      return kSprayFactor;
    case TT::Canon:
    case TT::Plasma:
      return kShellFactor;
    case TT::Rocket:
      return kRocketFactor;
    default:
      return 1.0f;
  }
}

std::array<float, TurUpgMngr::iDamageTypeCount> DpsByType(TT t, int iLevel) {
  std::array<float, TurUpgMngr::iDamageTypeCount> dps{};
  const float fFactor = KindFactor(t);
  for (int d = 0; d < TurUpgMngr::iDamageTypeCount; ++d) {
    dps[static_cast<std::size_t>(d)] = fFactor * TurUpgMngr::ins->GetBaseValuePerSec(static_cast<int>(t), d, iLevel);
  }
  return dps;
}

InputMngr::HoverItem* barItem(HIT type, TT turret = TT::None) {
  for (InputMngr::HoverItem& item : InputMngr::ins->listHoverItems) {
    if (item.type == type && (type != HIT::Turret || item.turretType == turret)) return &item;
  }
  return nullptr;
}

Vec2 itemScreen(const InputMngr::HoverItem& item) {
  return engine::InputQueue::screenOfWorld(item.spriteRendererButton->transform().position().xy());
}

}  // namespace

void AutoPlayer::StartLevel() {
  levelSeen_ = Level::ins;
  listStand_.reserve(kStandMax);
  cover_.Clear();
  threat_.Reset();
  listWay_.clear();
  listTraffic_.fill(0.0f);
  const int iParcels = ParcelMngr::ins->GetColCount() * ParcelMngr::ins->GetRowCount();
  giveUps_.Reset(iParcels);
  listCovered_.assign(static_cast<std::size_t>(iParcels), false);
  plan_ = Plan::None;
  iWait_ = iThinkFrames;
  iLivesSeen_ = Level::ins->iLifeRem;
  iCalmThinks_ = 0;
  fDemand_ = kDemandStart;
  fStrongest_ = 0.0f;
}

void AutoPlayer::update() {
  if (!Level::ins || !InputMngr::ins || !ParcelMngr::ins || !TurUpgMngr::ins) {
    levelSeen_ = nullptr;
    return;
  }
  if (levelSeen_ != Level::ins) StartLevel();
  if (iWait_ > 0) {
    --iWait_;
    return;
  }
  // A gesture still being delivered: let it finish first.
  if (queue_->pending() > 0) return;
  if (bOpeningScreens_ && CloseOpeningScreens()) return;
  // A tap that landed on the pause or the menu button after all: a player who sees the level
  // stand still plays on.
  if (Level::ins->levelState == Level::LevelStates::PauseMenu) {
    iWait_ = iPanelFrames;
    TapButton("BtnPausedPlay");
    return;
  }
  if (Level::ins->levelState != Level::LevelStates::Game) {
    return;
  }
  if (HelpMngr::ins && HelpMngr::ins->iCurScr >= 0) return;
  if (Level::ins->bPaused) {
    iWait_ = iThinkFrames;
    TapButton("BtnPlay");
    return;
  }
  if (cover_.empty()) CollectWays();
  Think();
}

bool AutoPlayer::CloseOpeningScreens() {
  std::string sButton;
  if (HelpMngr::ins && HelpMngr::ins->iCurScr >= 0) {
    sButton = "BtnHelpClose" + std::to_string(HelpMngr::ins->iCurScr);
  } else if (Level::ins->levelState == Level::LevelStates::WarningUpgrade) {
    sButton = "BtnWarningUpgradeClose";
  } else if (Level::ins->levelState == Level::LevelStates::UpgMenu) {
    sButton = "BtnUpgradePlay";
  } else {
    return false;
  }
  // Panels slide in for up to a second before their buttons are where they stay.
  iWait_ = iPanelFrames;
  TapButton(sButton.c_str());
  return true;
}

void AutoPlayer::CollectWays() {
  if (!WaveMngr::ins) return;
  std::vector<autoplay::WayCover::WayShape> listWay;
  for (const Way* way : WaveMngr::ins->listWay) {
    if (!way || listWay.size() >= iWayMax) continue;
    listWay.push_back({way->listPoints, way->wayType == Way::WayTypes::WayAir});
    listWay_.push_back(way);
  }
  std::vector<Vec2> listParcel;
  const ParcelMngr& grid = *ParcelMngr::ins;
  for (int c = 0; c < grid.GetColCount(); ++c) {
    for (int r = 0; r < grid.GetRowCount(); ++r) listParcel.push_back(parcelCentre(c, r));
  }
  cover_.Build(listWay, listParcel);
}

void AutoPlayer::Tap(Vec2 world) {
  queue_->tap(engine::InputQueue::screenOfWorld(world));
  ++iGestures_;
}

bool AutoPlayer::TapButton(const char* name) {
  engine::Scene* scene = engine::Engine::current().scenes().activeScene();
  engine::GameObject* go = scene ? scene->find(name) : nullptr;
  engine::UiButton* button = go ? go->getComponent<engine::UiButton>() : nullptr;
  if (!button || !button->acceptsInput()) return false;
  queue_->tap(button->rect()->screenRect().center());
  ++iGestures_;
  return true;
}

void AutoPlayer::Watch() {
  fDemand_ *= kDemandKeep;
  for (float& f : listTraffic_) f *= kTrafficKeep;
  for (const Enemy* enemy : Level::ins->listEnemyInGame) {
    if (!enemy || enemy->enemyState != Enemy::EnemyStates::Game) continue;
    fStrongest_ = std::max(fStrongest_, enemy->enemyInfo.fHealth);
    fDemand_ = std::max(fDemand_, kDemandGrowth * enemy->enemyInfo.fHealth * enemy->enemyInfo.fSpeed);
    threat_.See(*enemy->enemyInfo.listResist, enemy->enemyInfo.GetMainType() == EnemyInfo::EnemyMainTypes::Air);
    for (std::size_t w = 0; w < listWay_.size(); ++w) {
      if (listWay_[w] == enemy->way) listTraffic_[w] += 1.0f;
    }
  }
}

void AutoPlayer::Think() {
  iWait_ = iThinkFrames;
  const int iRows = ParcelMngr::ins->GetRowCount();
  // The second half of an upgrade: the menu has grown over the turret.
  if (plan_ == Plan::Upgrade) {
    plan_ = Plan::None;
    if (HoverMenuMngr::ins && HoverMenuMngr::ins->iParcelX == iPlanX_ && HoverMenuMngr::ins->iParcelY == iPlanY_ &&
        TapButton("BtnHvUpdUpgrade")) {
      return;
    }
    // The menu did not open over the turret or its button stayed dim: do not keep trying there.
    giveUps_.UpgradeFailed(iPlanX_ * iRows + iPlanY_);
  }
  // The second half of a buy: did a turret come?
  if (plan_ == Plan::Buy) {
    plan_ = Plan::None;
    if (Level::ins->listTurretInGame.size() > iPlanTurrets_) {
      giveUps_.BuyWorked(iPlanType_);
    } else {
      giveUps_.BuyFailed(iPlanType_, iPlanParcel_);
    }
  }
  Watch();
  if (Level::ins->iLifeRem < iLivesSeen_) {
    iCalmThinks_ = 0;
  } else {
    ++iCalmThinks_;
  }
  iLivesSeen_ = Level::ins->iLifeRem;
  if (TryWeapons()) return;
  TryBuildOrUpgrade();
}

bool AutoPlayer::TryWeapons() {
  const Level& level = *Level::ins;
  int iNearEnd = 0, iAtEnd = 0;
  for (const Enemy* enemy : level.listEnemyInGame) {
    if (!enemy || !enemy->way || enemy->way->listPoints.empty()) continue;
    const float fLeft = Vec2::distance(enemy->transform().position().xy(), enemy->way->listPoints.back());
    if (fLeft < kLeakGasDistance) ++iNearEnd;
    if (fLeft < kLeakBombDistance) ++iAtEnd;
  }
  if (iNearEnd > 0) {
    // Gas first: slowed enemies stay longer in the turrets' range.
    if (InputMngr::HoverItem* gas = barItem(HIT::GasSlow); gas && gas->bBtnEnabled) {
      queue_->tap(itemScreen(*gas));
      ++iGestures_;
      return true;
    }
    // The bomb when a pile at the end would cost several lives, or the last ones.
    const bool bCostly = iAtEnd >= 3 || (iAtEnd >= 1 && level.iLifeRem <= std::max(2, level.iLife * kBombLifeShare / 100)) ||
                         iNearEnd >= level.iLifeRem;
    if (InputMngr::HoverItem* bomb = barItem(HIT::Bomb); bomb && bomb->bBtnEnabled && bCostly) {
      queue_->tap(itemScreen(*bomb));
      ++iGestures_;
      return true;
    }
  }
  return TryMine();
}

bool AutoPlayer::TryMine() {
  const Level& level = *Level::ins;
  InputMngr::HoverItem* mine = barItem(HIT::GroundBomb);
  if (!mine || !mine->bBtnEnabled || !InputMngr::ins) return false;
  // Keep enough experience for the bomb in reserve.
  const int iStored = US::ins ? US::ins->iExp : 0;
  if (level.iExp + iStored < InputMngr::ins->iGroundBombExp + kMineExpReserve) return false;
  ParcelMngr& grid = *ParcelMngr::ins;
  const int iCols = grid.GetColCount(), iRows = grid.GetRowCount();
  int iLaid = 0;
  for (int c = 0; c < iCols; ++c) {
    for (int r = 0; r < iRows; ++r) {
      const Parcel* parcel = grid.GetParcel(c, r);
      if (parcel && parcel->bHasGroundBomb) ++iLaid;
    }
  }
  if (iLaid >= kMinesAtOnce) return false;
  // The thickest bunch of ground enemies: the one whose neighbours within the blast hold most health.
  const Enemy* lead = nullptr;
  int iBestCount = 0;
  float fBestHp = 0.0f;
  for (const Enemy* a : level.listEnemyInGame) {
    if (!a || !a->way || a->enemyState != Enemy::EnemyStates::Game || a->way->wayType != Way::WayTypes::WayGround) continue;
    const Vec2 at = a->transform().position().xy();
    int iCount = 0;
    float fHp = 0.0f;
    for (const Enemy* b : level.listEnemyInGame) {
      if (!b || b->enemyState != Enemy::EnemyStates::Game) continue;
      if (Vec2::distance(b->transform().position().xy(), at) <= kMineBunchRadius) {
        ++iCount;
        fHp += b->fHealth;
      }
    }
    if (iCount >= kMineBunch && fHp > fBestHp) {
      fBestHp = fHp;
      iBestCount = iCount;
      lead = a;
    }
  }
  // Only for a bunch the turrets fail to hold (lives are being lost) and worth a mine: more health
  // than the strongest enemy seen brings alone.
  if (!lead || iBestCount < kMineBunch || iCalmThinks_ >= kCalmThinks || fBestHp < kMineHpShare * fStrongest_) return false;
  // A way parcel some way ahead of the bunch on its way, free of mines.
  const std::vector<Vec2>& pts = lead->way->listPoints;
  Vec2 at = lead->transform().position().xy();
  float fAhead = kMineLead * std::max(0.5f, lead->GetCurrentSpeed());
  for (std::size_t i = static_cast<std::size_t>(std::max(0, lead->iPointTarget)); i < pts.size() && fAhead > 0.0f; ++i) {
    const float fSeg = Vec2::distance(at, pts[i]);
    if (fSeg >= fAhead) {
      at = at + (pts[i] - at) * (fAhead / fSeg);
      fAhead = 0.0f;
    } else {
      fAhead -= fSeg;
      at = pts[i];
    }
  }
  const int c = static_cast<int>(std::floor(at.x + iCols * 0.5f));
  const int r = static_cast<int>(std::floor(at.y + iRows * 0.5f));
  const Parcel* parcel = grid.GetParcel(c, r);
  if (!parcel || parcel->state != PS::Way || parcel->bHasGroundBomb) return false;
  const Vec2 finger = engine::InputQueue::screenOfWorld(fingerFor(c, r));
  if (engine::Ui::isOverUi(finger) || engine::Ui::isOverUi(engine::InputQueue::screenOfWorld(parcelCentre(c, r)))) return false;
  queue_->drag(itemScreen(*mine), finger);
  ++iGestures_;
  return true;
}

float AutoPlayer::Gain(std::size_t iParcel, float fRadius, const float* listDpsMix, std::size_t iOldParcel,
                       float fOldRadius, const float* listOldDpsMix) const {
  const std::size_t nMix = threat_.mixCount();
  float fGain = 0.0f;
  for (std::size_t w = 0; w < cover_.wayCount(); ++w) {
    if (listWayWeight_[w] <= 0.0f) continue;
    const float fCover = Busy(cover_.Cover(iParcel, w, fRadius));
    const float fOldCover = listOldDpsMix ? Busy(cover_.Cover(iOldParcel, w, fOldRadius)) : 0.0f;
    if (fCover <= 0.0f && fOldCover <= 0.0f) continue;
    float fWay = 0.0f;
    for (std::size_t k = 0; k < nMix; ++k) {
      const float fNow = listDefence_[w * iMixMax + k];
      const float fAdd = fCover * listDpsMix[k] - (listOldDpsMix ? fOldCover * listOldDpsMix[k] : 0.0f);
      fWay += threat_.share(k) * (Worth(fNow + fAdd, fDemand_) - Worth(fNow, fDemand_));
    }
    fGain += listWayWeight_[w] * fWay;
  }
  return fGain;
}

float AutoPlayer::SlowAdd(std::size_t iParcel, Vec2 at, float fRadius, float fUplift, std::size_t w, std::size_t k,
                          const Stand* self) const {
  const float fSlowCover = cover_.Cover(iParcel, w, fRadius);
  if (fSlowCover <= 0.0f || fUplift <= 0.0f) return 0.0f;
  float fAdd = 0.0f;
  for (const Stand& t : listStand_) {
    if (t.bSlow || Vec2::distance(t.at, at) > t.fRadius + fRadius) continue;
    // A turret another slowing turret already serves gains little from a second one.
    bool bServed = false;
    for (const Stand& s : listStand_) {
      if (s.bSlow && &s != self && Vec2::distance(t.at, s.at) <= t.fRadius + s.fRadius) bServed = true;
    }
    if (bServed) continue;
    fAdd += Busy(std::min(cover_.Cover(t.iParcel, w, t.fRadius), fSlowCover)) * t.listDps[k];
  }
  return fAdd * fUplift;
}

float AutoPlayer::SlowGain(std::size_t iParcel, Vec2 at, float fRadius, float fUplift, float fOldRadius, float fOldUplift) const {
  const std::size_t nMix = threat_.mixCount();
  float fGain = 0.0f;
  for (std::size_t w = 0; w < cover_.wayCount(); ++w) {
    if (listWayWeight_[w] <= 0.0f) continue;
    float fWay = 0.0f;
    for (std::size_t k = 0; k < nMix; ++k) {
      const float fNow = listDefence_[w * iMixMax + k];
      float fAdd = SlowAdd(iParcel, at, fRadius, fUplift, w, k, nullptr);
      if (fOldUplift > 0.0f) fAdd -= SlowAdd(iParcel, at, fOldRadius, fOldUplift, w, k, nullptr);
      fWay += threat_.share(k) * (Worth(fNow + fAdd, fDemand_) - Worth(fNow, fDemand_));
    }
    fGain += listWayWeight_[w] * fWay;
  }
  return fGain;
}

bool AutoPlayer::TryBuildOrUpgrade() {
  const Level& level = *Level::ins;
  const int iCoin = level.CoinsToSpend();  // what the lit buttons follow, not the counter still running
  ParcelMngr& grid = *ParcelMngr::ins;
  const int iRows = grid.GetRowCount();
  const std::size_t nMix = threat_.mixCount();
  const int iWave = WaveMngr::ins ? WaveMngr::ins->iWaveNo : 0;

  // How much each way matters: the ways enemies came along weigh most (a wave attacks on some ways
  // only), every ground way keeps a share, air ways once flyers may come.
  float fTrafficMax = 0.0f;
  for (std::size_t w = 0; w < cover_.wayCount(); ++w) fTrafficMax = std::max(fTrafficMax, listTraffic_[w]);
  for (std::size_t w = 0; w < cover_.wayCount(); ++w) {
    const float fPrior = !cover_.isAir(w)          ? kWayPrior
                         : threat_.airSeen()       ? kWayPrior
                         : iWave >= kFirstAirWave  ? kWayPrior * kAirWeightUnseen
                                                   : kAirWeightEarly;
    listWayWeight_[w] = fPrior + (fTrafficMax > 0.0f ? listTraffic_[w] / fTrafficMax : 0.0f);
  }
  // The standing defence, per way and resistance mix.
  listDefence_.fill(0.0f);
  listStand_.clear();
  std::array<int, TurUpgMngr::iTurretCount> listStanding{};
  for (int c = 0; c < grid.GetColCount(); ++c) {
    for (int r = 0; r < iRows; ++r) {
      const Parcel* parcel = grid.GetParcel(c, r);
      if (!parcel || parcel->state != PS::Turret || !parcel->turret) continue;
      const Turret& turret = *parcel->turret;
      const auto t = static_cast<std::size_t>(turret.turretType);
      if (t < listStanding.size()) ++listStanding[t];
      const auto dps = DpsByType(turret.turretType, turret.iLevel);
      const float fRadius = TurUpgMngr::ins->GetRadius(turret.turretType, turret.iLevel);
      if (listStand_.size() < listStand_.capacity()) {
        Stand s;
        s.iParcel = static_cast<std::size_t>(c * iRows + r);
        s.at = parcelCentre(c, r);
        s.fRadius = fRadius;
        s.bSlow = turret.turretType == TT::Slow;
        s.fSlow = s.bSlow ? SlowUplift(turret.iLevel) : 0.0f;
        for (std::size_t k = 0; k < nMix; ++k) s.listDps[k] = threat_.Effective(dps, k);
        listStand_.push_back(s);
      }
      for (std::size_t w = 0; w < cover_.wayCount(); ++w) {
        const float fCover = Busy(cover_.Cover(static_cast<std::size_t>(c * iRows + r), w, fRadius));
        if (fCover <= 0.0f) continue;
        for (std::size_t k = 0; k < nMix; ++k) listDefence_[w * iMixMax + k] += fCover * threat_.Effective(dps, k);
      }
    }
  }

  // What the standing slowing turrets add: the turrets around them hold the slowed enemies longer.
  for (const Stand& s : listStand_) {
    if (!s.bSlow) continue;
    for (std::size_t w = 0; w < cover_.wayCount(); ++w) {
      for (std::size_t k = 0; k < nMix; ++k) listDefence_[w * iMixMax + k] += SlowAdd(s.iParcel, s.at, s.fRadius, s.fSlow, w, k, &s);
    }
  }

  // The best buy: lit bar turret × free parcel, worth per coin.
  float fBestBuy = 0.0f;
  const InputMngr::HoverItem* buyItem = nullptr;
  int iBuyX = -1, iBuyY = -1;
  std::array<float, iMixMax> listMix{};
  // The best purchase the coins do not reach yet: worth saving for when it is clearly better.
  float fBestLater = 0.0f;
  for (const InputMngr::HoverItem& item : InputMngr::ins->listHoverItems) {
    if (item.type != HIT::Turret) continue;
    const TT t = item.turretType;
    const int iType = static_cast<int>(t);
    if (iType < 0 || iType >= TurUpgMngr::iTurretCount) continue;
    const Pooler* pool = HoverMenuMngr::ins ? HoverMenuMngr::ins->listPoolerTur[static_cast<std::size_t>(iType)] : nullptr;
    const int iSupply = pool ? pool->iPoolCount : 1;
    if (!giveUps_.MayBuy(iType, listStanding[static_cast<std::size_t>(iType)], iSupply)) continue;
    if (!TurUpgMngr::ins->IsTurretUnlocked(t)) continue;
    const int iPrice = TurUpgMngr::ins->GetBuyPrice(t, 0);
    if (iPrice <= 0) continue;
    const bool bAffordable = item.bBtnEnabled && iPrice <= iCoin;
    const auto dps = DpsByType(t, 0);
    bool bDamage = false;
    for (std::size_t k = 0; k < nMix; ++k) {
      listMix[k] = threat_.Effective(dps, k);
      bDamage = bDamage || listMix[k] > 0.0f;
    }
    const bool bSlow = t == TT::Slow;
    if (!bDamage && !bSlow) continue;
    const float fRadius = TurUpgMngr::ins->GetRadius(t, 0);
    for (int c = 0; c < grid.GetColCount(); ++c) {
      for (int r = 0; r < iRows; ++r) {
        const Parcel* parcel = grid.GetParcel(c, r);
        const int iParcel = c * iRows + r;
        if (!parcel || parcel->state != PS::Empty || listCovered_[static_cast<std::size_t>(iParcel)]) continue;
        if (!giveUps_.MayDropOn(iParcel)) continue;
        if (cover_.CoverAll(static_cast<std::size_t>(iParcel), fRadius) < kMinCoverage) continue;
        const float fScore = (bSlow ? SlowGain(static_cast<std::size_t>(iParcel), parcelCentre(c, r), fRadius, SlowUplift(0), 0.0f, 0.0f)
                                    : Gain(static_cast<std::size_t>(iParcel), fRadius, listMix.data(), 0, 0.0f, nullptr)) /
                             static_cast<float>(iPrice);
        if (!bAffordable) {
          fBestLater = std::max(fBestLater, fScore);
        } else if (fScore > fBestBuy) {
          fBestBuy = fScore;
          buyItem = &item;
          iBuyX = c;
          iBuyY = r;
        }
      }
    }
  }

  // The best raise of a standing turret: its new damage over its new range, less what it deals now.
  float fBestUpg = 0.0f;
  int iUpgX = -1, iUpgY = -1;
  std::array<float, iMixMax> listOldMix{};
  for (int c = 0; c < grid.GetColCount(); ++c) {
    for (int r = 0; r < iRows; ++r) {
      const Parcel* parcel = grid.GetParcel(c, r);
      if (!parcel || parcel->state != PS::Turret || !parcel->turret) continue;
      const Turret& turret = *parcel->turret;
      const int iParcel = c * iRows + r;
      if (turret.iLevel + 1 >= TurUpgMngr::iTurretLevelCount || !giveUps_.MayUpgrade(iParcel)) continue;
      const int iPrice = TurUpgMngr::ins->GetBuyPrice(turret.turretType, turret.iLevel + 1);
      if (iPrice <= 0) continue;
      const auto dpsNew = DpsByType(turret.turretType, turret.iLevel + 1);
      const auto dpsOld = DpsByType(turret.turretType, turret.iLevel);
      for (std::size_t k = 0; k < nMix; ++k) {
        listMix[k] = threat_.Effective(dpsNew, k);
        listOldMix[k] = threat_.Effective(dpsOld, k);
      }
      const auto p = static_cast<std::size_t>(iParcel);
      const float fScore = turret.turretType == TT::Slow
          ? SlowGain(p, parcelCentre(c, r), TurUpgMngr::ins->GetRadius(turret.turretType, turret.iLevel + 1), SlowUplift(turret.iLevel + 1),
                     TurUpgMngr::ins->GetRadius(turret.turretType, turret.iLevel), SlowUplift(turret.iLevel)) / static_cast<float>(iPrice)
          : Gain(p, TurUpgMngr::ins->GetRadius(turret.turretType, turret.iLevel + 1), listMix.data(), p,
                                TurUpgMngr::ins->GetRadius(turret.turretType, turret.iLevel), listOldMix.data()) /
                           static_cast<float>(iPrice);
      if (iPrice > iCoin) {
        fBestLater = std::max(fBestLater, fScore);
      } else if (fScore > fBestUpg) {
        fBestUpg = fScore;
        iUpgX = c;
        iUpgY = r;
      }
    }
  }

  // Saving up: a dearer purchase that pays clearly more per coin waits for its coins.
  // Not while lives are being lost: then coins go into the defence at once.
  if (iCalmThinks_ >= kCalmThinks && fBestLater > kSaveMargin * std::max(fBestBuy, fBestUpg)) return false;
  if (iUpgX >= 0 && fBestUpg >= fBestBuy) {
    // The turret's menu opens with a tap on it; not while a panel lies over it.
    if (engine::Ui::isOverUi(engine::InputQueue::screenOfWorld(parcelCentre(iUpgX, iUpgY)))) return false;
    Tap(parcelCentre(iUpgX, iUpgY));
    plan_ = Plan::Upgrade;
    iPlanX_ = iUpgX;
    iPlanY_ = iUpgY;
    iWait_ = iMenuGrowFrames;
    return true;
  }
  if (buyItem) {
    const Vec2 finger = engine::InputQueue::screenOfWorld(fingerFor(iBuyX, iBuyY));
    const Vec2 centre = engine::InputQueue::screenOfWorld(parcelCentre(iBuyX, iBuyY));
    if (engine::Ui::isOverUi(finger) || engine::Ui::isOverUi(centre)) {
      // The counters, a button or the next-wave panel lie there: never build under them.
      listCovered_[static_cast<std::size_t>(iBuyX * iRows + iBuyY)] = true;
      iWait_ = 1;
      return false;
    }
    queue_->drag(itemScreen(*buyItem), finger);
    plan_ = Plan::Buy;
    iPlanType_ = static_cast<int>(buyItem->turretType);
    iPlanParcel_ = iBuyX * iRows + iBuyY;
    iPlanTurrets_ = level.listTurretInGame.size();
    ++iGestures_;
    return true;
  }
  return false;
}

}  // namespace app
