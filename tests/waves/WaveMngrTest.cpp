// The wave manager: the stretched curve and rewards, the countdown, spawning in step on all ways,
// and the end of the level only when the last wave is spawned and the field is clear.

#include <gtest/gtest.h>

#include <vector>

#include "battlefield/Way.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyTemplates.h"
#include "level/Level.h"
#include "level/Pooler.h"
#include "platform/core/GameObject.h"
#include "platform/render/Assets.h"
#include "platform/render/UiText.h"
#include "progression/US.h"
#include "support/EngineFixture.h"
#include "battlefield/WayArrow.h"
#include "waves/MenuNextWave.h"
#include "waves/WaveMngr.h"
#include "waves/WavesFixture.h"

namespace {

using waves_test::WavesScene;
using waves_test::WaySpec;
using waves_test::WayTypes;

// A level scene of the wave manager's size: save data, the controller with its enemy pool and
// labels, and the manager, on `ways`.
struct WaveLevel {
  // Set while `ws` builds the scene, so declared (and initialised) before it.
  Level* level = nullptr;
  WaveMngr* mngr = nullptr;
  // Its constructor runs the lambda that fills the two pointers. Placed above them, it would run
  // first and their null initialisers would then wipe what it had set.
  WavesScene ws;

  // Builds the scene in two stages: the lambda creates and links the objects, then the body picks
  // the level and starts play. Tests that need a particular wave replace waveCurrent afterwards,
  // before the next frame.
  explicit WaveLevel(int iLevel, std::vector<WaySpec> ways = {{WayTypes::WayGround, 1.0f}})
      : ws(ways, 1, [this, iLevel](engine::Scene& s) {
          testing_support::EngineFixture::useGameAssets();
          s.createObject("US")->addComponent<US>();
          level = s.createObject("Level")->addComponent<Level>();
          level->txWaveNo = s.createObject("txWaveNo")->addComponent<engine::UiText>();
          level->txWaveSec = s.createObject("txWaveSec")->addComponent<engine::UiText>();
          auto* pool = s.createObject("PoolEnemy")->addComponent<Pooler>();
          pool->templateBase = EnemyTemplates::Ground();
          pool->iPoolCount = 20;
          level->poolerEnemy = pool;
          mngr = s.createObject("WaveMngr")->addComponent<WaveMngr>();
          (void)iLevel;
        }) {
    // US::ins exists once the scene is loaded, and the level number has to be in place before the
    // step below, in which the manager starts and reads its level record.
    US::ins->iLevel = iLevel;
    ws.f.step(1);  // start-up: the level starts the manager
    level->ChangeLevelState(Level::LevelStates::Game);
  }
};

TEST(WaveMngrTest, CurveIsStretchedOverTheLevelAndRewardsGrowLinearly) {
  WaveLevel first(0);
  std::vector<int> points;
  for (const AttackMult& p : first.mngr->lwi.listAttackMult) points.push_back(p.iWaveNo);
  EXPECT_EQ(points, (std::vector<int>{0, 3, 7, 12, 15}));
  // Wave 4 lies between the curve points 3 and 7, so its multiplier has to be worked out from both
  // neighbours and cannot be read off a point.
  first.mngr->iWaveNo = 4;
  first.mngr->CalculateAttackMult();
  EXPECT_NEAR(first.mngr->fMultHealth, 1.125f * first.mngr->lwi.fCasualHealthMult, 1e-5f);
  // The label counts from 1 and was written at start-up. Setting iWaveNo and recalculating the
  // multipliers leaves it alone.
  EXPECT_EQ(first.level->txWaveNo->text(), "Wave 1 of 15");
}

TEST(WaveMngrTest, TwentyWavesShareTheLevelsCoinsByTheirNumber) {
  WaveLevel five(5);
  ASSERT_EQ(five.mngr->iTotalWaveCount, 20);
  // The shares 1 to 20 add up to 20 * 21 / 2 = 210, and the first wave gets one of them.
  EXPECT_FLOAT_EQ(five.mngr->fCoinFirstWave, static_cast<float>(five.mngr->lwi.iCoinToDistribute) / 210.0f);
  float total = 0;
  for (int n = 0; n < 20; ++n) total += static_cast<float>(n + 1) * five.mngr->fCoinFirstWave;
  EXPECT_NEAR(total, static_cast<float>(five.mngr->lwi.iCoinToDistribute), 0.01f);
}

// Builds an attack from count, spacing and speed. The time between two spawns is spacing divided
// by speed, so (2, 2, 4) means two enemies 0.5 s apart.
WaveAttack Attack(int iCount, float fDistance, float fSpeed, float fWait = 0.0f) {
  WaveAttack a;
  a.iCount = iCount;
  a.fDistanceToNext = fDistance;
  a.fSpeed = fSpeed;
  a.fAttackWaitTime = fWait;
  a.fHealth = 1000.0f;
  return a;
}

// Attacks with the same position in their ways form a step, and the next step waits for the
// slowest way. Way 1 spawns at 0, 0.5 and 1 s and then waits out its spacing, so way 0 moves on at
// 1.5 s at the earliest.
TEST(WaveMngrTest, WaysPlayTheirAttacksInStepAndSpacingBecomesTime) {
  WaveLevel wl(3, {{WayTypes::WayGround, 1.0f}, {WayTypes::WayGround, 1.0f}});
  WaveMngr& m = *wl.mngr;
  // Way 0: three attacks; way 1: one. Spacing 2 at speed 4 spawns every 0.5 s.
  m.waveCurrent = Wave{};
  m.waveCurrent.fWaitTime = 1.0f;
  m.waveCurrent.listWaveWays = {WaveWay{m.listWay[0], {Attack(2, 2, 4), Attack(1, 1, 1), Attack(1, 1, 1)}},
                                WaveWay{m.listWay[1], {Attack(3, 2, 4)}}};
  std::vector<std::pair<int, int>> spawnsAtFrame;  // (frame, total spawned)
  // The loop ends when the manager leaves Active; the frame limit only keeps a manager that gets
  // stuck from hanging the test.
  for (int frame = 1; frame <= 600 && m.waveMngrState == WaveMngr::WaveMngrStates::Active; ++frame) {
    const int before = m.iSpawned;
    wl.ws.f.step(1);
    if (m.iSpawned != before) spawnsAtFrame.emplace_back(frame, m.iSpawned);
  }
  // The checks below index up to entry 3, so a shorter list has to end the test here.
  ASSERT_GE(spawnsAtFrame.size(), 4u);
  // Countdown over after 1 s, in the frame that completes it (the fixture's step sums exactly):
  // the first enemy of each way together, then 0.5 s apart.
  const int iFramesPerSecond = static_cast<int>(1.0f / testing_support::EngineFixture::kStep);
  const int start = spawnsAtFrame[0].first;
  EXPECT_EQ(start, iFramesPerSecond);
  EXPECT_EQ(spawnsAtFrame[0].second, 2);
  EXPECT_EQ(spawnsAtFrame[1], (std::pair<int, int>{start + iFramesPerSecond / 2, 4}));
  EXPECT_EQ(spawnsAtFrame[2], (std::pair<int, int>{start + iFramesPerSecond, 5})) << "way 1's third enemy alone";
  // Way 0's second attack waits for way 1's first attack to finish (its spacing included).
  EXPECT_GE(spawnsAtFrame[3].first, start + iFramesPerSecond * 3 / 2);
  // Way 0 spawns 2 + 1 + 1 and way 1 spawns 3. This is not the last wave, so the manager then
  // waits for the wave to end and does not go to End.
  EXPECT_EQ(m.iSpawned, 7);
  EXPECT_EQ(m.waveMngrState, WaveMngr::WaveMngrStates::WaitingWaveEnd);
}

// Follows the two stages of finishing: End once the last wave has nothing left to spawn, then
// GameEnd once no enemy is left on the field.
TEST(WaveMngrTest, AnEmptyLastWaveEndsTheLevelOnlyWhenTheFieldIsClear) {
  WaveLevel wl(3);
  WaveMngr& m = *wl.mngr;
  // Waves count from 0, so this makes the current wave the last one.
  m.iWaveNo = m.iTotalWaveCount - 1;
  m.waveCurrent = Wave{};
  m.waveCurrent.fWaitTime = 0.5f;
  m.waveCurrent.listWaveWays = {WaveWay{m.listWay[0], {}}};
  // Someone from earlier is still on the field.
  engine::GameObject* straggler = wl.level->poolerEnemy->GetGo();
  straggler->setActive(true);
  EnemyInfo info;
  // StartGame puts the enemy in play on the way; it comes from the pool directly, so the manager
  // did not spawn it.
  straggler->getComponent<Enemy>()->StartGame(info, m.listWay[0]);
  wl.ws.f.stepSeconds(0.6f);
  EXPECT_EQ(m.waveMngrState, WaveMngr::WaveMngrStates::End) << "nothing to spawn: done when the countdown ends";
  // Further frames must not end the level while the straggler lives.
  wl.ws.f.step(5);
  EXPECT_EQ(wl.level->levelState, Level::LevelStates::Game);
  // Damage is given per damage type; the first entry alone is far above the enemy's health.
  const float kill[4] = {1e6f, 0, 0, 0};
  straggler->getComponent<Enemy>()->Damage(kill);
  wl.ws.f.step(2);
  EXPECT_EQ(m.waveMngrState, WaveMngr::WaveMngrStates::GameEnd);
  EXPECT_EQ(wl.level->levelState, Level::LevelStates::GameEnd);
  EXPECT_EQ(wl.level->txWaveNo->text(), "Wave 1 of " + std::to_string(m.iTotalWaveCount))
      << "the label was written for the wave that was set before this test took over";
}

TEST(WaveMngrTest, CountdownShowsWholeSecondsAndHidesBelowOne) {
  WaveLevel wl(3);
  WaveMngr& m = *wl.mngr;
  m.waveCurrent = Wave{};
  m.waveCurrent.fWaitTime = 5.0f;
  m.waveCurrent.listWaveWays = {WaveWay{m.listWay[0], {}}};
  std::vector<std::string> shown;
  // The visible text is recorded only when it changes, so the list holds each label once, in
  // order. The first frame already takes the countdown below 5, and the cut to whole seconds then
  // gives 4, so a 5 is not expected.
  for (int i = 0; i < 300; ++i) {
    wl.ws.f.step(1);
    const auto* tx = wl.level->txWaveSec;
    if (tx->gameObject()->activeSelf() && (shown.empty() || shown.back() != tx->text())) shown.push_back(tx->text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Wave starts in 4", "Wave starts in 3", "Wave starts in 2",
                                             "Wave starts in 1"}));
}

