#include "enemies/EnemyTemplates.h"

#include <array>
#include <filesystem>
#include <memory>
#include <utility>

#include "combat/SpriteAnim.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyUiFollow.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics2d/TriggerArea.h"
#include "platform/render/Assets.h"
#include "platform/render/Canvas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiRect.h"
#include "platform/render/UiText.h"

namespace {

using Types = EnemyInfo::EnemyTypes;

// What every copy of one template shares: the sprite sets and the pieces around the enemy.
struct EnemyArt {
  std::vector<EnemySpriteSet> listSpriteSet;
  engine::SortingLayer layer = engine::SortingLayer::World;
  std::string sName;
  const engine::Sprite* spHealthBarBack = nullptr;
  const engine::Sprite* spHealthBarFill = nullptr;
  std::array<const engine::Sprite*, TurUpgMngr::iDamageTypeCount> listBadge{};
  Pooler* poolerExp = nullptr;
  Pooler* poolerExpBig = nullptr;
};

void LoadPieces(EnemyArt& art) {
  art.spHealthBarBack = engine::Assets::sprite("enemies/healthbar_bg");
  art.spHealthBarFill = engine::Assets::sprite("enemies/healthbar_fill");
  art.listBadge = {engine::Assets::sprite("ui/badges/badge_physical"), engine::Assets::sprite("ui/badges/badge_fire"),
                   engine::Assets::sprite("ui/badges/badge_lightning"), engine::Assets::sprite("ui/badges/badge_poison")};
}

// The row of resistance badges: on the level's badge canvas, following an anchor over the bar.
void BuildBadges(engine::GameObject& goBar, const EnemyArt& art, Enemy& enemy) {
  engine::Scene& scene = *goBar.scene();
  constexpr float kSlot = 30.0f;
  constexpr float kIcon = 22.0f;

  engine::GameObject* goAnchor = scene.createObject("ResistAnchor", &goBar);
  // Over the bar's left end whatever the bar's pivot, a little above it: the badges line up from
  // there, so one badge or four start at the same place.
  const engine::Sprite* bar = art.spHealthBarBack;
  goAnchor->transform().setLocalPosition(engine::Vec3{-bar->pivot().x * bar->worldSize().x, 0.06f, 0.0f});

  engine::Canvas* canvas = EnemyTemplates::BadgeCanvas(scene);
  engine::GameObject* goRow = scene.createObject("Badges" + goBar.parent()->name(), canvas->gameObject());
  auto* row = goRow->addComponent<engine::UiRect>();
  row->setPivot(engine::Vec2{0.0f, 0.0f});
  row->setSizeDelta(engine::Vec2{kSlot * EnemyTemplates::iBadgeCount, kIcon + 18.0f});
  auto* follow = goRow->addComponent<EnemyUiFollow>();
  follow->anchor = &goAnchor->transform();
  follow->canvas = canvas;
  follow->rect = row;

  for (int k = 0; k < EnemyTemplates::iBadgeCount; ++k) {
    const float fX = (static_cast<float>(k) + 0.5f) * kSlot - 4.0f;
    engine::GameObject* goIcon = scene.createObject("Badge" + std::to_string(k), goRow);
    auto* iconRect = goIcon->addComponent<engine::UiRect>();
    iconRect->setAnchors(engine::Vec2{0.0f, 0.0f}, engine::Vec2{0.0f, 0.0f});
    iconRect->setPivot(engine::Vec2{0.5f, 0.0f});
    iconRect->setAnchoredPosition(engine::Vec2{fX, 18.0f});
    iconRect->setSizeDelta(engine::Vec2{kIcon, kIcon});
    auto* img = goIcon->addComponent<engine::UiImage>();
    img->setRaycastTarget(false);
    img->setPreserveAspect(true);

    engine::GameObject* goText = scene.createObject("Text" + std::to_string(k), goRow);
    auto* textRect = goText->addComponent<engine::UiRect>();
    textRect->setAnchors(engine::Vec2{0.0f, 0.0f}, engine::Vec2{0.0f, 0.0f});
    textRect->setPivot(engine::Vec2{0.5f, 0.0f});
    textRect->setAnchoredPosition(engine::Vec2{fX, 0.0f});
    textRect->setSizeDelta(engine::Vec2{kSlot, 18.0f});
    auto* tx = goText->addComponent<engine::UiText>("", 15.0f);
    tx->setStyle(engine::FontStyle::Bold);

    enemy.listImgResist.push_back(img);
    enemy.listTextResist.push_back(tx);
  }
  enemy.spResistPhysical = art.listBadge[0];
  enemy.spResistFire = art.listBadge[1];
  enemy.spResistLightning = art.listBadge[2];
  enemy.spResistPoison = art.listBadge[3];
  // Idle like its enemy until the enemy starts and has something to show.
  enemy.goResist = goRow;
  goRow->setActive(false);
}

void BuildEnemy(engine::GameObject& go, const EnemyArt& art) {
  engine::Scene& scene = *go.scene();
  go.setTag("Enemy");
  const EnemySpriteSet& first = art.listSpriteSet.front();
  auto* sr = go.addComponent<engine::SpriteRenderer>(first.listBottom.front(), art.layer);
  go.addComponent<engine::CircleArea>(EnemyTemplates::fColliderRadius)
      ->setFilter(EnemyTemplates::iEnemyCategory, EnemyTemplates::iEnemyMask);
  auto* enemy = go.addComponent<Enemy>();
  enemy->spriteRenderer = sr;
  enemy->listSpriteSet = art.listSpriteSet;
  enemy->fRemoveGameTimeTotal = EnemyTemplates::fBodyFadeTime;
  enemy->poolerExp = art.poolerExp;
  enemy->poolerExpBig = art.poolerExpBig;

  // Shadows lie on the ground: behind every standing thing, in front of every tile.
  engine::GameObject* goShadow = scene.createObject("Shadow", &go);
  goShadow->transform().setLocalPosition(engine::Vec3{0.0f, 0.0f, -1.0f});
  enemy->spriteRendererShadow = goShadow->addComponent<engine::SpriteRenderer>(
      first.listBottomShadow.empty() ? nullptr : first.listBottomShadow.front(), engine::SortingLayer::Ground);

  engine::GameObject* goBar = scene.createObject("HealthBar", &go);
  goBar->transform().setLocalPosition(engine::Vec3{0.0f, 0.6f, 0.0f});
  enemy->srHealthBarRed = goBar->addComponent<engine::SpriteRenderer>(art.spHealthBarBack, engine::SortingLayer::WorldUi);
  engine::GameObject* goFill = scene.createObject("Fill", goBar);
  // At the bar's own position (the fill scales about its left pivot), a hair in front of the back.
  goFill->transform().setLocalPosition(engine::Vec3{0.0f, 0.0f, -0.001f});
  enemy->srHealthBarGreen = goFill->addComponent<engine::SpriteRenderer>(art.spHealthBarFill, engine::SortingLayer::WorldUi);

  BuildBadges(*goBar, art, *enemy);
}

engine::Template MakeTemplate(std::shared_ptr<const EnemyArt> art) {
  const std::string sName = art->sName;
  return engine::Template(sName, [art = std::move(art)](engine::GameObject& go) { BuildEnemy(go, *art); });
}

}  // namespace

