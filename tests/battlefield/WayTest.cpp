// Ways and way arrows: the speed multiplier from a way's length, ways made from the level file,
// the walkers' face rule, and arrows running a way at their speed, holding still while paused,
// and going back to their pool at the exit.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "battlefield/LevelFile.h"
#include "battlefield/Way.h"
#include "battlefield/WayArrow.h"
#include "battlefield/WayWalker.h"
#include "level/Level.h"
#include "level/LevelFixture.h"
#include "level/Pooler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Assets.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;

struct MultCase {
  const char* what;
  std::vector<Vec2> listPoints;
  float fWayMult;
  // Whether the way must report its points as invalid.
  bool bLogged;
};

class WayMult : public ::testing::TestWithParam<MultCase> {};

// The points are assigned inside the load callback, so they are in place before the way works out
// its multiplier; the result is read once the load has returned.
TEST_P(WayMult, IsTheLengthOverTwentyFiveClamped) {
  const MultCase& c = GetParam();
  testing_support::EngineFixture f;
  engine::LogCapture log;
  Way* way = nullptr;
  f.load([&](engine::Scene& s) {
    way = s.createObject("WayUnderTest")->addComponent<Way>();
    way->listPoints = c.listPoints;
  });
  EXPECT_FLOAT_EQ(way->fWayMult, c.fWayMult);
  // The text is matched as the code logs it, spelling included, followed by the name of the way's
  // object.
  EXPECT_EQ(log.contains("invalid listPoins WayUnderTest"), c.bLogged);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WayMult,
    ::testing::Values(MultCase{"10 units: the floor", {{0, 0}, {10, 0}}, 0.85f, false},
                      MultCase{"22 units", {{0, 0}, {0, 22}}, 0.88f, false},
                      MultCase{"25 units: 1", {{0, 0}, {15, 0}, {15, 10}}, 1.0f, false},
                      MultCase{"40 units in three segments: the ceiling", {{0, 0}, {20, 0}, {20, 10}, {30, 10}}, 1.2f, false},
                      MultCase{"diagonals count their true length", {{0, 0}, {15, 20}}, 1.0f, false},
                      MultCase{"half a unit", {{0, 0}, {0.5f, 0}}, 1.0f, true},
                      MultCase{"one point", {{3, 3}}, 1.0f, true},
                      MultCase{"no points", {}, 1.0f, true}));

TEST(Way, FromLevelFileMakesOneTaggedWayPerFileWay) {
  LevelFile lf;
  LevelFile::WayData ground;
  // Two segments, 9 units along and 6 down. 15 / 25 = 0.6 lies under the floor, hence the 0.85
  // expected below.
  ground.listPoints = {{-8.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -5.5f}};
  LevelFile::WayData air;
  air.bAir = true;
  air.listPoints = {{-9, 4}, {9, 4}};
  lf.listWay = {ground, air};

  testing_support::EngineFixture f;
  std::vector<Way*> listWay;
  f.load([&](engine::Scene& s) { listWay = Way::FromLevelFile(s, lf); });
  ASSERT_EQ(listWay.size(), 2u);
  // Objects are numbered by their place in the file, and the returned list keeps that order.
  EXPECT_EQ(listWay[0]->gameObject()->name(), "Way0");
  EXPECT_EQ(listWay[1]->gameObject()->name(), "Way1");
  for (Way* way : listWay) EXPECT_EQ(way->gameObject()->tag(), "Way");
  EXPECT_EQ(listWay[0]->wayType, Way::WayTypes::WayGround);
  EXPECT_EQ(listWay[1]->wayType, Way::WayTypes::WayAir);
  EXPECT_EQ(listWay[0]->listPoints, ground.listPoints);
  EXPECT_FLOAT_EQ(listWay[0]->fWayMult, 0.85f);  // 15 units
  EXPECT_FLOAT_EQ(listWay[1]->fWayMult, 0.85f);  // 18 units
  // Both ways carry the tag, and the lookup gives the first one.
  EXPECT_EQ(f.scene().findWithTag("Way"), listWay[0]->gameObject());
}

TEST(WayWalker, FaceByTheLargerComponentWithDiagonalsVertical) {
  using F = WayWalker::Faces;
  // Sideways needs |x| strictly larger than |y|: (0.8, 0.6) is Right, while equal components fall
  // to the vertical faces. The zero vector has no direction and ends at Bottom.
  const struct {
    Vec3 v;
    F face;
  } cases[] = {{{1, 0, 0}, F::Right},        {{-1, 0, 0}, F::Left},       {{0, 1, 0}, F::Top},
               {{0, -1, 0}, F::Bottom},      {{0.8f, 0.6f, 0}, F::Right}, {{-0.6f, 0.8f, 0}, F::Top},
               {{0.7071f, 0.7071f, 0}, F::Top}, {{0.7071f, -0.7071f, 0}, F::Bottom}, {{0, 0, 0}, F::Bottom}};
  for (const auto& c : cases) EXPECT_EQ(WayWalker::GetFace(c.v), c.face) << c.v.x << "," << c.v.y;
}

