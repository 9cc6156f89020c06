// The tesla bolt as a turret gets it from AddTeslaBolt: drawn from its begin point, turned towards
// its end point and stretched to the distance between them in the plane; held while paused.

#include <gtest/gtest.h>

#include <cmath>

#include "ShotsFixture.h"
#include "combat/TeslaBolt.h"

namespace shots_test {
namespace {

struct BoltCase {
  Vec3 vBegin;
  Vec3 vEnd;
  float fAngle;
  float fLength;
};
const BoltCase kBolts[] = {
    {{0.0f, 0.0f}, {2.0f, 0.0f}, 0.0f, 2.0f},
    {{1.0f, 1.0f}, {1.0f, -3.0f}, 270.0f, 4.0f},
    {{0.0f, 0.0f}, {-3.0f, 0.0f}, 180.0f, 3.0f},
    {{0.0f, 0.0f}, {1.0f, 1.0f}, 45.0f, std::sqrt(2.0f)},
    // Ends at different depths (the depth rule): the length is the plane's.
    {{2.0f, 1.0f, 0.1f}, {5.0f, 5.0f, 0.5f}, 53.130102f, 5.0f},
};

TEST(TeslaBolt, SpansItsTwoEndPointsFromTheBeginPoint) {
  ShotScene s;
  engine::GameObject* goTurret = s.scene().createObject("Tesla");
  goTurret->transform().setPosition(Vec3{1.0f, -1.0f});
  TeslaBolt* bolt = CombatTemplates::AddTeslaBolt(*goTurret, "TeslaBolt0");
  ASSERT_NE(bolt->goBolt, nullptr);
  EXPECT_FALSE(bolt->gameObject()->activeSelf()) << "shown only while the turret fires";
  bolt->gameObject()->setActive(true);

  for (const BoltCase& c : kBolts) {
    SCOPED_TRACE(c.fAngle);
    bolt->vBegin = c.vBegin;
    bolt->vEnd = c.vEnd;
    s.Step(1);
    const engine::Transform& t = bolt->goBolt->transform();
    EXPECT_NEAR(Vec2::distance(t.position().xy(), c.vBegin.xy()), 0.0f, 1e-5f);
    EXPECT_NEAR(t.rotation(), c.fAngle, 1e-3f);
    EXPECT_NEAR(t.lossyScale().x * bolt->fBoltWidth, c.fLength, 1e-4f);
    EXPECT_EQ(t.lossyScale().y, 1.0f);
  }

  s.level().bPaused = true;
  bolt->vEnd = Vec3{9.0f, 8.0f};
  s.Step(1);
  EXPECT_NEAR(bolt->goBolt->transform().rotation(), kBolts[4].fAngle, 1e-3f) << "held while paused";
  s.level().bPaused = false;
  s.Step(1);
  EXPECT_NEAR(bolt->goBolt->transform().rotation(), 45.0f, 1e-3f);
}

}  // namespace
}  // namespace shots_test