engine::Canvas* EnemyTemplates::BadgeCanvas(engine::Scene& scene) {
  if (engine::GameObject* go = scene.find(kBadgeCanvasName)) {
    if (auto* canvas = go->getComponent<engine::Canvas>()) return canvas;
  }
  engine::GameObject* go = scene.createObject(kBadgeCanvasName);
  auto* canvas = go->addComponent<engine::Canvas>();
  canvas->setSortOrder(-10);
  return canvas;
}

std::string EnemyTemplates::FileStem(EnemyInfo::EnemyTypes enemyType) {
  // The art's names: the member in snake case, except RobotA, which the art keeps as one word.
  if (enemyType == Types::RobotA) return "robota";
  const std::string sName = EnemyInfo::EnemyTypeName(enemyType);
  std::string sStem;
  for (std::size_t i = 0; i < sName.size(); ++i) {
    const char c = sName[i];
    if (c >= 'A' && c <= 'Z') {
      if (i > 0) sStem += '_';
      sStem += static_cast<char>(c - 'A' + 'a');
    } else {
      sStem += c;
    }
  }
  return sStem;
}

float EnemyTemplates::WalkCycleDistance(EnemyInfo::EnemyTypes enemyType) {
  // People, robots and ponies: the stride the legs are drawn with, so feet do not slide. Wheels and
  // tracks: a readable pace rather than the true rolling distance, which would strobe.
  switch (enemyType) {
    case Types::Gunner: return 0.41f;
    case Types::Scout: return 0.47f;
    case Types::Sniper: return 0.435f;
    case Types::SoldierRed: return 0.435f;
    case Types::SoldierYellow: return 0.435f;
    case Types::PonyA: return 0.31f;
    case Types::PonyB: return 0.308f;
    case Types::PonyC: return 0.343f;
    case Types::PonyD: return 0.353f;
    case Types::PonyE: return 0.266f;
    case Types::PonyF: return 0.355f;
    case Types::PonyG: return 0.437f;
    case Types::TankA:
    case Types::TankB:
    case Types::TankC:
    case Types::TankD:
    case Types::TankE: return 0.3f;
    case Types::RobotA: return 0.406f;
    default: return 0.36f;  // the Suv and the buggies
  }
}