// Spawned enemies carry what the wave drew for their attack: type, health, speed, resistances and
// kill rewards.
TEST(WaveMngrTest, SpawnedEnemiesGetTheirAttacksRecord) {
  // Every field gets a value of its own, so a swapped pair such as coins and experience would
  // show.
  WaveLevel wl(3);
  WaveMngr& m = *wl.mngr;
  WaveAttack a = Attack(1, 1, 2.5f);
  a.enemyType = EnemyInfo::EnemyTypes::TankB;
  a.fHealth = 321.0f;
  a.iKillCoin = 17;
  a.iKillExp = 23;
  *a.listResist = EnemyInfo::ResistArray{0.1f, 0.2f, 0.3f, 0.4f};
  m.waveCurrent = Wave{};
  m.waveCurrent.fWaitTime = 0.1f;
  m.waveCurrent.listWaveWays = {WaveWay{m.listWay[0], {a}}};
  // Stops at the first spawn, so the field holds just that enemy when it is checked; the limit of
  // 60 frames ends the loop if nothing spawns.
  for (int i = 0; i < 60 && m.iSpawned == 0; ++i) wl.ws.f.step(1);
  ASSERT_EQ(wl.level->listEnemyInGame.size(), 1u);
  const EnemyInfo& info = wl.level->listEnemyInGame[0]->enemyInfo;
  EXPECT_EQ(info.enemyType, EnemyInfo::EnemyTypes::TankB);
  EXPECT_FLOAT_EQ(info.fHealth, 321.0f);
  EXPECT_FLOAT_EQ(info.fSpeed, 2.5f);
  EXPECT_EQ(info.iKillCoin, 17);
  EXPECT_EQ(info.iKillExp, 23);
  ASSERT_NE(info.listResist, nullptr);
  EXPECT_EQ(*info.listResist, (EnemyInfo::ResistArray{0.1f, 0.2f, 0.3f, 0.4f}));
}

