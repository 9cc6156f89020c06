// The turret templates: the angle count taken from the art, every level with the same count, the
// muzzles from shootpoints.json (and the centre when the file fails), the pieces each type needs,
// and the preplaced turrets of a level file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "TurretFixture.h"
#include "battlefield/Parcel.h"
#include "battlefield/ParcelMngr.h"
#include "combat/TurretTemplates.h"
#include "level/ScrMngr.h"
#include "platform/core/Log.h"
#include "support/EngineFixture.h"

namespace turret_test {
namespace {

namespace fs = std::filesystem;

// A folder of stand-in art, the asset root while it lives.
class ArtRoot {
 public:
  // The folder name depends only on the process id, so parallel test runs stay apart, but two of
  // these alive at once in one process would share and wipe the same folder. Whatever an aborted
  // run left under that name is removed first.
  ArtRoot() : root_(fs::temp_directory_path() / ("bm_turret_art_" + std::to_string(::getpid()))) {
    fs::remove_all(root_);
    // Read before the root is changed, because the destructor has to put this value back.
    previous_ = engine::Assets::root();
    engine::Assets::setRoot(root_);
  }
  ~ArtRoot() {
    // The root goes back before the folder is deleted, so the asset root does not point at a
    // folder that is gone.
    engine::Assets::setRoot(previous_);
    fs::remove_all(root_);
  }
  // Takes the name without its extension, while Text expects the full file name. The stream is a
  // temporary that closes at the end of its statement, so the picture is complete on disk when the
  // call returns.
  void Svg(const std::string& sName) {
    const fs::path file = root_ / (sName + ".svg");
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\"></svg>\n";
  }
  void Text(const std::string& sName, const std::string& sText) {
    const fs::path file = root_ / sName;
    fs::create_directories(file.parent_path());
    std::ofstream(file) << sText;
  }

