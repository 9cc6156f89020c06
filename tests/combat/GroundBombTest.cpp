// Ground mines from the game's template: the first enemy on the mine sets it off and every enemy
// within 3 units in the plane takes the blast; a mine that is not armed, or has gone off, does
// nothing; the blast circle fades out even while paused; and laying goes through the parcel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShotsFixture.h"
#include "battlefield/Parcel.h"
#include "battlefield/ParcelMngr.h"
#include "combat/GroundBomb.h"
#include "level/ScrMngr.h"

namespace shots_test {
namespace {

using ParcelStates = ParcelMngr::ParcelStates;

// A mine laid at vPos for a parcel of its own, as Parcel.SetGroundBomb does through its hook.
GroundBomb* Lay(ShotScene& s, Parcel& parcel, Vec3 vPos) {
  parcel.bHasGroundBomb = true;
  GroundBomb::LayOnParcel(parcel, vPos);
  engine::GameObject* go = s.level().poolerGroundBomb->list[static_cast<std::size_t>(s.level().poolerGroundBomb->iLast)];
  return go->getComponent<GroundBomb>();
}

float Alpha(const GroundBomb* bomb) { return bomb->srRadius->color().a; }

TEST(GroundBomb, TheFirstEnemyOnItBlastsEveryEnemyWithinThreeUnits) {
  ShotScene s;
  Parcel parcel(8, 5, ParcelStates::Way);
  GroundBomb* bomb = Lay(s, parcel, Vec3{0.0f, 0.0f});
  ASSERT_TRUE(bomb->bActive);

  struct Bystander {
    Vec2 p;
    EnemyInfo::ResistArray listResist;
    bool bKilled;
  };
  const Bystander kAround[] = {
      {{2.9f, 0.0f}, {}, true},
      {{3.1f, 0.0f}, {}, false},
      {{0.0f, -3.1f}, {}, false},
      // In the plane: the depth of an enemy higher up adds nothing to the distance.
      {{0.0f, 2.99f}, {}, true},
      {{0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, false},  // resistances still count
  };
  std::vector<Enemy*> listAround;
  for (const Bystander& b : kAround) listAround.push_back(s.Stand(b.p, 100.0f, Types::TankA, b.listResist));
  s.Step(30);
  ASSERT_TRUE(bomb->bActive) << "no bystander touches the mine";

  Enemy* walker = s.Walk(Vec2{-2.0f, 0.0f}, 2.0f);
  engine::LogCapture log;
  for (int i = 0; i < 120 && bomb->bActive; ++i) s.Step(1);
  ASSERT_FALSE(bomb->bActive) << "the walker never set it off";

  EXPECT_FALSE(s.InGame(walker));
  for (std::size_t i = 0; i < listAround.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s.InGame(listAround[i]), !kAround[i].bKilled);
    if (!kAround[i].bKilled) {
      EXPECT_EQ(listAround[i]->fHealth, 100.0f);
    }
  }
  EXPECT_EQ(log.count("--->" + walker->gameObject()->name()), 6) << "one line for every enemy in play";
  EXPECT_FALSE(parcel.bHasGroundBomb);
  EXPECT_EQ(bomb->parcel, nullptr);
  EXPECT_FALSE(bomb->srBomb->visible());
  EXPECT_GT(Alpha(bomb), 0.96f) << "flashed at full strength, fading from that frame on";

  // The blast circle fades over 0.5 s, paused or not, and the mine goes back to its pool.
  s.level().bPaused = true;
  s.StepSeconds(0.25f);
  EXPECT_NEAR(Alpha(bomb), 0.5f, 0.04f);
  EXPECT_TRUE(bomb->gameObject()->activeSelf());
  s.StepSeconds(0.25f);
  EXPECT_FALSE(bomb->gameObject()->activeSelf());
}

TEST(GroundBomb, AMineThatIsNotArmedDoesNothing) {
  ShotScene s;
  engine::LogCapture log;
  Parcel parcel(8, 5, ParcelStates::Way);
  GroundBomb* spent = Lay(s, parcel, Vec3{0.0f, 0.0f});
  s.Walk(Vec2{-1.0f, 0.0f}, 2.0f);
  for (int i = 0; i < 60 && spent->bActive; ++i) s.Step(1);
  ASSERT_FALSE(spent->bActive);

  // During its fade a second enemy walks over the spent mine; another crosses a mine that was
  // placed but never armed.
  Enemy* second = s.Walk(Vec2{-0.5f, 0.0f}, 2.0f);
  engine::GameObject* goUnarmed = s.Take(s.level().poolerGroundBomb, Vec3{0.0f, 3.0f});
  Enemy* third = s.Walk(Vec2{-0.5f, 3.0f}, 2.0f);
  s.StepSeconds(0.4f);
  EXPECT_EQ(second->fHealth, 100.0f);
  EXPECT_EQ(third->fHealth, 100.0f);
  EXPECT_TRUE(goUnarmed->activeSelf());
}

TEST(GroundBomb, OnlyAnEnemyOnItsParcelSetsItOff) {
  // The blast circle is scaled to six units; the mine's own trigger area must stay small.
  ShotScene s;
  Parcel parcel(8, 5, ParcelStates::Way);
  GroundBomb* bomb = Lay(s, parcel, Vec3{0.0f, 0.0f});
  Enemy* passer = s.Walk(Vec2{-3.0f, 1.5f}, 3.0f);
  s.StepSeconds(2.0f);
  EXPECT_TRUE(bomb->bActive);
  EXPECT_EQ(passer->fHealth, 100.0f);
}

// The parcel's hook as the level scene wires it, for one test.
struct HookedLayer {
  HookedLayer() { Parcel::layGroundBomb = &GroundBomb::LayOnParcel; }
  ~HookedLayer() { Parcel::layGroundBomb = nullptr; }
};

TEST(GroundBomb, IsLaidThroughItsParcelAndFreesItWhenItGoesOff) {
  HookedLayer hooked;
  ShotScene s;
  auto* grid = s.scene().createObject("Parcels")->addComponent<ParcelMngr>();
  std::vector<ParcelStates> listState(16 * 10, ParcelStates::Empty);
  listState[2 * 16 + 3] = ParcelStates::Way;  // parcel (3, 2)
  grid->BuildGrid(16, 10, listState);
  s.Step(1);  // the grid's manager awakes
  ASSERT_EQ(ParcelMngr::ins, grid);
  Parcel& parcel = *grid->GetParcel(3, 2);
  const Vec3 vCentre = ScrMngr::ParcelToWorld(3, 2);

  parcel.SetGroundBomb();
  Pooler* pool = s.level().poolerGroundBomb;
  ASSERT_EQ(s.Active(pool), 1);
  GroundBomb* bomb = pool->list[static_cast<std::size_t>(pool->iLast)]->getComponent<GroundBomb>();
  EXPECT_EQ(bomb->transform().position(), vCentre);
  EXPECT_EQ(bomb->parcel, &parcel);
  EXPECT_TRUE(parcel.HasGroundBomb());

  s.Walk(vCentre.xy() - Vec2{1.0f, 0.0f}, 2.0f);
  engine::LogCapture blastLog;
  for (int i = 0; i < 60 && bomb->bActive; ++i) s.Step(1);
  EXPECT_FALSE(parcel.HasGroundBomb());
  parcel.SetGroundBomb();
  EXPECT_TRUE(parcel.HasGroundBomb()) << "a new mine may go where the last one went off";

  // Without the level's pool nothing is laid, and the parcel is free again.
  s.level().poolerGroundBomb = nullptr;
  Parcel other(4, 2, ParcelStates::Way);
  engine::LogCapture log;
  other.SetGroundBomb();
  EXPECT_TRUE(log.has("GroundBomb->LayOnParcel : no ground bomb pool"));
  EXPECT_FALSE(other.HasGroundBomb());
}

}  // namespace
}  // namespace shots_test
