// Turret targeting: which enemies fill the target slots under each shoot priority, with one slot
// and with a Tesla's two, and how the targets follow enemies entering, leaving and dying.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "TurretFixture.h"

namespace turret_test {
namespace {

constexpr float kKeep = NAN;

// One enemy of a case, in order of entry into the range.
struct EnemySetup {
  float fSpeed = 0.0f;
  float fHealth = 100.0f;
  float fHealthPre = kKeep;  // what shots in flight left of it; kKeep: untouched
  bool bSlowed = false;
  bool bAcid = false;
  bool bMain = false;     // the player's main target
  bool bOutside = false;  // stands outside this turret's range
  bool bBody = false;     // killed, its body still lying in the range
};

struct TargetCase {
  const char* what;
  Types turretType;  // Tesla has two slots; Slow and Acid prefer enemies not yet affected
  Priority priority;
  std::vector<EnemySetup> listSetup;
  int iSlot0;  // index into listSetup; -1 empty
  int iSlot1;  // only for two slots
  int iListed = -1;  // enemies still listed after the rebuild; -1: all that entered
};

EnemySetup Speed(float f) { return EnemySetup{.fSpeed = f}; }
EnemySetup Health(float f) { return EnemySetup{.fHealth = f}; }
EnemySetup Doomed(float fPre = -1.0f) { return EnemySetup{.fHealthPre = fPre}; }
EnemySetup Slowed() { return EnemySetup{.bSlowed = true}; }
EnemySetup Acid() { return EnemySetup{.bAcid = true}; }
EnemySetup Main(EnemySetup e = {}) {
  e.bMain = true;
  return e;
}
EnemySetup Outside(EnemySetup e = {}) {
  e.bOutside = true;
  return e;
}
EnemySetup Body() { return EnemySetup{.bBody = true}; }
const EnemySetup kAny{};

class TurretTargets : public ::testing::TestWithParam<TargetCase> {};

// The enemies walk in one per frame while the turret is only previewed (listed, not yet chosen);
// the purchase then makes the first refresh choose. They are immune and the first shot comes
// 0.1 s after the purchase, so nothing but the case's values decides.
TEST_P(TurretTargets, FillsTheSlotsByPriority) {
  const TargetCase& c = GetParam();
  TurretScene s;
  Turret* t = s.MakeTurret(c.turretType, {0, 0}, 0, false);
  std::vector<Enemy*> list;
  int iInside = 0;
  for (const EnemySetup& setup : c.listSetup) {
    const Vec2 vAt = setup.bOutside ? Vec2{6.0f, 0.0f} : Vec2{0.0f, -0.5f};
    Enemy* e = nullptr;
    if (setup.bBody) {
      e = s.MakeEnemy();
      e->gameObject()->addComponent<engine::CircleArea>(0.3f);
      // A Gunner is a Humanoid: killed, its body stays in play while it fades.
      e = s.Spawn(enemies_test::Info(EnemyInfo::EnemyTypes::Gunner, 0.0f, 100.0f, kImmune),
                  s.MakeWay({vAt, vAt + Vec2{0, -50}}), e);
    } else {
      e = s.SpawnAt(vAt, setup.fSpeed, setup.fHealth);
    }
    if (!std::isnan(setup.fHealthPre)) e->fHealthPre = setup.fHealthPre;
    if (setup.bSlowed) e->Slow(0.1f, 100.0f);
    if (setup.bAcid) e->Acid(std::array<float, 4>{0, 0, 0, 0}, 100.0f);
    if (setup.bMain) s.level().enemyMainTarget = e;
    list.push_back(e);
    iInside += setup.bOutside ? 0 : 1;
    s.Step(1);
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (c.listSetup[i].bBody) list[i]->RemoveFromGame(false);
  }
  ASSERT_EQ(static_cast<int>(t->listEnemy.size()), iInside) << "every enemy inside is listed before the purchase";
  EXPECT_EQ(t->listTarget[0], nullptr) << "a previewed turret chooses nothing";

  t->SetShootPriority(c.priority);
  t->Activate();
  s.Step(1);

  auto name = [&](const Enemy* e) -> std::string {
    if (!e) return "empty";
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i] == e) return "enemy " + std::to_string(i);
    }
    return "a stranger";
  };
  auto at = [&](int i) -> const Enemy* { return i < 0 ? nullptr : list[static_cast<std::size_t>(i)]; };
  const int iSlots = c.turretType == Types::Tesla ? 2 : 1;
  ASSERT_EQ(static_cast<int>(t->listTarget.size()), iSlots);
  EXPECT_EQ(name(t->listTarget[0]), name(at(c.iSlot0))) << "slot 0";
  if (iSlots == 2) {
    EXPECT_EQ(name(t->listTarget[1]), name(at(c.iSlot1))) << "slot 1";
  }
  EXPECT_EQ(static_cast<int>(t->listEnemy.size()), c.iListed < 0 ? iInside : c.iListed) << "listed after the rebuild";
}

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.what; }

