#include "scenes/CombatShowcase.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "battlefield/Parcel.h"
#include "battlefield/ParcelMngr.h"
#include "battlefield/Way.h"
#include "combat/Turret.h"
#include "combat/TurretTemplates.h"
#include "enemies/Enemy.h"
#include "level/Level.h"
#include "level/Pooler.h"
#include "level/ScrMngr.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "scenes/LevelScene.h"
#include "waves/WaveMngr.h"

namespace scenes {
namespace {

constexpr int kEnemies = 40;
// A turret is placed where a way passes within this share of its range.
constexpr float kReach = 0.8f;

// Takes over from the wave manager once the level has started: turrets beside the ways, and
// enemies that keep coming.
class ShowcaseDirector : public engine::Component {
 protected:
  void start() override {
    if (WaveMngr::ins) WaveMngr::ins->setEnabled(false);
    Level* level = Level::ins;
    if (!level) return;  // the level's file could not be read: the scene stands empty
    level->ChangeLevelState(Level::LevelStates::Game);
    level->iLifeRem = level->iLife = 999;
    level->UpdateLifeText();
    PlaceTurrets();
  }

  void update() override {
    Level* level = Level::ins;
    if (!level || !WaveMngr::ins || WaveMngr::ins->listWay.empty()) return;
    const std::vector<Way*>& ways = WaveMngr::ins->listWay;
    if (static_cast<int>(level->listEnemyInGame.size()) >= kEnemies || level->bPaused) return;
    engine::GameObject* go = level->poolerEnemy->GetGo();
    EnemyInfo info;
    info.enemyType = static_cast<EnemyInfo::EnemyTypes>(next_ % 27);
    info.fHealth = 12000.0f;
    info.fSpeed = 1.4f;
    go->setActive(true);
    go->getComponent<Enemy>()->StartGame(info, ways[static_cast<std::size_t>(next_) % ways.size()]);
    ++next_;
  }

 private:
  // One turret of every type at every level, each on a free parcel from which its range reaches a
  // way the enemies walk, as far up the way as can be: the stream thins out downstream, where the
  // turrets further up have already killed most of it. The shortest ranges choose first.
  void PlaceTurrets() {
    ParcelMngr* parcels = ParcelMngr::ins;
    const std::vector<Way*>& ways = WaveMngr::ins->listWay;
    struct Spot {
      int x, y;
      float fDist;   // to the nearest way
      float fAlong;  // how far along that way its nearest point lies
      bool bTaken;
    };
    std::vector<Spot> listSpot;
    for (int y = 0; y < parcels->GetRowCount(); ++y) {
      for (int x = 0; x < parcels->GetColCount(); ++x) {
        if (parcels->GetParcel(x, y)->state != ParcelMngr::ParcelStates::Empty) continue;
        Spot spot{x, y, 1e9f, 0.0f, false};
        const engine::Vec2 v = ScrMngr::ParcelToWorld(x, y).xy();
        for (const Way* way : ways) NearestOnWay(*way, v, spot.fDist, spot.fAlong);
        listSpot.push_back(spot);
      }
    }

    struct Slot {
      TurUpgMngr::TurretTypes type;
      int iLevel;
      float fRadius;
    };
    std::vector<Slot> listSlot;
    for (int L = 0; L < 3; ++L) {
      for (int t = 0; t < TurUpgMngr::iTurretCount; ++t) {
        const auto type = static_cast<TurUpgMngr::TurretTypes>(t);
        listSlot.push_back({type, L, TurUpgMngr::ins ? TurUpgMngr::ins->GetRadius(type, L) : 1.0f});
      }
    }
    std::stable_sort(listSlot.begin(), listSlot.end(), [](const Slot& a, const Slot& b) { return a.fRadius < b.fRadius; });

    for (const Slot& slot : listSlot) {
      // Well inside the range (an enemy's collider only has to touch it), the furthest up first;
      // failing that, the nearest free parcel.
      Spot* best = nullptr;
      for (Spot& s : listSpot) {
        if (s.bTaken || s.fDist > slot.fRadius * kReach) continue;
        if (!best || s.fAlong < best->fAlong) best = &s;
      }
      for (Spot& s : listSpot) {
        if (!best && !s.bTaken) best = &s;
        if (!s.bTaken && s.fDist < best->fDist && best->fDist > slot.fRadius * kReach) best = &s;
      }
      if (!best) return;
      best->bTaken = true;
      engine::GameObject* go = gameObject()->scene()->instantiate(TurretTemplates::For(slot.type));
      go->transform().setPosition(ScrMngr::ParcelToWorld(best->x, best->y));
      Turret* turret = go->getComponent<Turret>();
      turret->StartGame(slot.iLevel);
      turret->Activate();
      parcels->GetParcel(best->x, best->y)->SetTurret(turret);
    }
  }

  // Lowers fDist to v's distance from the way when that is nearer, with fAlong the way's length up
  // to the nearest point.
  static void NearestOnWay(const Way& way, engine::Vec2 v, float& fDist, float& fAlong) {
    float fLength = 0.0f;
    for (std::size_t i = 1; i < way.listPoints.size(); ++i) {
      const engine::Vec2 a = way.listPoints[i - 1];
      const engine::Vec2 ab = way.listPoints[i] - a;
      const float fLen = std::sqrt(ab.x * ab.x + ab.y * ab.y);
      const float t = fLen > 0.0f ? std::clamp(((v.x - a.x) * ab.x + (v.y - a.y) * ab.y) / (fLen * fLen), 0.0f, 1.0f) : 0.0f;
      const float d = engine::Vec2::distance(v, a + ab * t);
      if (d < fDist) {
        fDist = d;
        fAlong = fLength + fLen * t;
      }
      fLength += fLen;
    }
  }

  int next_ = 0;
};

}  // namespace

void CombatShowcase::build(engine::Scene& scene) {
  LevelScene::build(scene, 99);
  scene.createObject("ShowcaseDirector")->addComponent<ShowcaseDirector>();
}

}  // namespace scenes
