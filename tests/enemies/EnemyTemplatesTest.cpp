// The pools' enemy and explosion templates: frame counts taken from the art that exists, the
// placeholder for art that does not, one sprite set per type, and the pieces around an enemy;
// destroyed vehicles and tanks taking the big explosion.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "EnemyFixture.h"
#include "enemies/EnemyTemplates.h"
#include "platform/physics2d/TriggerArea.h"
#include "platform/physics2d/TriggerSpace.h"
#include "platform/render/Canvas.h"

namespace enemies_test {
namespace {

namespace fs = std::filesystem;

// A folder of stand-in art, the asset root while it lives. The art it leaves out is logged as
// missing; those lines are kept out of the test output.
class ArtRoot {
 public:
  // The process id in the folder name keeps test processes that run at the same time out of each
  // other's art, and anything left under that name is deleted first. The old root has to be read
  // before it is replaced.
  ArtRoot() : root_(fs::temp_directory_path() / ("bm_enemy_art_" + std::to_string(::getpid()))) {
    fs::remove_all(root_);
    previous_ = engine::Assets::root();
    engine::Assets::setRoot(root_);
  }
  // The former root comes back before the folder is deleted, so the asset root does not point at a
  // folder that is gone.
  ~ArtRoot() {
    engine::Assets::setRoot(previous_);
    fs::remove_all(root_);
  }
  void Svg(const std::string& sName, const char* sPivot = "0.5 0.5", int w = 128, int h = 128) {
    const fs::path file = root_ / (sName + ".svg");
    // Names such as enemies/gunner_top_0 contain a subfolder, which must exist before the stream
    // can create the file.
    fs::create_directories(file.parent_path());
    // The stream is a temporary, so the file is written and closed by the end of this statement
    // and can be found by whatever looks for it next.
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
                        << "\" data-pivot=\"" << sPivot << "\"></svg>\n";
  }
  // Numbering starts at 0 and the suffix follows the number: 3 frames with "_shadow" give
  // enemies/gunner_top_0_shadow to enemies/gunner_top_2_shadow.
  void Frames(const std::string& sPrefix, int n, const char* sSuffix = "") {
    for (int i = 0; i < n; ++i) Svg(sPrefix + std::to_string(i) + sSuffix);
  }