TEST(WaveMngrTest, EachDifficultyScalesHealthAndSetsSpeedByItsOwnFactors) {
  WaveLevel wl(30);
  WaveMngr& m = *wl.mngr;
  const LevelWaveInfo& lwi = m.lwi;
  m.iWaveNo = 4;
  US::ins->levelDifficulty = US::LevelDifficulties::Casual;
  m.CalculateAttackMult();
  // Dividing the Casual factor out leaves the bare curve value, which each difficulty below must
  // multiply by its own health factor.
  const float f = m.fMultHealth / lwi.fCasualHealthMult;  // the curve's value at wave 4
  struct Case {
    US::LevelDifficulties dif;
    float health, speed;
  };
  const Case cases[] = {
      {US::LevelDifficulties::Casual, lwi.fCasualHealthMult, lwi.fCasualSpeedMult},
      {US::LevelDifficulties::Normal, lwi.fNormalHealthMult, lwi.fNormalSpeedMult},
      {US::LevelDifficulties::Veteran, lwi.fVeteranHealthMult, lwi.fVeteranSpeedMult},
      {US::LevelDifficulties::Hell, lwi.fHellHealthMult, lwi.fHellSpeedMult},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(US::LevelDifficultyName(c.dif));
    US::ins->levelDifficulty = c.dif;
    m.CalculateAttackMult();
    EXPECT_FLOAT_EQ(m.fMultHealth, f * c.health);
    // Speed is the difficulty's factor alone; the curve value f does not enter into it.
    EXPECT_FLOAT_EQ(m.fMultSpeed, c.speed);
  }
  // The factors differ, so a mix-up shows.
  EXPECT_NE(lwi.fNormalHealthMult, lwi.fVeteranHealthMult);
  EXPECT_NE(lwi.fVeteranHealthMult, lwi.fHellHealthMult);
}