// A level running with an arrow pool whose arrows carry test faces.
struct ArrowScene {
  // Must stay the first member: members are initialised in order, and the sprite lookups below
  // need the engine this fixture brings up.
  testing_support::LevelFixture lf{0};
  Pooler* pooler = nullptr;
  const engine::Sprite* spRight = Face("right");
  const engine::Sprite* spTop = Face("top");

  // Looks up a sprite under a name used only for these tests, with the log captured so that the
  // lookup adds nothing to the output. Tests compare the returned pointers to tell which face is
  // shown.
  static const engine::Sprite* Face(const std::string& sDir) {
    engine::LogCapture quiet;
    return engine::Assets::sprite("way_test/arrow_" + sDir);
  }

  ArrowScene() {
    pooler = lf.f.scene().createObject("PoolWayArrow")->addComponent<Pooler>();
    // The template captures this and reads the faces whenever an arrow is made, so the scene
    // object must not be copied or moved while its pool is in use.
    pooler->templateBase = engine::Template("TestArrow", [this](engine::GameObject& go) {
      auto* sr = go.addComponent<engine::SpriteRenderer>();
      auto* arrow = go.addComponent<WayArrow>();
      arrow->spriteRenderer = sr;
      arrow->spriteRight = spRight;
      arrow->spriteTop = spTop;
      arrow->spriteLeft = Face("left");
      arrow->spriteBottom = Face("bottom");
    });
    // With a single arrow, getting the same object back later shows that it really returned to the
    // pool.
    pooler->iPoolCount = 1;
    // The pool is set up in a running scene; a frame has to pass before arrows are asked for.
    lf.f.step(1);
  }
  // Points are assigned straight after the component is made, so the way can be handed to
  // StartGame without stepping a frame.
  Way* MakeWay(std::vector<Vec2> listPoints) {
    Way* way = lf.f.scene().createObject("Way")->addComponent<Way>();
    way->listPoints = std::move(listPoints);
    return way;
  }
  // Takes an idle arrow from the pool, activates it and only then starts it. The order matters:
  // StartGame may switch the arrow off again when it refuses the way, and activating afterwards
  // would hide that.
  WayArrow* Start(Way* way, float fSpeed = 8.0f) {
    engine::GameObject* go = pooler->GetGo();
    go->setActive(true);
    auto* arrow = go->getComponent<WayArrow>();
    arrow->StartGame(fSpeed, way);
    return arrow;
  }
};

constexpr float kDt = testing_support::EngineFixture::kStep;

TEST(WayArrow, RunsTheWayAtItsSpeedAndIsFreeInItsPoolAfterTheExit) {
  // Steps are given in real seconds, so at scale 2 the arrow must cover the same way in half of
  // them.
  for (const float fTimeScale : {1.0f, 2.0f}) {
    ArrowScene a;
    engine::Time::setTimeScale(fTimeScale);
    // 24 units: 16 along, 8 up.
    Way* way = a.MakeWay({{-8, -4}, {8, -4}, {8, 4}});
    WayArrow* arrow = a.Start(way);
    // StartGame alone places the arrow on point 0 and turns it along the first segment; no frame
    // has run yet.
    EXPECT_EQ(arrow->transform().position().xy(), (Vec2{-8, -4}));
    EXPECT_EQ(arrow->iPointTarget, 0);
    EXPECT_EQ(arrow->GetCurrentSpeed(), 8.0f);
    EXPECT_EQ(arrow->spriteRenderer->sprite(), a.spRight);

    // The first frame leaves point 0, notices it, is put back on it and targets point 1.
    a.lf.f.step(1, kDt);
    EXPECT_EQ(arrow->iPointTarget, 1);
    EXPECT_EQ(arrow->transform().position().xy(), (Vec2{-8, -4}));

    // 24 units at speed 8 take 3 s of game time. With steps of 1/64 s, 90 % is 172 frames or 21.5
    // units, past the corner at 16 but short of the end; the 28 frames after that bring it to 25
    // units, past the exit. At scale 2 the counts are 86 and 14, for the same distances.
    const float fRealSeconds = 3.0f / fTimeScale;
    a.lf.f.step(static_cast<int>(fRealSeconds * 0.9f / kDt), kDt);
    EXPECT_TRUE(arrow->gameObject()->activeSelf()) << "time scale " << fTimeScale;
    EXPECT_EQ(arrow->spriteRenderer->sprite(), a.spTop) << "round the corner it shows its top face";
    a.lf.f.step(static_cast<int>(fRealSeconds * 0.15f / kDt), kDt);
    EXPECT_FALSE(arrow->gameObject()->activeSelf()) << "time scale " << fTimeScale;
    EXPECT_EQ(a.pooler->GetGo(), arrow->gameObject()) << "idle again in its pool";
    // The time scale is global, so it has to be put back for the next round and for later tests.
    engine::Time::setTimeScale(1.0f);
  }
}