 private:
  fs::path root_;
  fs::path previous_;
  // The capture lasts as long as the object. Tests declare the ArtRoot before the scene, so it is
  // destroyed after the scene and the log stays captured during the scene's teardown.
  engine::LogCapture quiet_;
};

// Gunner drawn in three frames with shadows and bodies, TankA and PonyA in one frame without
// shadows, the flyer in two; both explosions; the health bar.
void DrawSomeArt(ArtRoot& art) {
  // The frame counts differ on purpose of telling them apart: 3 for the gunner, 1 for the tank and
  // the pony, 2 for the flyer, so a check on a list's size also shows which art was counted.
  for (const char* sDir : {"bottom", "left", "right", "top"}) {
    art.Frames(std::string("enemies/gunner_") + sDir + "_", 3);
    art.Frames(std::string("enemies/gunner_") + sDir + "_", 3, "_shadow");
    art.Svg(std::string("enemies/gunner_death_") + sDir);
    art.Frames(std::string("enemies/tank_a_") + sDir + "_", 1);
    art.Frames(std::string("enemies/pony_a_") + sDir + "_", 1);
    art.Frames(std::string("enemies/robota_air_") + sDir + "_", 2);
  }
  art.Frames("effects/explosion_small_", 7);
  art.Frames("effects/explosion_big_", 3);
  art.Svg("enemies/healthbar_bg", "0 0.5", 64, 10);
  art.Svg("enemies/healthbar_fill", "0 0.5", 64, 10);
}

TEST(EnemyTemplates, FileStemsFollowTheArtsNames) {
  const struct {
    Types enemyType;
    const char* sStem;
  } cases[] = {{Types::Gunner, "gunner"},   {Types::SoldierRed, "soldier_red"}, {Types::PonyG, "pony_g"},
               {Types::Suv, "suv"},         {Types::BuggyA, "buggy_a"},         {Types::TankE, "tank_e"},
               {Types::RobotA, "robota"}};
  // Most stems split the name before a capital letter, as TankE gives tank_e, but RobotA gives
  // robota without an underscore.
  for (const auto& c : cases) EXPECT_EQ(EnemyTemplates::FileStem(c.enemyType), c.sStem);
}

TEST(EnemyTemplates, GroundEnemyHasASetPerTypeWithTheFramesTheArtHas) {
  ArtRoot art;
  // The art has to be drawn before the template is built and instantiated, because the number of
  // frames is taken from the files found.
  DrawSomeArt(art);
  EnemyScene s;
  engine::GameObject* go = s.scene().instantiate(EnemyTemplates::Ground(s.poolerExp));
  auto* e = go->getComponent<Enemy>();
  ASSERT_NE(e, nullptr);

  ASSERT_EQ(e->listSpriteSet.size(), static_cast<std::size_t>(EnemyInfo::iEnemyTypeCount));
  for (int i = 0; i < EnemyInfo::iEnemyTypeCount; ++i) {
    const EnemySpriteSet& set = e->listSpriteSet[static_cast<std::size_t>(i)];
    // A set's position equals its type's enum value. The lookups further down depend on this, such
    // as index 0 for the gunner.
    EXPECT_EQ(set.enemyType, static_cast<Types>(i));
    // All eight lists of a set must have the same length, so that one frame index is valid for
    // every direction and for the matching shadow.
    const std::size_t n = set.listBottom.size();
    for (const auto* list : {&set.listLeft, &set.listRight, &set.listTop, &set.listBottomShadow, &set.listLeftShadow,
                             &set.listRightShadow, &set.listTopShadow}) {
      EXPECT_EQ(list->size(), n) << EnemyInfo::EnemyTypeName(set.enemyType);
    }
    const bool bHumanoid = EnemyInfo::GetMainEnemyType(set.enemyType) == EnemyInfo::EnemyMainTypes::Humanoid;
    // Body sprites depend on the main type and not on the art: a humanoid without drawn files
    // still gets a non-null placeholder, while tanks and vehicles get none.
    EXPECT_EQ(set.spriteHumanoidDeathLeft != nullptr, bHumanoid);
    EXPECT_EQ(set.fWalkCycleDistance, EnemyTemplates::WalkCycleDistance(set.enemyType));
  }
  const EnemySpriteSet& gunner = e->listSpriteSet[0];
  EXPECT_EQ(gunner.listBottom.size(), 3u);
  EXPECT_EQ(gunner.listTop[2]->name(), "enemies/gunner_top_2");
  EXPECT_EQ(gunner.listTopShadow[2]->name(), "enemies/gunner_top_2_shadow");
  EXPECT_FALSE(gunner.listLeftShadow[1]->isPlaceholder());
  EXPECT_EQ(gunner.spriteHumanoidDeathRight->name(), "enemies/gunner_death_right");
  const EnemySpriteSet& tank = e->listSpriteSet[static_cast<std::size_t>(Types::TankA)];
  EXPECT_EQ(tank.listBottom.size(), 1u);
  // The tank was drawn without shadows, yet its shadow list still has one entry, which keeps it as
  // long as the list of bodies.
  EXPECT_TRUE(tank.listBottomShadow[0]->isPlaceholder()) << "missing art still gives a sprite";
  const EnemySpriteSet& suv = e->listSpriteSet[static_cast<std::size_t>(Types::Suv)];
  // Nothing was drawn for this type. It gets one placeholder frame instead of empty lists.
  ASSERT_EQ(suv.listBottom.size(), 1u);
  EXPECT_TRUE(suv.listBottom[0]->isPlaceholder());

  // The pieces around it.
  EXPECT_EQ(go->tag(), "Enemy");
  auto* area = go->getComponent<engine::CircleArea>();
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->radius(), EnemyTemplates::fColliderRadius);
  EXPECT_EQ(area->category(), EnemyTemplates::iEnemyCategory);
  EXPECT_EQ(area->mask(), EnemyTemplates::iEnemyMask);
  EXPECT_EQ(e->spriteRenderer->sortingLayer(), engine::SortingLayer::World);
  ASSERT_NE(e->spriteRendererShadow, nullptr);
  EXPECT_EQ(e->spriteRendererShadow->sortingLayer(), engine::SortingLayer::Ground);
  ASSERT_NE(e->srHealthBarRed, nullptr);
  ASSERT_NE(e->srHealthBarGreen, nullptr);
  // The fill is a child of the back, so switching off the back's object takes the whole bar out of
  // view.
  EXPECT_EQ(e->srHealthBarGreen->gameObject()->parent(), e->srHealthBarRed->gameObject());
  EXPECT_EQ(e->listImgResist.size(), static_cast<std::size_t>(EnemyTemplates::iBadgeCount));
  EXPECT_EQ(e->listTextResist.size(), static_cast<std::size_t>(EnemyTemplates::iBadgeCount));
  EXPECT_NE(e->spResistPoison, nullptr);
  ASSERT_NE(e->goResist, nullptr);
  // The badge row hangs on the shared canvas and not under the enemy, so it does not follow the
  // enemy's active state by itself. That is why its being idle is checked separately.
  EXPECT_EQ(e->goResist->parent(), EnemyTemplates::BadgeCanvas(s.scene())->gameObject())
      << "every enemy's row on the one badge canvas";
  EXPECT_FALSE(e->goResist->activeSelf()) << "idle with its enemy";
  EXPECT_EQ(e->poolerExp, s.poolerExp);
  EXPECT_EQ(e->fRemoveGameTimeTotal, EnemyTemplates::fBodyFadeTime);
}

TEST(EnemyTemplates, TheBadgeRowShowsOnlyWhileAResistingEnemyWalks) {
  ArtRoot art;
  DrawSomeArt(art);
  EnemyScene s;
  const engine::Template tmpl = EnemyTemplates::Ground();
  Way* way = s.MakeWay({{0, 0}, {9, 0}});
  auto* plain = s.scene().instantiate(tmpl)->getComponent<Enemy>();
  auto* tough = s.scene().instantiate(tmpl)->getComponent<Enemy>();
  EXPECT_EQ(plain->goResist->parent(), tough->goResist->parent());

  s.Spawn(Info(Types::TankA, 1.0f, 10.0f), way, plain);
  s.Spawn(Info(Types::TankA, 1.0f, 10.0f, {0, 0.5f, 0, 0}), way, tough);
  EXPECT_FALSE(plain->goResist->activeSelf());
  EXPECT_TRUE(tough->goResist->activeSelf());
  // activeInHierarchy also takes in the row and the canvas above it, so this proves that the badge
  // can really be seen and not only that its own switch is on.
  EXPECT_TRUE(tough->listImgResist[0]->gameObject()->activeInHierarchy());
  EXPECT_FALSE(tough->listImgResist[1]->gameObject()->activeSelf()) << "unused slots are off";

  // A killed tank is deactivated at once. Its row has another parent and would stay on screen if
  // the enemy did not switch it off as well.
  tough->Damage(std::array<float, 4>{100, 0, 0, 0});
  EXPECT_FALSE(tough->goResist->activeSelf()) << "gone with its enemy";
}

TEST(EnemyTemplates, AirEnemyCarriesTheFlyingRobotOverEverything) {
  ArtRoot art;
  DrawSomeArt(art);
  EnemyScene s;
  auto* e = s.scene().instantiate(EnemyTemplates::Air())->getComponent<Enemy>();
  // Unlike a ground enemy, the flyer has a single set, so the set cannot be found by using the
  // type's value as an index.
  ASSERT_EQ(e->listSpriteSet.size(), 1u);
  const EnemySpriteSet& set = e->listSpriteSet[0];
  EXPECT_EQ(set.enemyType, Types::RobotA);
  EXPECT_EQ(set.listBottom.size(), 2u);
  // The frames come from the files named robota_air_, not from those under the plain stem robota.
  EXPECT_EQ(set.listRight[1]->name(), "enemies/robota_air_right_1");
  EXPECT_EQ(e->spriteRenderer->sortingLayer(), engine::SortingLayer::Effects);
}

TEST(EnemyTemplates, ExplosionsPlayTheirFramesAtATwentiethOfASecond) {
  ArtRoot art;
  DrawSomeArt(art);
  EnemyScene s;
  // 7 and 3 are the numbers of frames drawn above. The time per frame has to come out the same for
  // both, whatever the length of the animation.
  for (const auto& [bBig, iFrames] : {std::pair{false, 7}, std::pair{true, 3}}) {
    auto* anim = s.scene().instantiate(EnemyTemplates::Explosion(bBig))->getComponent<SpriteAnim>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->listSprite.size(), static_cast<std::size_t>(iFrames));
    EXPECT_FLOAT_EQ(anim->fSpriteChangeTime, EnemyTemplates::fExplosionFrameTime);
    EXPECT_EQ(anim->spriteRenderer->sortingLayer(), engine::SortingLayer::Effects);
  }
}

