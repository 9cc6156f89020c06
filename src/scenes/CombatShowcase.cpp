#include "scenes/CombatShowcase.h"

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

// Takes over from the wave manager once the level has started: turrets beside the ways, and
// enemies that keep coming.
class ShowcaseDirector : public engine::Component {
 protected:
  void start() override {
    if (WaveMngr::ins) WaveMngr::ins->setEnabled(false);
    Level* level = Level::ins;
    level->ChangeLevelState(Level::LevelStates::Game);
    level->iLifeRem = level->iLife = 999;
    ParcelMngr* parcels = ParcelMngr::ins;
    int iTurret = 0;
    for (int y = 0; y < parcels->GetRowCount(); ++y) {
      for (int x = 0; x < parcels->GetColCount(); ++x) {
        Parcel* parcel = parcels->GetParcel(x, y);
        if (parcel->state != ParcelMngr::ParcelStates::Empty || !NearWay(parcels, x, y)) continue;
        const auto type = static_cast<TurUpgMngr::TurretTypes>(iTurret % TurUpgMngr::iTurretCount);
        engine::GameObject* go = gameObject()->scene()->instantiate(TurretTemplates::For(type));
        go->transform().setPosition(ScrMngr::ParcelToWorld(x, y));
        Turret* turret = go->getComponent<Turret>();
        turret->StartGame((iTurret / TurUpgMngr::iTurretCount) % 3);
        turret->Activate();
        parcel->SetTurret(turret);
        ++iTurret;
      }
    }
  }

  void update() override {
    Level* level = Level::ins;
    if (!level || !WaveMngr::ins || WaveMngr::ins->listWay.empty()) return;
    const std::vector<Way*>& ways = WaveMngr::ins->listWay;
    if (static_cast<int>(level->listEnemyInGame.size()) >= kEnemies || level->bPaused) return;
    engine::GameObject* go = level->poolerEnemy->GetGo();
    EnemyInfo info;
    info.enemyType = static_cast<EnemyInfo::EnemyTypes>(next_ % 27);
    info.fHealth = 2500.0f;
    info.fSpeed = 0.9f;
    go->setActive(true);
    go->getComponent<Enemy>()->StartGame(info, ways[static_cast<std::size_t>(next_) % ways.size()]);
    ++next_;
  }

 private:
  static bool NearWay(ParcelMngr* parcels, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const Parcel* p = parcels->GetParcel(x + dx, y + dy);
        if (p && p->state == ParcelMngr::ParcelStates::Way) return true;
      }
    }
    return false;
  }
  int next_ = 0;
};

}  // namespace

void CombatShowcase::build(engine::Scene& scene) {
  LevelScene::build(scene, 99);
  scene.createObject("ShowcaseDirector")->addComponent<ShowcaseDirector>();
}

}  // namespace scenes