// Beyond the curve's last point an endless game climbs on at twice the last segment's slope, and
// pays each wave as the wave in the middle of the curve.
TEST(WaveMngrTest, AnEndlessGameClimbsAtTwiceTheLastSlopeAndPaysAsTheMiddleWave) {
  // The wave number is moved past the curve by hand, and a total of -1 marks the game as endless.
  WaveLevel wl(3);
  WaveMngr& m = *wl.mngr;
  const std::vector<AttackMult>& p = m.lwi.listAttackMult;
  ASSERT_GE(p.size(), 2u);
  const AttackMult& a = p[p.size() - 2];
  const AttackMult& b = p.back();
  m.iTotalWaveCount = -1;
  US::ins->levelDifficulty = US::LevelDifficulties::Casual;
  for (int iPast : {1, 10}) {
    SCOPED_TRACE(iPast);
    m.iWaveNo = b.iWaveNo + iPast;
    m.CalculateAttackMult();
    const float fSlope = (b.fMult - a.fMult) / static_cast<float>(b.iWaveNo - a.iWaveNo);
    // The steeper line starts at the second to last point a, not at the last point b. If d waves
    // lie between them, wave b + 1 is (d + 1) doubled slopes above a, so the multiplier jumps by d
    // + 2 single slopes from b.
    EXPECT_NEAR(m.fMultHealth,
                (a.fMult + 2.0f * fSlope * static_cast<float>(m.iWaveNo - a.iWaveNo)) * m.lwi.fCasualHealthMult, 1e-3f);
  }
  // Uses the wave number left by the loop, 10 past the curve, so payment by wave number would come
  // out far higher than expected.
  m.CreateWave();
  long long iCoins = 0;
  int iEnemies = 0;
  for (const WaveWay& ww : m.waveCurrent.listWaveWays) {
    for (const WaveAttack& at : ww.listWaveAtack) {
      iCoins += static_cast<long long>(at.iCount) * at.iKillCoin;
      iEnemies += at.iCount;
    }
  }
  // Wave n pays n + 1 shares, and the middle wave is half the last point's number in whole
  // division: a last point at 19 would give wave 9 and 10 shares.
  const float fPaid = static_cast<float>(b.iWaveNo / 2 + 1) * m.fCoinFirstWave;
  EXPECT_NEAR(static_cast<float>(iCoins), fPaid, static_cast<float>(iEnemies) + 1.0f);
}