std::string CaseName(const ::testing::TestParamInfo<TargetCase>& info) {
  std::string s = info.param.what;
  for (char& ch : s) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return s;
}

using P = Priority;
using T = Types;
INSTANTIATE_TEST_SUITE_P(
    Table, TurretTargets,
    ::testing::Values(
        // Entry order.
        TargetCase{"first_contact_one_slot", T::Gun, P::FirstContact, {kAny, kAny, kAny}, 0, -1},
        TargetCase{"first_contact_two_slots", T::Tesla, P::FirstContact, {kAny, kAny, kAny}, 0, 1},
        TargetCase{"last_contact_one_slot", T::Gun, P::LastContact, {kAny, kAny, kAny}, 2, -1},
        TargetCase{"last_contact_two_slots", T::Tesla, P::LastContact, {kAny, kAny, kAny}, 2, 1},
        TargetCase{"two_slots_one_enemy", T::Tesla, P::FirstContact, {kAny}, 0, -1},
        // Comparing priorities: the order of entry does not matter, ties keep the earlier one.
        TargetCase{"fastest_one_slot", T::Gun, P::Fastest, {Speed(0.01f), Speed(0.03f), Speed(0.02f)}, 1, -1},
        TargetCase{"fastest_descending", T::Tesla, P::Fastest, {Speed(0.03f), Speed(0.02f), Speed(0.01f)}, 0, 1},
        TargetCase{"fastest_ascending", T::Tesla, P::Fastest, {Speed(0.01f), Speed(0.02f), Speed(0.03f)}, 2, 1},
        TargetCase{"fastest_tie_behind_the_leader", T::Tesla, P::Fastest, {Speed(0.01f), Speed(0.02f), Speed(0.02f)}, 1, 2},
        TargetCase{"slowest_two_slots", T::Tesla, P::Slowest, {Speed(0.02f), Speed(0.01f), Speed(0.03f)}, 1, 0},
        TargetCase{"strongest_one_slot", T::Gun, P::Strongest, {Health(100), Health(300), Health(200)}, 1, -1},
        TargetCase{"strongest_two_slots", T::Tesla, P::Strongest, {Health(100), Health(300), Health(200)}, 1, 2},
        TargetCase{"strongest_tie_keeps_the_earlier", T::Gun, P::Strongest, {Health(200), Health(200)}, 0, -1},
        TargetCase{"strongest_three_way_tie", T::Tesla, P::Strongest, {Health(200), Health(200), Health(200)}, 0, 1},
        TargetCase{"strongest_reads_health_not_prediction", T::Gun, P::Strongest,
                   {EnemySetup{.fHealth = 300, .fHealthPre = 10}, Health(200)}, 0, -1},
        TargetCase{"weakest_two_slots", T::Tesla, P::Weakest, {Health(100), Health(300), Health(50)}, 2, 0},
        TargetCase{"weakest_tie_keeps_the_earlier", T::Tesla, P::Weakest, {Health(300), Health(50), Health(50)}, 1, 2},
        // Doomed enemies (fHealthPre below 0) are skipped; exactly 0 is not doomed.
        TargetCase{"doomed_first_is_skipped", T::Gun, P::FirstContact, {Doomed(), kAny}, 1, -1},
        TargetCase{"doomed_last_is_skipped", T::Tesla, P::LastContact, {kAny, kAny, Doomed()}, 1, 0},
        TargetCase{"doomed_strongest_is_skipped", T::Gun, P::Strongest, {Health(300) , Doomed()}, 0, -1},
        TargetCase{"doomed_strongest_first", T::Gun, P::Strongest,
                   {EnemySetup{.fHealth = 300, .fHealthPre = -1}, Health(200)}, 1, -1},
        TargetCase{"prediction_of_zero_is_still_a_target", T::Gun, P::FirstContact, {Doomed(0.0f), kAny}, 0, -1},
        TargetCase{"all_doomed_nothing", T::Tesla, P::FirstContact, {Doomed(), Doomed()}, -1, -1},
        // Slow prefers enemies not slowed, Acid those without acid; both fall back to any.
        TargetCase{"slow_prefers_unslowed", T::Slow, P::FirstContact, {Slowed(), kAny}, 1, -1},
        TargetCase{"slow_prefers_unslowed_last", T::Slow, P::LastContact, {kAny, Slowed()}, 0, -1},
        TargetCase{"slow_falls_back_to_slowed", T::Slow, P::FirstContact, {Slowed(), Slowed()}, 0, -1},
        TargetCase{"slow_falls_back_last", T::Slow, P::LastContact, {Slowed(), Slowed()}, 1, -1},
        TargetCase{"slow_ignores_acid", T::Slow, P::FirstContact, {Acid(), kAny}, 0, -1},
        TargetCase{"slow_fallback_still_skips_doomed", T::Slow, P::FirstContact, {Doomed(), Slowed()}, 1, -1},
        TargetCase{"acid_prefers_uncorroded", T::Acid, P::FirstContact, {Acid(), kAny}, 1, -1},
        TargetCase{"acid_falls_back", T::Acid, P::FirstContact, {Acid(), Acid()}, 0, -1},
        TargetCase{"acid_ignores_slow", T::Acid, P::FirstContact, {Slowed(), kAny}, 0, -1},
        TargetCase{"gun_ignores_slow_and_acid", T::Gun, P::FirstContact, {Slowed(), Acid(), kAny}, 0, -1},
        // The main target takes slot 0 while in range, whatever it is.
        TargetCase{"main_target_first", T::Gun, P::FirstContact, {kAny, Main()}, 1, -1},
        TargetCase{"main_target_pushes_to_slot_1", T::Tesla, P::FirstContact, {kAny, kAny, Main()}, 2, 0},
        TargetCase{"main_target_already_first", T::Tesla, P::FirstContact, {Main(), kAny, kAny}, 0, 1},
        TargetCase{"main_target_from_slot_1", T::Tesla, P::LastContact, {kAny, Main(), kAny}, 1, 2},
        TargetCase{"main_target_beats_strongest", T::Gun, P::Strongest, {Health(300), Main(Health(100))}, 1, -1},
        TargetCase{"main_target_outside_range", T::Gun, P::FirstContact, {kAny, Outside(Main())}, 0, -1},
        TargetCase{"main_target_slowed_on_slow", T::Slow, P::FirstContact, {kAny, Main(Slowed())}, 1, -1},
        TargetCase{"main_target_with_acid_on_acid", T::Acid, P::FirstContact, {kAny, Main(Acid())}, 1, -1},
        TargetCase{"main_target_doomed", T::Gun, P::FirstContact, {kAny, Main(Doomed())}, 1, -1},
        TargetCase{"main_target_doomed_alone", T::Tesla, P::FirstContact, {Main(Doomed())}, 0, -1},
        // Bodies are dropped from the list when a rebuild meets them; an entry-order scan stops
        // once its slots are full, leaving later ones for a later rebuild.
        TargetCase{"body_met_is_dropped", T::Gun, P::FirstContact, {Body(), kAny, kAny}, 1, -1, 2},
        TargetCase{"body_beyond_the_stop_stays", T::Gun, P::FirstContact, {kAny, kAny, Body()}, 0, -1, 3},
        TargetCase{"body_last_contact_stays", T::Gun, P::LastContact, {Body(), kAny, kAny}, 2, -1, 3},
        TargetCase{"body_comparing_scans_all", T::Tesla, P::Weakest, {kAny, kAny, Body()}, 0, 1, 2}),
    CaseName);

