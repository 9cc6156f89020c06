// The wave test tool: its catalogue line, and the hand-made wave that replaces every generated one
// while it is in the scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "waves/LevelInfoHelper.h"
#include "waves/WaveMngrHelper.h"
#include "waves/WaveTest.h"
#include "waves/WavesFixture.h"

namespace {

using E = EnemyInfo::EnemyTypes;
using waves_test::WayTypes;

// Checks the tool that puts a hand-made wave in place of the generated ones. Its number formatting
// is tested alone; the other tests build a scene holding the component with two fixed groups, then
// ask WaveMngrHelper for a wave. WaveTest::ins links the two sides: it is set while the scene
// loads and must be null again once the scene is gone.
TEST(WaveTestTest, NumbersAreWrittenWithFixedDecimals) {
  struct Case {
    float f;
    int iDigits;
    const char* s;
  };
  // Halves round away from zero, so 0.25 gives 0.3, where rounding half to even would give 0.2. A
  // carry may add a digit (9.96 gives 10.0), and a negative value that rounds to zero loses its
  // sign.
  const std::vector<Case> cases = {
      {50.0f, 1, "50.0"},  {3.2f, 2, "3.20"},    {1.7f, 1, "1.7"},     {165.0f, 1, "165.0"}, {0.0f, 1, "0.0"},
      {0.25f, 1, "0.3"},   {2.125f, 2, "2.13"},  {9.96f, 1, "10.0"},   {0.05f, 1, "0.1"},    {-1.25f, 1, "-1.3"},
      {-0.04f, 1, "0.0"},  {12.5f, 0, "13"},     {99.999f, 2, "100.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(WaveTest::FormatFixed(c.f, c.iDigits), c.s) << c.f << " with " << c.iDigits;
}

// A level scene with a test component and the given ways.
class WaveTestScene {
 public:
  WaveTestScene(const std::vector<waves_test::WaySpec>& listSpec, WayTypes wayType)
      : scene(listSpec, 1, [this](engine::Scene& s) { test = s.createObject("WaveTest")->addComponent<WaveTest>(); }) {
    test->wayType = wayType;
    WaveTemplate a = WaveTemplate::WT(50, 2, 3, 1, 0);
    // WT takes no enemy type, so it is set afterwards; the catalogue line leaves it out too.
    a.enemyType = E::SoldierRed;
    WaveTemplate b = WaveTemplate::WT(20, 3.2f, 8, 1, 0);
    b.enemyType = E::TankC;
    test->listWaveTemplate = {a, b};
  }

  // The arguments are the same for each case, and the test wave must show no trace of them.
  // iExpLevelTotal must not be null.
  Wave Generate(int* iExpLevelTotal) {
    return WaveMngrHelper::GetNewWave(scene.listWay, *iExpLevelTotal, 7, 5.0f, 1.0f, 100.0f, 50.0f,
                                      LevelInfoHelper::GetLevelWaveInfo(60), 40);
  }

  // Placed after the scene, its null initialiser would run later and wipe the pointer the builder
  // had stored.
  WaveTest* test = nullptr;  // declared first: the scene's builder sets it
  waves_test::WavesScene scene;
};

// Both multipliers differ from 1 so that a scaled speed would show: 3.2 would become 2.72 on G and
// 3.84 on A.
constexpr waves_test::WaySpec G{WayTypes::WayGround, 0.85f};
constexpr waves_test::WaySpec A{WayTypes::WayAir, 1.2f};

TEST(WaveTestTest, ComponentLogsItselfAndItsCatalogueLine) {
  engine::LogCapture log;
  WaveTestScene s({G}, WayTypes::WayGround);
  ASSERT_EQ(WaveTest::ins, s.test);
  // The instance is already set after loading; the Start message needs this first step.
  s.scene.f.step();
  EXPECT_TRUE(log.has("WaveTest->Start :Debug Only "));
  s.test->WriteDebug();
  EXPECT_TRUE(log.has("case :lwt.Add(WT(50.0f, 2.00f, 3, 1.0f, 0.0f));lwt.Add(WT(20.0f, 3.20f, 8, 1.0f, 0.0f));break;"));
}

TEST(WaveTestTest, TestWaveReplacesTheGeneratedOne) {
  struct Case {
    std::vector<waves_test::WaySpec> listWay;
    WayTypes wayType;
    std::size_t iWaveWays;  // entries up to and including the first way of the type
    int iAttackWay;         // -1: none attacks
  };
  // In the second case the air way gets an empty entry, the first ground way attacks, and the last
  // way gets no entry at all.
  const std::vector<Case> cases = {
      {{G, G, A}, WayTypes::WayGround, 1, 0},
      {{A, G, G}, WayTypes::WayGround, 2, 1},
      {{G, G, A}, WayTypes::WayAir, 3, 2},
      {{G, G}, WayTypes::WayAir, 2, -1},  // no air way: an empty wave that ends at once
  };
  for (std::size_t ci = 0; ci < cases.size(); ++ci) {
    const Case& c = cases[ci];
    WaveTestScene s(c.listWay, c.wayType);
    // Opened after the scene is built, so the count below covers only what Generate logs.
    engine::LogCapture log;
    int iExpLevelTotal = 0;
    const Wave wave = s.Generate(&iExpLevelTotal);
    EXPECT_EQ(wave.fWaitTime, 0.0f) << "case " << ci;
    EXPECT_EQ(iExpLevelTotal, 0) << "case " << ci;
    EXPECT_EQ(log.count("case :lwt.Add(WT(50.0f, 2.00f, 3, 1.0f, 0.0f));lwt.Add(WT(20.0f, 3.20f, 8, 1.0f, 0.0f));break;"), 1);
    ASSERT_EQ(wave.listWaveWays.size(), c.iWaveWays) << "case " << ci;
    for (std::size_t i = 0; i < wave.listWaveWays.size(); ++i) {
      const WaveWay& ww = wave.listWaveWays[i];
      EXPECT_EQ(ww.way, s.scene.listWay[i]);
      // Compared as signed because iAttackWay may be -1, which matches no index and so requires
      // each entry to be empty.
      if (static_cast<int>(i) != c.iAttackWay) {
        EXPECT_TRUE(ww.listWaveAtack.empty()) << "case " << ci << " way " << i;
        continue;
      }
      ASSERT_EQ(ww.listWaveAtack.size(), 2u) << "case " << ci;
      const WaveAttack& a = ww.listWaveAtack[0];
      const WaveAttack& b = ww.listWaveAtack[1];
      EXPECT_EQ(a.enemyType, E::SoldierRed);
      EXPECT_EQ(b.enemyType, E::TankC);
      EXPECT_EQ(a.fHealth, 50.0f) << "no wave multiplier";
      EXPECT_EQ(b.fSpeed, 3.2f) << "no way multiplier";
      EXPECT_EQ(b.iCount, 8);
      for (const WaveAttack* x : {&a, &b}) {
        EXPECT_EQ(x->iKillCoin, 5);
        EXPECT_EQ(x->iKillExp, 3);
        for (float r : *x->listResist) EXPECT_EQ(r, 0.0f);
      }
    }
  }
}

TEST(WaveTestTest, LeavingTheSceneEndsTheTest) {
  {
    // The inner scope destroys the scene before the checks that follow.
    WaveTestScene s({G}, WayTypes::WayGround);
    ASSERT_NE(WaveTest::ins, nullptr);
  }
  EXPECT_EQ(WaveTest::ins, nullptr);
  engine::LogCapture log;
  // With no instance the call must log the problem and return an empty wave.
  const Wave wave = WaveMngrHelper::CreateTestWave(std::vector<Way*>{});
  EXPECT_TRUE(log.has("WaveMngrHelper->CreateTestWave : WaveTest.ins is missing"));
  EXPECT_TRUE(wave.listWaveWays.empty());
}

}  // namespace