 private:
  fs::path root_;
  fs::path previous_;
};

// Pads to two digits, as the picture names need: 7 gives "07" and 12 gives "12".
std::string Angle(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Muzzles of level L as the art tool writes them: centre (cx, 0, 0), point k at (k + base, 0.5, 0).
std::string LevelJson(int L, float cx, float base) {
  // Both cx and base differ per level in the caller, so muzzles loaded into the wrong level show
  // up as wrong numbers.
  std::string s = "{\"level\": " + std::to_string(L) + ", \"vCenter\": [" + std::to_string(cx) + ", 0, 0], \"vList\": [";
  // Seven points, k = 0 to 6, cover the quarter turn from 0° to 90° in steps of 15°. The comma is
  // written before each point but the first, which keeps the list valid JSON.
  for (int k = 0; k < 7; ++k) s += (k ? ", [" : "[") + std::to_string(static_cast<float>(k) + base) + ", 0.5, 0]";
  return s + "], \"sprites\": \"turrets/gun_l" + std::to_string(L) + "_\"}";
}

TEST(TurretTemplates, TakeTheAngleCountFromTheArtAndTheMuzzlesFromTheFile) {
  ArtRoot art;
  for (int n = 0; n < 20; ++n) art.Svg("turrets/gun_l0_" + Angle(n));
  for (int n = 0; n < 20; ++n) art.Svg("turrets/gun_l2_" + Angle(n));
  art.Svg("turrets/gun_l1_00");  // level 1 only half drawn
  // The file claims 16 angles while level 0 has 20 pictures. The sizes expected below are 20, so
  // the pictures decide the count and not this number.
  art.Text("turrets/shootpoints.json", "{\"angles\": 16, \"turrets\": {\"Gun\": [" + LevelJson(0, 0.1f, 0.0f) + ", " +
                                           LevelJson(1, 0.2f, 10.0f) + ", " + LevelJson(2, 0.3f, 20.0f) + "]}}");
  // The capture starts before the template is made, so the check at the end also covers what
  // loading the art and the muzzles logs.
  engine::LogCapture log;
  TurretScene s;
  engine::GameObject* go = s.scene().instantiate(TurretTemplates::For(Types::Gun));
  Turret* t = go->getComponent<Turret>();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(go->tag(), "Turret");
  EXPECT_EQ(t->turretType, Types::Gun);
  EXPECT_EQ(t->listSpritesLevel0.size(), 20u);
  EXPECT_EQ(t->listSpritesLevel1.size(), 20u) << "every level turns through level 0's angles";
  EXPECT_EQ(t->listSpritesLevel2.size(), 20u);
  // Only picture 00 exists for level 1. The other entries are placeholders, not gaps, so an angle
  // index that is valid at level 0 stays valid after a level-up.
  EXPECT_FALSE(t->listSpritesLevel1[0]->isPlaceholder());
  EXPECT_TRUE(t->listSpritesLevel1[1]->isPlaceholder());
  ASSERT_EQ(t->listShootPoints.size(), 3u);
  EXPECT_FLOAT_EQ(t->listShootPoints[1]->vCenter.x, 0.2f);
  // Level 2 was written with base 20, so its last point, k = 6, has x = 6 + 20 = 26.
  EXPECT_FLOAT_EQ(t->listShootPoints[2]->vList[6].x, 26.0f);
  EXPECT_FLOAT_EQ(t->listShootPoints[0]->vList[3].y, 0.5f);
  EXPECT_NE(t->spriteRenderer, nullptr);
  EXPECT_NE(t->cirCol2d, nullptr);
  EXPECT_NE(t->srTurRadius, nullptr);
  ASSERT_NE(t->goGunShoot, nullptr);
  EXPECT_FALSE(t->goGunShoot->activeSelf()) << "the flash shows only while firing";
  EXPECT_EQ(t->teslaBolt_0, nullptr);

  t->StartGame(0);
  // A full turn over 20 pictures is 360 / 20 = 18° each, so the 270° start angle below gives
  // picture 270 / 18 = 15.
  EXPECT_FLOAT_EQ(t->fAnglePerSprite, 18.0f);
  EXPECT_EQ(t->iSpriteCur, 15) << "270° of 20 angles";
  EXPECT_EQ(t->spriteRenderer->sprite(), t->listSpritesLevel0[15]);
  EXPECT_FALSE(log.contains("TurretTemplates")) << "nothing to complain about";
}

// The game's own art: every type complete at every level, its muzzles measured.
TEST(TurretTemplates, TheGamesArtIsCompleteForEveryTypeAndLevel) {
  // The next call changes the asset root for the whole process, so the old one is kept and
  // restored after the loop.
  const fs::path previous = engine::Assets::root();
  testing_support::EngineFixture::useGameAssets();
  engine::LogCapture log;
  {
    // The inner block destroys the scene while the game's root is still set; the root is put back
    // only afterwards.
    TurretScene s;
    for (int i = 0; i < TurUpgMngr::iTurretCount; ++i) {
      // Casting the counter relies on the turret types being numbered from 0 without gaps.
      const auto type = static_cast<Types>(i);
      SCOPED_TRACE(TurUpgMngr::TurretTypeName(type));
      Turret* t = s.scene().instantiate(TurretTemplates::For(type))->getComponent<Turret>();
      ASSERT_GE(t->listSpritesLevel0.size(), static_cast<std::size_t>(TurretTemplates::iAngleCountMin));
      for (int L = 0; L < 3; ++L) {
        for (const engine::Sprite* sp : t->GetSpriteList(L)) EXPECT_FALSE(sp->isPlaceholder()) << sp->name();
      }
      EXPECT_FALSE(t->srTurRadius->sprite()->isPlaceholder());
      // Every head but Slow's shoots from somewhere off its centre, straight ahead at 0°.
      if (type != Types::Slow) {
        EXPECT_GT(t->listShootPoints[0]->GetShootPoint(0.0f).x, 0.1f);
        // A quarter turn carries the muzzle from beside the centre to straight above or below it,
        // so x drops to 0; the tolerance absorbs rounding of the measured points.
        EXPECT_NEAR(t->listShootPoints[2]->GetShootPoint(90.0f).x, 0.0f, 1e-3f);
      }
      if (t->goGunShoot) {
        EXPECT_FALSE(t->goGunShoot->getComponent<engine::SpriteRenderer>()->sprite()->isPlaceholder());
      }
    }
  }
  engine::Assets::setRoot(previous);
  EXPECT_FALSE(log.contains("TurretTemplates")) << "the muzzle file has every type and level";
}

TEST(TurretTemplates, EachTypeGetsItsOwnPieces) {
  // The art folder stays empty, so each picture and the muzzle file are missing, and the templates
  // must still deliver complete turrets.
  ArtRoot art;
  engine::LogCapture quiet;
  TurretScene s;
  for (int i = 0; i < TurUpgMngr::iTurretCount; ++i) {
    const auto type = static_cast<Types>(i);
    SCOPED_TRACE(TurUpgMngr::TurretTypeName(type));
    Turret* t = s.scene().instantiate(TurretTemplates::For(type))->getComponent<Turret>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->turretType, type);
    EXPECT_EQ(t->listSpritesLevel0.size(), t->listSpritesLevel2.size());
    EXPECT_GE(t->listSpritesLevel0.size(), 1u) << "a placeholder at least";
    // Compares presence with the type in both directions: a machine gun type without a flash
    // fails, and so does another type that has one.
    EXPECT_EQ(t->goGunShoot != nullptr, Turret::IsMachGunType(type));
    EXPECT_EQ(t->teslaBolt_0 != nullptr && t->teslaBolt_1 != nullptr, type == Types::Tesla);
    if (t->teslaBolt_0) {
      EXPECT_FALSE(t->teslaBolt_0->gameObject()->activeSelf());
    }
  }
}

TEST(TurretTemplates, AMissingOrBrokenMuzzleFileLeavesTheMuzzlesAtTheCentre) {
  struct Case {
    const char* what;
    const char* sText;  // null: no file
    const char* sLog;   // a part of the line logged
  };
  // The cases break the file one step deeper each time: reading, parsing, the "turrets" object,
  // the type's list, the level's entry, and last the entry's content.
  for (const Case& c :
       {Case{"no file", nullptr, "cannot read"}, Case{"not JSON", "{gun", "not a JSON object"},
        Case{"no turrets", "{\"Gun\": []}", "no object \"turrets\""},
        Case{"type missing", "{\"turrets\": {\"Canon\": []}}", "no list \"turrets.Gun\""},
        Case{"level missing", "{\"turrets\": {\"Gun\": []}}", "no entry turrets.Gun[0]"},
        Case{"levels out of order", "{\"turrets\": {\"Gun\": [{\"level\": 1, \"vCenter\": [0, 0, 0], \"vList\": "
                                    "[[1, 0], [1, 0], [1, 0], [1, 0], [1, 0], [1, 0], [1, 0]]}]}}",
             "turrets.Gun[0] needs"},
        Case{"too few points", "{\"turrets\": {\"Gun\": [{\"vCenter\": [0, 0, 0], \"vList\": [[1, 1, 0]]}]}}",
             "turrets.Gun[0] needs"},
        Case{"not a point", "{\"turrets\": {\"Gun\": [{\"vCenter\": \"middle\", \"vList\": []}]}}",
             "turrets.Gun[0] needs"}}) {
    SCOPED_TRACE(c.what);
    // A new folder for each case, so no muzzle file from the case before can be read.
    ArtRoot art;
    if (c.sText) art.Text("turrets/shootpoints.json", c.sText);
    engine::LogCapture log;
    const TurretTemplates::ShootPointLevels levels = TurretTemplates::LoadShootPoints(Types::Gun);
    // front() on an empty list would be undefined, hence the separate text when nothing was
    // logged.
    EXPECT_TRUE(log.contains(c.sLog)) << (log.lines().empty() ? "nothing logged" : log.lines().front());
    EXPECT_TRUE(log.contains("muzzles at the centre"));
    for (const auto& level : levels) {
      EXPECT_EQ(level.vCenter, Vec3{});
      // Some of the rejected entries hold points other than zero, so this also proves that nothing
      // of a refused entry is kept.
      for (const Vec3& v : level.vList) EXPECT_EQ(v, Vec3{});
    }
  }
}

// ---- Preplaced turrets ----------------------------------------------------------------------------

struct PreplacedScene : TurretScene {
  ParcelMngr* parcelMngr = nullptr;
  PreplacedScene() {
    using S = ParcelMngr::ParcelStates;
    parcelMngr = scene().createObject("ParcelMngr")->addComponent<ParcelMngr>();
    // States are listed row by row, index = y * 4 + x. Parcel (1, 0) is index 1 and Empty, (2, 0)
    // is index 2 and Way, and (0, 1) is index 4 and Empty.
    parcelMngr->BuildGrid(4, 2, {S::Empty, S::Empty, S::Way, S::Disable, S::Empty, S::Empty, S::Empty, S::Empty});
    Step(1);
  }
};

TEST(TurretTemplates, PreplacedTurretsStandOnTheirParcelAndAutoActivate) {
  engine::LogCapture quiet;
  PreplacedScene s;
  // The data reads type, parcel x, parcel y, level, auto-activate: a Canon on (1, 0) at level 1,
  // then an idle Gun on (0, 1) at level 2.
  Turret* t = TurretTemplates::PlacePreplaced(s.scene(), LevelFile::TurretData{Types::Canon, 1, 0, 1, true});
  Turret* idle = TurretTemplates::PlacePreplaced(s.scene(), LevelFile::TurretData{Types::Gun, 0, 1, 2, false});
  ASSERT_NE(t, nullptr);
  ASSERT_NE(idle, nullptr);
  // Checked before any frame has run: the parcel is taken during placement itself, so a second
  // turret cannot claim it in between.
  EXPECT_EQ(s.parcelMngr->GetParcel(1, 0)->turret, t);
  EXPECT_EQ(s.parcelMngr->GetParcel(1, 0)->state, ParcelMngr::ParcelStates::Turret);
  const Vec3 vParcel = ScrMngr::ParcelToWorld(1, 0);
  EXPECT_EQ(TurretScene::Pos(t).xy(), vParcel.xy());
  EXPECT_FALSE(t->bActive) << "it starts once the scene runs";
  s.Step(1);
  EXPECT_TRUE(t->bActive);
  EXPECT_EQ(t->iLevel, 1);
  EXPECT_FALSE(t->srTurRadius->visible());
  EXPECT_NE(std::find(s.level().listTurretInGame.begin(), s.level().listTurretInGame.end(), t),
            s.level().listTurretInGame.end());

  EXPECT_FALSE(idle->bActive) << "without bAutoActivate it stands idle";
  EXPECT_EQ(idle->iLevel, 2);
  // Even a turret that was never activated must show the pictures of its own level, not those of
  // level 0.
  EXPECT_EQ(idle->spriteRenderer->sprite(), idle->listSpritesLevel2[idle->iSpriteCur]);
  EXPECT_FALSE(idle->srTurRadius->visible());
  EXPECT_EQ(s.parcelMngr->GetParcel(0, 1)->turret, idle);
}

// As the level scene builder does it: the grid, the tables and the turrets all made in one build.
TEST(TurretTemplates, PreplacedTurretsAreLaidWhileTheSceneIsBuilt) {
  using S = ParcelMngr::ParcelStates;
  engine::LogCapture quiet;
  testing_support::EngineFixture f;
  // Declared outside the build callback so that the turrets can still be checked after the load.
  Turret* t = nullptr;
  Turret* idle = nullptr;
  f.load([&](engine::Scene& scene) {
    engine::GameObject* managers = scene.createObject("Managers");
    managers->addComponent<TurUpgMngr>();
    // The grid must exist before the first turret is placed, since placement looks for a free
    // parcel. Here (0, 0) and (1, 0) are free and the second row is Way.
    managers->addComponent<ParcelMngr>()->BuildGrid(2, 2, {S::Empty, S::Empty, S::Way, S::Way});
    t = TurretTemplates::PlacePreplaced(scene, LevelFile::TurretData{Types::Tesla, 0, 0, 0, true});
    idle = TurretTemplates::PlacePreplaced(scene, LevelFile::TurretData{Types::Rocket, 1, 0, 1, false});
  });
  ASSERT_NE(t, nullptr);
  ASSERT_NE(idle, nullptr);
  EXPECT_FLOAT_EQ(idle->cirCol2d->radius(), 4.5f) << "set up from the balance tables during the build";
  f.step(1);
  EXPECT_TRUE(t->bActive);
  EXPECT_EQ(ParcelMngr::ins->GetParcel(1, 0)->turret, idle);
}

TEST(TurretTemplates, APreplacedTurretNeedsAFreeParcel) {
  PreplacedScene s;
  // Two ways of not being free: (2, 0) lies in the grid but is Way, and (9, 9) lies outside the 4
  // by 2 grid. Both must give null and the same message instead of a turret.
  for (const LevelFile::TurretData& d : {LevelFile::TurretData{Types::Gun, 2, 0, 0, true},
                                         LevelFile::TurretData{Types::Gun, 9, 9, 0, true}}) {
    // One capture per case, so the message of the first cannot satisfy the check of the second.
    engine::LogCapture log;
    EXPECT_EQ(TurretTemplates::PlacePreplaced(s.scene(), d), nullptr);
    EXPECT_TRUE(log.has("TurretTemplates->PlacePreplaced : parcel (" + std::to_string(d.iParcelX) + ", " +
                        std::to_string(d.iParcelY) + ") is not free"));
  }
}

}  // namespace
}  // namespace turret_test