// Covers the two sides of the preview: the menu's icon list filled from the pooled enemy, then the
// counts, health sums and arrows made from a wave put together by hand.
TEST(WaveMngrTest, TheWaveInfoCountsEachTypeWithTruncatedHealthAndSendsArrowsOverGroundWays) {
  WaveLevel wl(3, {{WayTypes::WayGround, 1.0f}, {WayTypes::WayAir, 1.0f}});
  WaveMngr& m = *wl.mngr;
  auto* arrows = wl.ws.f.scene().createObject("PoolArrow")->addComponent<Pooler>();
  arrows->templateBase = engine::Template("Arrow", [](engine::GameObject& go) { go.addComponent<WayArrow>(); });
  arrows->iPoolCount = 2;
  wl.level->poolerWayArrow = arrows;
  auto* menu = wl.ws.f.scene().createObject("MenuNextWave")->addComponent<MenuNextWave>();
  // The arrow pool and the menu were added after the scene had started, so their start-up has to
  // be run before the manager uses them.
  wl.ws.f.engine().flushAwakes();
  wl.ws.f.step(1);

  // The preview's icon of each type: the first left-facing walk frame of the pool's enemy.
  menu->UpdateSpriteEnemy();
  const Enemy* pooled = wl.level->poolerEnemy->list[0]->getComponent<Enemy>();
  ASSERT_EQ(menu->listSpriteEnemy.size(), pooled->listSpriteSet.size());
  for (const EnemySpriteSet& set : pooled->listSpriteSet) {
    SCOPED_TRACE(EnemyInfo::EnemyTypeName(set.enemyType));
    ASSERT_FALSE(set.listLeft.empty());
    EXPECT_EQ(menu->listSpriteEnemy[static_cast<std::size_t>(set.enemyType)], set.listLeft.front());
  }
  menu->listSpriteEnemy.assign(EnemyInfo::iEnemyTypeCount, nullptr);

  auto attack = [](EnemyInfo::EnemyTypes type, int iCount, float fHealth) {
    WaveAttack a = Attack(iCount, 1, 1);
    a.enemyType = type;
    a.fHealth = fHealth;
    return a;
  };
  using T = EnemyInfo::EnemyTypes;
  Wave wave;
  wave.listWaveWays = {WaveWay{m.listWay[0], {attack(T::Gunner, 3, 10.7f), attack(T::TankA, 1, 99.9f)}},
                       WaveWay{m.listWay[1], {attack(T::Gunner, 2, 10.7f)}}};
  // Arrows that are already active would be counted with those sent by the call below.
  for (engine::GameObject* go : arrows->list) go->setActive(false);  // the first wave's own arrow
  m.ShowWaveInfo(wave);
  // The list has an entry for each type, at the type's own index, so TankB is present with count
  // 0.
  ASSERT_EQ(menu->listNextWaveInfo.size(), static_cast<std::size_t>(EnemyInfo::iEnemyTypeCount));
  const NextWaveInfo& gunner = menu->listNextWaveInfo[static_cast<std::size_t>(T::Gunner)];
  // The 3 from the ground way and the 2 from the air way are added up, since the preview counts by
  // type and not by way.
  EXPECT_EQ(gunner.iCount, 5);
  // 10.7 is cut to 10 and taken 5 times; cutting the sum of 53.5 would give 53.
  EXPECT_EQ(gunner.iTotalHp, 50) << "each enemy's health truncated before the sum";
  EXPECT_EQ(menu->listNextWaveInfo[static_cast<std::size_t>(T::TankA)].iTotalHp, 99);
  EXPECT_EQ(menu->listNextWaveInfo[static_cast<std::size_t>(T::TankB)].iCount, 0);

  std::vector<WayArrow*> listArrow;
  for (engine::GameObject* go : arrows->list) {
    if (go->activeSelf()) listArrow.push_back(go->getComponent<WayArrow>());
  }
  ASSERT_EQ(listArrow.size(), 1u) << "one arrow, on the ground way only";
  EXPECT_FLOAT_EQ(listArrow[0]->fSpeed, 8.0f);
}

}  // namespace
