// The shot pools' templates against the art in assets/: every picture they name is drawn (none is
// the placeholder), and the pictures the game stretches by a rule have the size that rule needs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShotsFixture.h"
#include "combat/GroundBomb.h"
#include "combat/MainTarget.h"
#include "combat/SpriteAnim.h"
#include "combat/TeslaBolt.h"

namespace shots_test {
namespace {

// Every sprite renderer of the object and its children, with the frames of their animations.
std::vector<const engine::Sprite*> Pictures(const engine::GameObject& go) {
  std::vector<const engine::Sprite*> list;
  std::vector<engine::SpriteRenderer*> listRenderer;
  go.getComponentsInChildren(listRenderer);
  for (const engine::SpriteRenderer* sr : listRenderer) list.push_back(sr->sprite());
  std::vector<SpriteAnim*> listAnim;
  go.getComponentsInChildren(listAnim);
  for (const SpriteAnim* anim : listAnim) list.insert(list.end(), anim->listSprite.begin(), anim->listSprite.end());
  if (const FlameAnim* spray = go.getComponent<FlameAnim>()) {
    list.insert(list.end(), spray->listSprite.begin(), spray->listSprite.end());
  }
  return list;
}

TEST(CombatTemplates, EveryPictureOfTheShotPoolsIsDrawn) {
  ShotScene s;
  engine::LogCapture log;
  const engine::Template kTemplates[] = {
      CombatTemplates::BulletIce(),
      CombatTemplates::Rocket(nullptr),
      CombatTemplates::PlasmaBall(nullptr),
      CombatTemplates::ShotExplosion(Bullet::BulletType::Rocket),
      CombatTemplates::ShotExplosion(Bullet::BulletType::Plasma),
      CombatTemplates::FlameSpray(),
      CombatTemplates::AcidSpray(),
      CombatTemplates::GroundMine(),
  };
  for (const engine::Template& t : kTemplates) {
    SCOPED_TRACE(t.name());
    engine::GameObject* go = s.scene().instantiate(t);
    go->setActive(false);
    for (const engine::Sprite* sprite : Pictures(*go)) {
      ASSERT_NE(sprite, nullptr);
      EXPECT_FALSE(sprite->isPlaceholder()) << sprite->name();
    }
  }
  engine::GameObject* goTurret = s.scene().createObject("Tesla");
  for (const engine::Sprite* sprite : Pictures(*CombatTemplates::AddTeslaBolt(*goTurret, "Bolt")->gameObject())) {
    EXPECT_FALSE(sprite->isPlaceholder()) << sprite->name();
  }
  for (const engine::Sprite* sprite : Pictures(*CombatTemplates::AddMainTarget(s.scene())->gameObject())) {
    EXPECT_FALSE(sprite->isPlaceholder()) << sprite->name();
  }
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST(CombatTemplates, TheStretchedPicturesHaveTheSizesTheirRulesNeed) {
  ShotScene s;
  engine::LogCapture quiet;
  // The blast circle is scaled to 2 × fRadius: one unit across at scale 1.
  engine::GameObject* goMine = s.scene().instantiate(CombatTemplates::GroundMine());
  goMine->setActive(false);
  const GroundBomb* bomb = goMine->getComponent<GroundBomb>();
  EXPECT_NEAR(bomb->srRadius->sprite()->worldSize().x, 1.0f, 1e-4f);
  EXPECT_NE(bomb->srRadius->gameObject(), goMine) << "scaling it must not scale the mine's trigger area";

  // The bolt is stretched by distance ÷ fBoltWidth from its left end.
  engine::GameObject* goTurret = s.scene().createObject("Tesla");
  const TeslaBolt* bolt = CombatTemplates::AddTeslaBolt(*goTurret, "Bolt");
  const engine::Sprite* spBolt = bolt->goBolt->getComponent<engine::SpriteRenderer>()->sprite();
  EXPECT_FLOAT_EQ(bolt->fBoltWidth, spBolt->worldSize().x);
  EXPECT_EQ(spBolt->pivot(), (Vec2{0.0f, 0.5f}));
}

}  // namespace
}  // namespace shots_test
