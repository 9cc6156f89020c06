#include "app/AutoPlayer.h"

#include <array>
#include <cmath>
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
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/headless/InputQueue.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UiButton.h"
#include "platform/render/UiRect.h"
#include "waves/WaveMngr.h"

namespace app {
namespace {

using TT = TurUpgMngr::TurretTypes;
using HIT = InputMngr::HoverItemTypes;
using PS = ParcelMngr::ParcelStates;
using engine::Vec2;

constexpr float kSampleStep = 0.5f;
// An enemy this close to the end of its way is about to cost a life.
constexpr float kLeakGasDistance = 3.0f;
constexpr float kLeakBombDistance = 1.5f;
// A damage type no turret deals yet is worth this much more.
constexpr float kNewDamageTypeBonus = 1.33f;
// A parcel whose range covers less way than this is not worth a turret.
constexpr float kMinCoverage = 2.0f;
// Weight of the way's first sample; its last (at the base) weighs 1.
constexpr float kStartWeight = 0.7f;
// A turret whose upgrade (or a kind whose buy) went wrong this often is left as it is.
constexpr int kMaxUpgFails = 2;

Vec2 parcelCentre(int c, int r) {
  const int cols = ParcelMngr::ins->GetColCount();
  const int rows = ParcelMngr::ins->GetRowCount();
  return {static_cast<float>(c) - cols * 0.5f + 0.5f, static_cast<float>(r) - rows * 0.5f + 0.5f};
}

// The finger point whose preview (it floats one parcel above the finger) lands on parcel (c, r).
Vec2 fingerFor(int c, int r) { return parcelCentre(c, r) + Vec2{0.5f, -1.0f}; }

// Damage per second of a turret type at a level, with the slot's upgrades (the info panel's figure).
float Dps(TT t, int iLevel) {
  float f = 0.0f;
  for (int d = 0; d < TurUpgMngr::iDamageTypeCount; ++d) f += TurUpgMngr::ins->GetBaseValuePerSec(static_cast<int>(t), d, iLevel);
  return f;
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

void AutoPlayer::update() {
  if (!Level::ins || !InputMngr::ins || !ParcelMngr::ins || !TurUpgMngr::ins) {
    levelSeen_ = nullptr;
    return;
  }
  if (levelSeen_ != Level::ins) {
    levelSeen_ = Level::ins;
    listWaySample_.clear();
    listWayWeight_.clear();
    listUpgFail_.clear();
    listBuyFail_.fill(0);
    plan_ = Plan::None;
    iWait_ = iThinkFrames;
  }
  if (iWait_ > 0) {
    --iWait_;
    return;
  }
  // A gesture still being delivered: let it finish first.
  if (queue_->pending() > 0) return;
  if (bOpeningScreens_ && CloseOpeningScreens()) return;
  // A drop near the top edge can land on the pause or the menu button; a player who sees the level
  // stand still plays on.
  if (Level::ins->levelState == Level::LevelStates::PauseMenu) {
    iWait_ = iPanelFrames;
    TapButton("BtnPausedPlay");
    return;
  }
  if (Level::ins->levelState != Level::LevelStates::Game) return;
  if (HelpMngr::ins && HelpMngr::ins->iCurScr >= 0) return;
  if (Level::ins->bPaused) {
    iWait_ = iThinkFrames;
    TapButton("BtnPlay");
    return;
  }
  if (listWaySample_.empty()) CollectWays();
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
  for (const Way* way : WaveMngr::ins->listWay) {
    if (!way) continue;
    const std::size_t iFirst = listWaySample_.size();
    for (std::size_t i = 1; i < way->listPoints.size(); ++i) {
      const Vec2 a = way->listPoints[i - 1];
      const Vec2 b = way->listPoints[i];
      const float fLen = Vec2::distance(a, b);
      const int n = std::max(1, static_cast<int>(fLen / kSampleStep));
      for (int k = 0; k < n; ++k) listWaySample_.push_back(a + (b - a) * (static_cast<float>(k) / static_cast<float>(n)));
    }
    if (!way->listPoints.empty()) listWaySample_.push_back(way->listPoints.back());
    // Way near the base end weighs more: an enemy there is the last chance before a life is lost.
    const std::size_t n = listWaySample_.size() - iFirst;
    for (std::size_t k = 0; k < n; ++k) {
      listWayWeight_.push_back(kStartWeight + (1.0f - kStartWeight) * static_cast<float>(k) / static_cast<float>(std::max<std::size_t>(1, n - 1)));
    }
  }
}

float AutoPlayer::Coverage(Vec2 at, float fRadius, bool bWeighted) const {
  float f = 0.0f;
  for (std::size_t i = 0; i < listWaySample_.size(); ++i) {
    if (Vec2::distance(listWaySample_[i], at) <= fRadius) f += bWeighted ? listWayWeight_[i] : 1.0f;
  }
  return f * kSampleStep;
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

void AutoPlayer::Think() {
  iWait_ = iThinkFrames;
  // The second half of an upgrade: the menu has grown over the turret.
  if (plan_ == Plan::Upgrade) {
    plan_ = Plan::None;
    if (HoverMenuMngr::ins && HoverMenuMngr::ins->iParcelX == iPlanX_ && HoverMenuMngr::ins->iParcelY == iPlanY_ &&
        TapButton("BtnHvUpdUpgrade")) {
      return;
    }
    // The menu did not open over the turret or its button stayed dim: do not keep trying there.
    const std::size_t i = static_cast<std::size_t>(iPlanX_ * ParcelMngr::ins->GetRowCount() + iPlanY_);
    if (i < listUpgFail_.size()) ++listUpgFail_[i];
  }
  // The second half of a buy: no new turret stands (its kind ran out), so that kind is not bought again.
  if (plan_ == Plan::Buy) {
    plan_ = Plan::None;
    if (Level::ins->listTurretInGame.size() <= iPlanTurrets_) ++listBuyFail_[static_cast<std::size_t>(iPlanType_)];
  }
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
  if (iNearEnd == 0) return false;
  // Gas first: slowed enemies stay longer in the turrets' range.
  if (InputMngr::HoverItem* gas = barItem(HIT::GasSlow); gas && gas->bBtnEnabled) {
    queue_->tap(itemScreen(*gas));
    ++iGestures_;
    return true;
  }
  // The bomb when a pile at the end would cost several lives, or the last ones.
  const bool bCostly = iAtEnd >= 3 || (iAtEnd >= 1 && level.iLifeRem <= std::max(2, level.iLife / 4));
  if (InputMngr::HoverItem* bomb = barItem(HIT::Bomb); bomb && bomb->bBtnEnabled && bCostly) {
    queue_->tap(itemScreen(*bomb));
    ++iGestures_;
    return true;
  }
  return false;
}

bool AutoPlayer::TryBuildOrUpgrade() {
  const Level& level = *Level::ins;
  const int iCoin = level.iCoin;
  ParcelMngr& grid = *ParcelMngr::ins;
  listUpgFail_.resize(static_cast<std::size_t>(grid.GetColCount() * grid.GetRowCount()), 0);

  // Damage types the standing turrets already deal.
  std::array<bool, TurUpgMngr::iDamageTypeCount> bDealt{};
  for (const Turret* turret : level.listTurretInGame) {
    for (int d = 0; d < TurUpgMngr::iDamageTypeCount; ++d) {
      if (TurUpgMngr::ins->GetBaseValuePerSec(static_cast<int>(turret->turretType), d, turret->iLevel) > 0.0f) {
        bDealt[static_cast<std::size_t>(d)] = true;
      }
    }
  }
  auto typeBonus = [&](TT t) {
    for (int d = 0; d < TurUpgMngr::iDamageTypeCount; ++d) {
      if (!bDealt[static_cast<std::size_t>(d)] && TurUpgMngr::ins->GetBaseValuePerSec(static_cast<int>(t), d, 0) > 0.0f) {
        return kNewDamageTypeBonus;
      }
    }
    return 1.0f;
  };

  // The best buy: lit bar turret × free parcel.
  float fBestBuy = 0.0f;
  const InputMngr::HoverItem* buyItem = nullptr;
  int iBuyX = -1, iBuyY = -1;
  for (const InputMngr::HoverItem& item : InputMngr::ins->listHoverItems) {
    if (item.type != HIT::Turret || !item.bBtnEnabled) continue;
    const TT t = item.turretType;
    if (static_cast<std::size_t>(t) >= listBuyFail_.size() || listBuyFail_[static_cast<std::size_t>(t)] >= kMaxUpgFails) continue;
    const int iPrice = TurUpgMngr::ins->GetBuyPrice(t, 0);
    const float fDps = Dps(t, 0);
    if (iPrice <= 0 || iPrice > iCoin || fDps <= 0.0f) continue;
    const float fRadius = TurUpgMngr::ins->GetRadius(t, 0);
    for (int c = 0; c < grid.GetColCount(); ++c) {
      for (int r = 0; r < grid.GetRowCount(); ++r) {
        const Parcel* parcel = grid.GetParcel(c, r);
        if (!parcel || parcel->state != PS::Empty) continue;
        if (Coverage(parcelCentre(c, r), fRadius, false) < kMinCoverage) continue;
        const float fCover = Coverage(parcelCentre(c, r), fRadius, true);
        const float fScore = fCover * fDps * typeBonus(t) / static_cast<float>(iPrice);
        if (fScore > fBestBuy) {
          fBestBuy = fScore;
          buyItem = &item;
          iBuyX = c;
          iBuyY = r;
        }
      }
    }
  }

  // The best raise of a standing turret.
  float fBestUpg = 0.0f;
  const Turret* upgTurret = nullptr;
  int iUpgX = -1, iUpgY = -1;
  for (int c = 0; c < grid.GetColCount(); ++c) {
    for (int r = 0; r < grid.GetRowCount(); ++r) {
      const Parcel* parcel = grid.GetParcel(c, r);
      if (!parcel || parcel->state != PS::Turret || !parcel->turret) continue;
      const Turret& turret = *parcel->turret;
      if (turret.iLevel + 1 >= TurUpgMngr::iTurretLevelCount) continue;
      if (listUpgFail_[static_cast<std::size_t>(c * grid.GetRowCount() + r)] >= kMaxUpgFails) continue;
      const int iPrice = TurUpgMngr::ins->GetBuyPrice(turret.turretType, turret.iLevel + 1);
      if (iPrice <= 0 || iPrice > iCoin) continue;
      const float fGain = Dps(turret.turretType, turret.iLevel + 1) - Dps(turret.turretType, turret.iLevel);
      const float fCover = Coverage(parcelCentre(c, r), TurUpgMngr::ins->GetRadius(turret.turretType, turret.iLevel + 1), false);
      const float fScore = fCover * fGain / static_cast<float>(iPrice);
      if (fScore > fBestUpg) {
        fBestUpg = fScore;
        upgTurret = &turret;
        iUpgX = c;
        iUpgY = r;
      }
    }
  }

  if (upgTurret && fBestUpg >= fBestBuy) {
    // Open the turret's menu; its upgrade button is pressed once the menu has grown.
    Tap(parcelCentre(iUpgX, iUpgY));
    plan_ = Plan::Upgrade;
    iPlanX_ = iUpgX;
    iPlanY_ = iUpgY;
    iWait_ = iMenuGrowFrames;
    return true;
  }
  if (buyItem) {
    queue_->drag(itemScreen(*buyItem), engine::InputQueue::screenOfWorld(fingerFor(iBuyX, iBuyY)));
    plan_ = Plan::Buy;
    iPlanType_ = static_cast<int>(buyItem->turretType);
    iPlanTurrets_ = level.listTurretInGame.size();
    ++iGestures_;
    return true;
  }
  return false;
}

}  // namespace app