TEST(WayArrow, StandsStillWhileTheLevelIsPaused) {
  ArrowScene a;
  WayArrow* arrow = a.Start(a.MakeWay({{0, 0}, {20, 0}}));
  a.lf.f.step(10, kDt);
  const Vec3 p = arrow->transform().position();
  a.lf.level->BtnPauseClick();
  a.lf.f.step(100, kDt);
  EXPECT_EQ(arrow->transform().position(), p);
  // The same button resumes the level.
  a.lf.level->BtnPauseClick();
  a.lf.f.step(1, kDt);
  // Exactly one frame of movement, 8 / 64 = 0.125 units: the 100 paused frames must not be made up
  // for afterwards.
  EXPECT_FLOAT_EQ(arrow->transform().position().x, p.x + 8.0f * kDt);
}

TEST(WayArrow, AWayWithoutASegmentIsRefused) {
  ArrowScene a;
  engine::LogCapture log;
  WayArrow* arrow = a.Start(a.MakeWay({{1, 1}}));
  EXPECT_TRUE(log.has("WayArrow->StartGame : invalid way"));
  // Start had activated the arrow, so being inactive shows that StartGame switched it off itself.
  EXPECT_FALSE(arrow->gameObject()->activeSelf());
}

TEST(WayArrow, ASegmentOfNoLengthIsPassedRatherThanStalling) {
  ArrowScene a;
  // The repeated point makes a segment without a direction. The arrow has to go on to the next
  // point there, or it would never reach the exit and its pool.
  WayArrow* arrow = a.Start(a.MakeWay({{0, 0}, {2, 0}, {2, 0}, {2, 2}}));
  a.lf.f.step(64, kDt);  // 8 units of running: far past a 4-unit way
  EXPECT_FALSE(arrow->gameObject()->activeSelf());
}

TEST(WayArrow, TheTemplateCyclesTheGlintFramesOfTheFaceItShows) {
  // Stand-in art: three frames facing up, nothing else (the other faces get the placeholder).
  namespace fs = std::filesystem;
  // The process number keeps test runs going on at the same time out of each other's folders.
  const fs::path root = fs::temp_directory_path() / ("bm_arrow_art_" + std::to_string(::getpid()));
  fs::create_directories(root / "ways");
  for (int n = 0; n < 3; ++n) {
    // The stream is a temporary that closes at the end of the statement, so each file is complete
    // before the template looks for it.
    std::ofstream(root / "ways" / ("arrow_top_" + std::to_string(n) + ".svg"))
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96"></svg>)";
  }
  const fs::path previous = engine::Assets::root();
  engine::Assets::setRoot(root);
  engine::Template tmpl;
  {
    engine::LogCapture quiet;
    tmpl = WayArrow::ArrowTemplate();
  }
  // Root and folder are gone before the first arrow is made, so ArrowTemplate has to find its
  // sprites while it builds the template, not when the pool uses it.
  engine::Assets::setRoot(previous);
  fs::remove_all(root);

  ArrowScene a;
  auto* pool = a.lf.f.scene().createObject("PoolTemplateArrow")->addComponent<Pooler>();
  pool->templateBase = tmpl;
  a.lf.f.step(1);
  engine::GameObject* go = pool->GetGo();
  go->setActive(true);
  auto* arrow = go->getComponent<WayArrow>();
  // A straight way up keeps the top face showing, and its 30 units last 3.75 s, so the arrow does
  // not leave while the frames are being watched.
  arrow->StartGame(8.0f, a.MakeWay({{0, 0}, {0, 30}}));

  ASSERT_EQ(arrow->listSpriteTop.size(), 3u);
  // A face without art still has one entry, the placeholder, so its list is not empty.
  EXPECT_EQ(arrow->listSpriteRight.size(), 1u);
  EXPECT_TRUE(arrow->spriteRight->isPlaceholder());
  EXPECT_EQ(arrow->spriteTop, arrow->listSpriteTop[0]);
  EXPECT_EQ(arrow->spriteRenderer->sprite(), arrow->spriteTop);
  EXPECT_EQ(arrow->spriteRenderer->sortingLayer(), engine::SortingLayer::Ground);
  // Frames change on game time, a frame each fGlintFrameTime, round and round.
  const int iFramesPerGlint = static_cast<int>(arrow->fGlintFrameTime / kDt) + 1;
  // Rounding the frame count down and adding one makes every round last slightly longer than a
  // glint frame, enough for one change. Expected indices are 1, 2, 0, 1: the fourth round shows
  // that the cycle wraps.
  for (int k = 1; k <= 4; ++k) {
    a.lf.f.step(iFramesPerGlint, kDt);
    EXPECT_EQ(arrow->spriteRenderer->sprite(), arrow->listSpriteTop[static_cast<std::size_t>(k % 3)]) << k;
  }
}

}  // namespace