// Events only mark the targets stale; the rebuild runs in the turret's own frame.
TEST(TurretTargeting, FollowsEnemiesEnteringLeavingAndDying) {
  TurretScene s;
  Turret* t = s.MakeTurret(Types::Gun, {0, 0});
  Enemy* a = s.SpawnAt({0, -0.5f});
  s.Step(1);
  Enemy* b = s.SpawnAt({0, -0.5f});
  s.Step(1);
  ASSERT_EQ(t->listTarget[0], a);
  Enemy* c = s.SpawnAt({0, -0.5f});
  s.Step(1);
  EXPECT_EQ(t->listTarget[0], a) << "a newcomer does not displace the first contact";
  EXPECT_FALSE(t->bOrderedListDirty) << "nor does it make the turret rebuild";
  EXPECT_EQ(t->listEnemy, (std::vector<Enemy*>{a, b, c}));
  EXPECT_NE(std::find(c->listTurretCollide.begin(), c->listTurretCollide.end(), t), c->listTurretCollide.end())
      << "the enemy records the turret it entered";

  a->transform().setPosition(Vec3{5, 0, 0});
  s.Step(1);
  EXPECT_EQ(t->listTarget[0], b) << "the target left the range";
  EXPECT_EQ(t->listEnemy, (std::vector<Enemy*>{b, c}));

  b->RemoveFromGame(false);  // killed: a TankA is deactivated at once
  EXPECT_EQ(t->listEnemy, (std::vector<Enemy*>{c})) << "the dying enemy told the turret";
  s.Step(1);
  EXPECT_EQ(t->listTarget[0], c) << "the next frame notices the dead target";

  s.level().bPaused = true;
  Enemy* d = s.SpawnAt({0, -0.5f});
  s.level().enemyMainTarget = d;
  t->OnEnemyMainTargetUpdate();
  s.Step(3);
  EXPECT_EQ(t->listTarget[0], c) << "nothing changes while paused";
  s.level().bPaused = false;
  s.Step(1);
  EXPECT_EQ(t->listTarget[0], d);

  t->gameObject()->setActive(false);  // sold
  EXPECT_EQ(std::find(d->listTurretCollide.begin(), d->listTurretCollide.end(), t), d->listTurretCollide.end())
      << "the enemies in range are told";
  EXPECT_EQ(std::find(s.level().listTurretInGame.begin(), s.level().listTurretInGame.end(), t),
            s.level().listTurretInGame.end());
}