std::vector<engine::Sprite*> EnemyTemplates::LoadFrames(const std::string& sPrefix, const std::string& sSuffix) {
  std::vector<engine::Sprite*> listFrame;
  for (int n = 0;; ++n) {
    const std::string sName = sPrefix + std::to_string(n) + sSuffix;
    if (!std::filesystem::exists(engine::Assets::resolve(sName))) break;
    listFrame.push_back(engine::Assets::sprite(sName));
  }
  if (listFrame.empty()) listFrame.push_back(engine::Assets::sprite(sPrefix + "0" + sSuffix));
  return listFrame;
}

EnemySpriteSet EnemyTemplates::LoadSpriteSet(EnemyInfo::EnemyTypes enemyType, const std::string& sStem,
                                             float fWalkCycleDistance) {
  EnemySpriteSet set;
  set.enemyType = enemyType;
  set.fWalkCycleDistance = fWalkCycleDistance;
  const std::string sBase = "enemies/" + sStem + "_";
  set.listBottom = LoadFrames(sBase + "bottom_");
  const int iFrameCount = static_cast<int>(set.listBottom.size());

  // The other facings and every shadow list follow the bottom facing frame for frame, so that a
  // turn never lands on a frame another facing does not have.
  auto facing = [&](const char* sDir, const char* sSuffix) {
    std::vector<engine::Sprite*> list;
    list.reserve(static_cast<std::size_t>(iFrameCount));
    for (int n = 0; n < iFrameCount; ++n) {
      list.push_back(engine::Assets::sprite(sBase + sDir + "_" + std::to_string(n) + sSuffix));
    }
    return list;
  };
  set.listLeft = facing("left", "");
  set.listRight = facing("right", "");
  set.listTop = facing("top", "");
  set.listBottomShadow = facing("bottom", "_shadow");
  set.listLeftShadow = facing("left", "_shadow");
  set.listRightShadow = facing("right", "_shadow");
  set.listTopShadow = facing("top", "_shadow");

  if (EnemyInfo::GetMainEnemyType(enemyType) == EnemyInfo::EnemyMainTypes::Humanoid) {
    set.spriteHumanoidDeathBottom = engine::Assets::sprite(sBase + "death_bottom");
    set.spriteHumanoidDeathLeft = engine::Assets::sprite(sBase + "death_left");
    set.spriteHumanoidDeathRight = engine::Assets::sprite(sBase + "death_right");
    set.spriteHumanoidDeathTop = engine::Assets::sprite(sBase + "death_top");
  }
  return set;
}

engine::Template EnemyTemplates::Ground(Pooler* poolerExp, Pooler* poolerExpBig) {
  auto art = std::make_shared<EnemyArt>();
  art->sName = "Enemy";
  art->poolerExp = poolerExp;
  art->poolerExpBig = poolerExpBig;
  art->listSpriteSet.reserve(EnemyInfo::iEnemyTypeCount);
  for (int i = 0; i < EnemyInfo::iEnemyTypeCount; ++i) {
    const auto enemyType = static_cast<Types>(i);
    art->listSpriteSet.push_back(LoadSpriteSet(enemyType, FileStem(enemyType), WalkCycleDistance(enemyType)));
  }
  LoadPieces(*art);
  return MakeTemplate(std::move(art));
}

engine::Template EnemyTemplates::Air(Pooler* poolerExp, Pooler* poolerExpBig) {
  auto art = std::make_shared<EnemyArt>();
  art->sName = "EnemyAir";
  art->poolerExp = poolerExp;
  art->poolerExpBig = poolerExpBig;
  // Flyers pass over turrets and ground enemies alike.
  art->layer = engine::SortingLayer::Effects;
  // Its frames spin fans and flicker a jet whatever the distance flown: any cycle reads, 1 is the
  // record's default.
  art->listSpriteSet.push_back(LoadSpriteSet(Types::RobotA, "robota_air", 1.0f));
  LoadPieces(*art);
  return MakeTemplate(std::move(art));
}

engine::Template EnemyTemplates::Explosion(bool bBig) {
  const std::vector<engine::Sprite*> listFrame = LoadFrames(bBig ? "effects/explosion_big_" : "effects/explosion_small_");
  return engine::Template(bBig ? "ExplosionBig" : "ExplosionSmall", [listFrame](engine::GameObject& go) {
    auto* sr = go.addComponent<engine::SpriteRenderer>(listFrame.front(), engine::SortingLayer::Effects);
    auto* anim = go.addComponent<SpriteAnim>();
    anim->spriteRenderer = sr;
    anim->listSprite.assign(listFrame.begin(), listFrame.end());
    // The frame time is the frame count over fFps (see SpriteAnim.h).
    anim->fFps = static_cast<float>(listFrame.size()) / fExplosionFrameTime;
  });
}