TEST(EnemyTemplates, VehiclesAndTanksTakeTheBigExplosionPoniesTheSmallOne) {
  ArtRoot art;
  DrawSomeArt(art);
  EnemyScene s;
  // Each pool holds one explosion, so goBase being active is enough to tell whether that pool was
  // used.
  auto pool = [&](const char* sName, bool bBig) {
    auto* p = s.scene().createObject(sName)->addComponent<Pooler>();
    p->templateBase = EnemyTemplates::Explosion(bBig);
    p->iPoolCount = 1;
    return p;
  };
  Pooler* small = pool("PoolExpSmall", false);
  Pooler* big = pool("PoolExpBig", true);
  auto* enemies = s.scene().createObject("PoolEnemy")->addComponent<Pooler>();
  enemies->templateBase = EnemyTemplates::Ground(small, big);
  enemies->iPoolCount = 3;
  // The pools need a frame to fill before GetGo can hand out an enemy, just as the fixture steps
  // once after it adds its own pool.
  s.Step(1);
  Way* way = s.MakeWay({{0, 0}, {9, 0}});

  const struct {
    Types enemyType;
    Pooler* expected;
  } cases[] = {{Types::TankA, big}, {Types::Suv, big}, {Types::BuggyH, big}, {Types::PonyA, small}};
  for (const auto& c : cases) {
    Enemy* e = s.Spawn(Info(c.enemyType, 1.0f, 5.0f), way, enemies->GetGo()->getComponent<Enemy>());
    ASSERT_TRUE(s.InGame(e));
    // 10 damage against 5 health without resistances kills with one hit, so the explosion is
    // already taken when the next line looks.
    e->Damage(std::array<float, 4>{10, 0, 0, 0});
    EXPECT_TRUE(c.expected->goBase->activeSelf()) << EnemyInfo::EnemyTypeName(c.enemyType);
    // The other pool must stay idle, so an enemy that started both explosions, or the wrong one,
    // fails.
    EXPECT_FALSE((c.expected == big ? small : big)->goBase->activeSelf()) << EnemyInfo::EnemyTypeName(c.enemyType);
    // The longer explosion takes 7 × 0.05 = 0.35 s, so after a second both pools are idle and the
    // next case starts with nothing playing.
    s.StepSeconds(1.0f);  // the explosion ends and is idle again
  }
}

}  // namespace
// The filters the templates give their areas: which two overlapping areas are told of each other.
// Areas at the engine's default filter (the tests' stand-ins) meet both kinds.
TEST(EnemyTemplatesFilters, EnemiesMeetWeaponsOnly) {
  struct Filter {
    std::uint32_t category;
    std::uint32_t mask;
  };
  constexpr Filter kEnemy{EnemyTemplates::iEnemyCategory, EnemyTemplates::iEnemyMask};
  constexpr Filter kWeapon{EnemyTemplates::iWeaponCategory, EnemyTemplates::iWeaponMask};
  // Category 1 with all mask bits set stands for an area that was given no filter of its own.
  constexpr Filter kDefault{1u, ~0u};
  struct Case {
    const char* what;
    Filter a;
    Filter b;
    bool meet;
  };
  const Case cases[] = {
      {"enemy and weapon", kEnemy, kWeapon, true},     {"enemy and enemy", kEnemy, kEnemy, false},
      {"weapon and weapon", kWeapon, kWeapon, false},  {"enemy and stand-in", kEnemy, kDefault, true},
      {"weapon and stand-in", kWeapon, kDefault, true}, {"stand-ins", kDefault, kDefault, true},
  };
  for (const Case& c : cases) {
    // Each case gets a new space, so the events counted below come from its own two circles only.
    engine::TriggerSpace space;
    space.addCircle({0.0f, 0.0f}, 1.0f, c.a.category, c.a.mask);
    // The centres are 0.5 apart and the radii add up to 1.3, so the circles overlap in every case
    // and only the filters decide the result.
    space.addCircle({0.5f, 0.0f}, 0.3f, c.b.category, c.b.mask);
    space.step();
    // An overlapping pair gives one event in total, not one for each of its areas.
    EXPECT_EQ(space.events().size(), c.meet ? 1u : 0u) << c.what;
  }
}

}  // namespace enemies_test