TEST(TurretTargeting, LastContactHoldsItsTargetUntilItGoes) {
  TurretScene s;
  Turret* t = s.MakeTurret(Types::Gun, {0, 0});
  t->SetShootPriority(Priority::LastContact);
  Enemy* a = s.SpawnAt({0, -0.5f});
  s.Step(1);
  Enemy* b = s.SpawnAt({0, -0.5f});
  s.Step(1);
  EXPECT_EQ(t->listTarget[0], a) << "a held target is not taken over by a newcomer";
  a->transform().setPosition(Vec3{5, 0, 0});
  Enemy* c = s.SpawnAt({0, -0.5f});
  s.Step(1);
  EXPECT_EQ(t->listTarget[0], c) << "once it goes, the newest eligible enemy";
  (void)b;
}

TEST(TurretTargeting, ComparingPrioritiesRebuildOnEveryEntry) {
  TurretScene s;
  Turret* t = s.MakeTurret(Types::Gun, {0, 0});
  t->SetShootPriority(Priority::Strongest);
  s.SpawnAt({0, -0.5f}, 0.0f, 100.0f);
  s.Step(1);
  Enemy* strong = s.SpawnAt({0, -0.5f}, 0.0f, 500.0f);
  s.Step(1);
  EXPECT_EQ(t->listTarget[0], strong);
  t->UpgradeLevel();
  EXPECT_EQ(t->shootPriority, Priority::FirstContact) << "a level-up resets the player's choice";
}

}  // namespace
}  // namespace turret_test
