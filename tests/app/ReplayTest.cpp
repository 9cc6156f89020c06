// Recorded runs played back by the program: the same summary, frame for frame; the saved game the
// run started from comes with the file and the player's own store stays as it was; files that are
// not replays are refused.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "app/Replay.h"
#include "battlefield/Parcel.h"
#include "battlefield/ParcelMngr.h"
#include "battlefield/ParcelRow.h"
#include "input/HoverMenuMngr.h"
#include "input/InputMngr.h"
#include "level/Level.h"
#include "level/ScrMngr.h"
#include "platform/core/GameObject.h"
#include "platform/headless/InputQueue.h"
#include "platform/input/Input.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UiButton.h"
#include "platform/render/UiRect.h"
#include "scenes/GameScenes.h"
#include "support/EngineFixture.h"
#include "support/RunProgram.h"

namespace {

using testing_support::runGame;
namespace fs = std::filesystem;

std::string withoutWallTime(const std::string& line) { return std::regex_replace(line, std::regex(" wall_ms=[0-9]+"), ""); }

std::string digestOf(const std::string& line) {
  std::smatch m;
  return std::regex_search(line, m, std::regex(" digest=([0-9a-f]{16}) ")) ? m[1].str() : std::string();
}

fs::path freshDir(const std::string& name) {
  const fs::path dir = fs::path(BM_BINARY_DIR) / ("test-replay-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

void write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

std::string replayIn(const fs::path& file, const fs::path& dataDir, const std::string& tag) {
  const auto run = runGame("--headless --replay '" + file.string() + "' --data-dir '" + dataDir.string() + "'", tag);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return withoutWallTime(run.out);
}

// Every file of a data directory but the log, by name, with its bytes.
std::map<std::string, std::string> filesOf(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (entry.is_regular_file() && entry.path().filename() != "brindlemoor.log") {
      files[fs::relative(entry.path(), dir).string()] = testing_support::readWhole(entry.path().string());
    }
  }
  return files;
}

TEST(ReplayTest, ARecordedAutoplayReplaysToTheSameSummaryAndAShiftedOrReseededOneDiffers) {
  const fs::path dir = freshDir("same");
  const fs::path file = dir / "run.json";
  const auto recorded = runGame("--headless --autoplay --scene Level_001 --seed 1 --data-dir '" + (dir / "a").string() +
                                "' --record '" + file.string() + "'", "rec");
  ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
  ASSERT_NE(recorded.out.find("state=GameEnd"), std::string::npos) << recorded.out;
  ASSERT_FALSE(digestOf(recorded.out).empty()) << recorded.out;
  EXPECT_EQ(replayIn(file, dir / "b", "rep"), withoutWallTime(recorded.out));
  // A level where the built-in player also spends experience on the gas and the bomb.
  const auto weapons = runGame("--headless --autoplay --scene Level_008 --seed 1 --data-dir '" + (dir / "w").string() +
                               "' --record '" + (dir / "weapons.json").string() + "'", "recg");
  ASSERT_EQ(weapons.exitCode, 0) << weapons.err;
  EXPECT_EQ(replayIn(dir / "weapons.json", dir / "x", "repg"), withoutWallTime(weapons.out));

  std::string error;
  auto data = app::ReplayData::load(file.string(), error);
  ASSERT_TRUE(data) << error;
  ASSERT_GT(data->events.size(), 20u);

  // Every input a frame late, the run a frame longer: the level ends with the same figures, but it
  // was not the same game.
  app::ReplayData shifted = *data;
  for (app::ReplayData::Event& e : shifted.events) ++e.frame;
  ++shifted.frames;
  ASSERT_TRUE(shifted.save((dir / "shifted.json").string(), error)) << error;
  EXPECT_NE(digestOf(replayIn(dir / "shifted.json", dir / "s", "shift")), digestOf(recorded.out));

  // The same inputs on another seed's waves: another game.
  app::ReplayData reseeded = *data;
  reseeded.seed = 2;
  ASSERT_TRUE(reseeded.save((dir / "seed2.json").string(), error)) << error;
  EXPECT_NE(replayIn(dir / "seed2.json", dir / "c", "rep2"), withoutWallTime(recorded.out));

  // Without its inputs the same seed builds nothing: the result came from the events.
  app::ReplayData idle = *data;
  idle.events.clear();
  ASSERT_TRUE(idle.save((dir / "empty.json").string(), error)) << error;
  EXPECT_NE(replayIn(dir / "empty.json", dir / "d", "rep3").find(" turrets=0 "), std::string::npos);
}

TEST(ReplayTest, AWindowRecordingOnAScreenOfAnotherShapeReplaysHeadlessToTheSameSummary) {
  const fs::path dir = freshDir("window");
  const fs::path file = dir / "window.json";
  // The built-in player's taps land on the window's layout, which follows its shape.
  const auto recorded = runGame("--autoplay --scene Level_001 --seed 1 --frames 400 --size 1000x800 --data-dir '" +
                                (dir / "a").string() + "' --record '" + file.string() + "'", "recw");
  ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
  ASSERT_EQ(recorded.out.find(" turrets=0 "), std::string::npos) << "a turret was placed: " << recorded.out;
  EXPECT_EQ(replayIn(file, dir / "b", "repw"), withoutWallTime(recorded.out));
}

// Where a player's finger goes on Level_001 on the headless screen (2048 × 1280), found in the
// level itself: the bar's gun and gas, the finger that drops a gun on two free parcels, the two
// turrets, the close button of the notice the first turret brings up, the sell button of the
// first one's menu and the upgrade button of the second's.
struct Spots {
  engine::Vec2 gun, gas, fingerA, fingerB, turretA, turretB, sellA, upgradeB, warningClose;
};

Spots FindSpots() {
  testing_support::EngineFixture f;
  testing_support::EngineFixture::useGameAssets();
  scenes::registerGameScenes(f.engine().scenes());
  f.engine().scenes().loadSceneNow("Level_001");
  f.stepSeconds(0.5f);
  // The opening help pages and the upgrade notice closed as a player would.
  for (int i = 0; i < 600 && Level::ins->levelState != Level::LevelStates::Game; ++i) {
    if (Level::ins->levelState == Level::LevelStates::WarningUpgrade) Level::ins->BtnWarningUpgradeCloseClick();
    f.step(1);
  }
  for (int i = 0; i < 8; ++i) {
    engine::GameObject* go = f.scene().find("BtnHelpClose" + std::to_string(i));
    engine::UiButton* button = go ? go->getComponent<engine::UiButton>() : nullptr;
    if (button && button->acceptsInput()) button->click();
    f.step(2);
  }
  EXPECT_EQ(Level::ins->levelState, Level::LevelStates::Game);
  Spots s;
  for (const InputMngr::HoverItem& item : InputMngr::ins->listHoverItems) {
    const engine::Vec2 at = engine::InputQueue::screenOfWorld(item.spriteRendererButton->transform().position().xy());
    if (item.type == InputMngr::HoverItemTypes::Turret && item.turretType == TurUpgMngr::TurretTypes::Gun) s.gun = at;
    if (item.type == InputMngr::HoverItemTypes::GasSlow) s.gas = at;
  }
  // Two free parcels away from the screen's edges: B beside as much way as any (its gun earns the
  // coins of the upgrade), A a few columns from it.
  const int iRows = ParcelMngr::ins->GetRowCount();
  const int iCols = ParcelMngr::ins->GetColCount();
  auto inner = [&](const Parcel& p) {
    return p.state == ParcelMngr::ParcelStates::Empty && p.iY >= 2 && p.iY < iRows - 2 && p.iX >= 2 && p.iX < iCols - 2;
  };
  auto wayAround = [&](const Parcel& p) {
    int n = 0;
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) {
        const Parcel* q = ParcelMngr::ins->GetParcel(p.iX + dx, p.iY + dy);
        n += q && q->state == ParcelMngr::ParcelStates::Way ? 1 : 0;
      }
    }
    return n;
  };
  const Parcel* b = nullptr;
  const Parcel* a = nullptr;
  for (auto& row : ParcelMngr::ins->listParcelRow) {
    for (auto& p : row.listParcel) {
      if (inner(p) && (!b || wayAround(p) > wayAround(*b))) b = &p;
    }
  }
  for (auto& row : ParcelMngr::ins->listParcelRow) {
    for (auto& p : row.listParcel) {
      if (!a && b && inner(p) && std::abs(p.iX - b->iX) >= 3) a = &p;
    }
  }
  EXPECT_TRUE(a && b);
  if (!a || !b) return s;
  auto screen = [](engine::Vec3 world) { return engine::InputQueue::screenOfWorld(world.xy()); };
  s.turretA = screen(ScrMngr::ParcelToWorld(a->iX, a->iY));
  s.turretB = screen(ScrMngr::ParcelToWorld(b->iX, b->iY));
  // The drag preview floats a parcel above the finger.
  s.fingerA = screen(ScrMngr::ParcelToWorld(a->iX, a->iY) + engine::Vec3{0.5f, -1.0f, 0.0f});
  s.fingerB = screen(ScrMngr::ParcelToWorld(b->iX, b->iY) + engine::Vec3{0.5f, -1.0f, 0.0f});
  // The menus' buttons, with each turret's menu grown over it.
  Level::ins->AddCoin(1000);
  engine::InputQueue queue;
  auto spotOf = [&](const char* name) {
    engine::GameObject* go = f.scene().find(name);
    engine::UiButton* button = go ? go->getComponent<engine::UiButton>() : nullptr;
    EXPECT_TRUE(button && button->acceptsInput()) << name;
    return button ? button->rect()->screenRect().center() : engine::Vec2{};
  };
  auto buttonAfterTap = [&](const Parcel* p, engine::Vec2 at, const char* name) {
    HoverMenuMngr::ins->BuyNewTurret(TurUpgMngr::TurretTypes::Gun, p->iX, p->iY);
    if (Level::ins->levelState == Level::LevelStates::WarningUpgrade) {
      f.step(40);
      s.warningClose = spotOf("BtnWarningUpgradeClose");
      Level::ins->BtnWarningUpgradeCloseClick();
      f.step(40);
    }
    queue.tap(at);
    for (int i = 0; i < 40; ++i) f.engine().runFrame(testing_support::EngineFixture::kStep, &queue);
    const engine::Vec2 spot = spotOf(name);
    HoverMenuMngr::ins->HideMenu(HoverMenuMngr::HoverMenuTypes::All);
    f.step(2);
    return spot;
  };
  s.sellA = buttonAfterTap(a, s.turretA, "BtnHvUpdDestroy");
  s.upgradeB = buttonAfterTap(b, s.turretB, "BtnHvUpdUpgrade");
  return s;
}

TEST(ReplayTest, ARunWithTurretsPlacedOneUpgradedOneSoldAndTheGasUsedReplaysToTheSameSummary) {
  const fs::path dir = freshDir("hands");
  const Spots s = FindSpots();
  ASSERT_FALSE(HasFailure());
  std::string error;
  // A player's hands on Level_001: two guns dragged from the bar, the first one sold again, the
  // second raised, and the gas tapped now and then.
  app::ReplayData hands;
  hands.seed = 1;
  hands.scene = "Level_001";
  hands.frames = 4800;
  hands.clockStart = engine::DateTime{1'800'000'000, 0};
  // A saved game with experience in store, which the gas draws on.
  hands.listStoreValue = {{"Slot_00_iExp", 500}, {"iSlotNo", 0}};
  auto at = [](engine::Vec2 px) { return engine::Vec2{px.x / 2048.0f, px.y / 1280.0f}; };
  auto push = [&](std::int64_t frame, engine::InputEvent::Kind kind, engine::Vec2 px) {
    hands.events.push_back({frame, engine::InputEvent{kind, at(px)}});
  };
  using Kind = engine::InputEvent::Kind;
  auto tap = [&](std::int64_t frame, engine::Vec2 px) {
    push(frame, Kind::MouseDown, px);
    push(frame + 1, Kind::MouseUp, px);
  };
  auto drag = [&](std::int64_t frame, engine::Vec2 from, engine::Vec2 to) {
    push(frame, Kind::MouseDown, from);
    for (int i = 1; i <= 6; ++i) push(frame + i, Kind::MouseMove, from + (to - from) * (static_cast<float>(i) / 6.0f));
    push(frame + 7, Kind::MouseUp, to);
  };
  drag(100, s.gun, s.fingerA);
  tap(160, s.warningClose);
  drag(220, s.gun, s.fingerB);
  tap(400, s.turretA);
  tap(440, s.sellA);
  tap(1500, s.turretB);  // by then the kills have paid for the upgrade
  tap(1540, s.upgradeB);
  for (std::int64_t frame = 2000; frame < 4800; frame += 400) tap(frame, s.gas);
  ASSERT_TRUE(hands.save((dir / "hands.json").string(), error)) << error;

  // Played and recorded as it goes, then the recording played back.
  const auto recorded = runGame("--headless --replay '" + (dir / "hands.json").string() + "' --data-dir '" +
                                (dir / "a").string() + "' --record '" + (dir / "rec.json").string() + "'", "hands");
  ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
  EXPECT_NE(recorded.out.find(" turrets=1 "), std::string::npos) << recorded.out;
  EXPECT_EQ(recorded.out.find(" refund_Gun=0 "), std::string::npos) << "one gun was sold: " << recorded.out;
  EXPECT_EQ(recorded.out.find(" spent_Gun=20 "), std::string::npos) << "two guns bought and one raised: " << recorded.out;
  EXPECT_EQ(replayIn(dir / "rec.json", dir / "b", "handsrep"), withoutWallTime(recorded.out));

  // The gas took experience: without its taps the level ends with more.
  std::erase_if(hands.events, [](const app::ReplayData::Event& e) { return e.frame >= 2000; });
  ASSERT_TRUE(hands.save((dir / "nogas.json").string(), error)) << error;
  const std::string noGas = replayIn(dir / "nogas.json", dir / "c", "nogas");
  std::smatch withGas, without;
  ASSERT_TRUE(std::regex_search(recorded.out, withGas, std::regex(" exp=([0-9]+) ")));
  ASSERT_TRUE(std::regex_search(noGas, without, std::regex(" exp=([0-9]+) ")));
  EXPECT_LT(std::stoi(withGas[1]), std::stoi(without[1])) << recorded.out << "\n" << noGas;
}

TEST(ReplayTest, AReplayBringsItsSavedGameAndLeavesThePlayersStoreAsItWas) {
  const fs::path dir = freshDir("store");
  const fs::path file = dir / "upgraded.json";
  // A slot with permanent upgrades of the gun, bought before the run.
  const auto recorded = runGame("--headless --autoplay --scene Level_001 --seed 3 --data-dir '" + (dir / "a").string() +
                                "' --setting Slot_00_iTurretLevelUpg_0_0=20 --setting Slot_00_iTurretRadiusUpg_0=5"
                                " --record '" + file.string() + "'", "recu");
  ASSERT_EQ(recorded.exitCode, 0) << recorded.err;

  // The player's own progress, in the data directory the replay runs with.
  const fs::path player = dir / "player";
  const auto made = runGame("--headless --scene Level_001 --frames 2 --data-dir '" + player.string() +
                            "' --setting Slot_00_iExp=777 --setting Slot_00_iLevelUserMax=40", "mkp");
  ASSERT_EQ(made.exitCode, 0) << made.err;
  const auto before = filesOf(player);
  ASSERT_FALSE(before.empty());

  EXPECT_EQ(replayIn(file, player, "repu"), withoutWallTime(recorded.out)) << "played with the file's upgrades";
  EXPECT_EQ(filesOf(player), before) << "the player's store is neither changed nor added to";

  // Without the upgrades the same inputs play another game.
  std::string error;
  auto data = app::ReplayData::load(file.string(), error);
  ASSERT_TRUE(data) << error;
  ASSERT_NE(data->StoreValue("Slot_00_iTurretLevelUpg_0_0"), nullptr);
  std::erase_if(data->listStoreValue, [](const auto& kv) { return kv.first.find("Upg") != std::string::npos; });
  ASSERT_TRUE(data->save((dir / "plain.json").string(), error)) << error;
  EXPECT_NE(replayIn(dir / "plain.json", dir / "b", "repp"), withoutWallTime(recorded.out));
}

TEST(ReplayTest, AWheelTurnIsRecordedStoredAndDeliveredAgain) {
  testing_support::EngineFixture f;
  f.load([](engine::Scene&) {});
  engine::InputState& input = f.engine().input();
  std::vector<engine::InputEvent> recorded;
  input.setRecorder([&recorded](const engine::InputEvent& e) { recorded.push_back(e); });
  input.armRecorder(true);
  input.mouseWheel(-2.0f);
  input.armRecorder(false);
  input.setRecorder(nullptr);
  ASSERT_EQ(recorded.size(), 1u);

  app::ReplayData data;
  data.scene = "Map";
  data.frames = 5;
  data.clockStart = engine::DateTime{1'800'000'000, 0};
  data.events.push_back({3, recorded[0]});
  std::string error;
  const auto loaded = app::ReplayData::fromJson(data.toJson(), error);
  ASSERT_TRUE(loaded) << error;
  ASSERT_EQ(loaded->events.size(), 1u);

  engine::InputQueue queue;
  queue.push(loaded->events[0].event, static_cast<int>(loaded->events[0].frame));
  std::vector<float> wheel;
  for (int i = 0; i < 5; ++i) {
    f.engine().runFrame(testing_support::EngineFixture::kStep, &queue);
    wheel.push_back(engine::Input::mouseWheelDelta());
  }
  EXPECT_EQ(wheel, (std::vector<float>{0.0f, 0.0f, 0.0f, -2.0f, 0.0f}));
}

TEST(ReplayTest, BrokenOrForeignFilesAreRefusedWithStatus3AndNothingStored) {
  const fs::path dir = freshDir("bad");
  const std::string good =
      R"({"format":"brindlemoor-replay","version":2,"seed":1,"scene":"Level_001","autostart":true,"frames":60,)"
      R"("clock":{"unix":1800000000,"utc_offset":3600},"screen":{"width":1280,"height":800},"store":{"iSlotNo":0,"Slot_00_iExp":5,"Slot_00_fX":0.5,)"
      R"("Slot_00_iDailyRewardLastSec":"-1"},"events":[[5,"MouseDown",0.5,0.5,0,0,0,0],[6,"MouseUp",0.5,0.5,0,0,0,0]]})";
  std::string error;
  const auto loaded = app::ReplayData::fromJson(good, error);
  ASSERT_TRUE(loaded) << error;
  ASSERT_EQ(loaded->listStoreValue.size(), 4u);
  EXPECT_EQ(std::get<float>(*loaded->StoreValue("Slot_00_fX")), 0.5f) << "a number with a fraction stays a real";
  EXPECT_EQ(std::get<std::string>(*loaded->StoreValue("Slot_00_iDailyRewardLastSec")), "-1");
  // The first version's files still load: their slot becomes the store's keys.
  const std::string first =
      R"({"format":"brindlemoor-replay","version":1,"seed":1,"scene":"Level_001","autostart":true,"frames":60,)"
      R"("slot":{"iSlotNo":2,"iExp":7,"iLevelUserMax":3},"events":[[5,"MouseDown",0.5,0.5,0,0,0]]})";
  const auto old = app::ReplayData::fromJson(first, error);
  ASSERT_TRUE(old) << error;
  ASSERT_NE(old->StoreValue("Slot_02_iExp"), nullptr);
  EXPECT_EQ(std::get<int>(*old->StoreValue("Slot_02_iExp")), 7);
  struct Case {
    std::string text;
    std::string message;
  };
  auto edit = [](std::string s, const std::string& from, const std::string& to) {
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  const Case cases[] = {
      {"not json at all", "not a replay"},
      {R"({"format":"other-game","version":1})", "not a replay"},
      {edit(good, R"("version":2)", R"("version":3)"), "version"},
      {edit(good, R"("seed":1)", R"("seed":-4)"), "seed"},
      {edit(good, R"("unix":1800000000)", R"("unix":"today")"), "clock"},
      {edit(good, R"("height":800)", R"("height":0)"), "screen"},
      {edit(good, R"("iSlotNo":0)", R"("web.host":"x")"), "store key web.host"},
      {edit(good, R"("Slot_00_iExp":5)", R"("Slot_00_iExp":[5])"), "store value Slot_00_iExp"},
      {edit(first, R"("iSlotNo":2)", R"("iSlotNo":7)"), "slot"},
      {edit(good, R"([6,"MouseUp")", R"([4,"MouseUp")"), "event 1"},
      {edit(good, R"("MouseUp")", R"("Explode")"), "unknown kind"},
      {edit(good, R"(0.5,0.5,0,0,0,0]])", R"(1e30,0.5,0,0,0,0]])"), "position"},
      {edit(good, R"(0.5,0.5,0,0,0,0]])", R"(0.5,0.5,0,0,0]])"), "event 1"},
      {edit(good, R"("frames":60)", R"("frames":0)"), "frames"},
      {good.substr(0, good.size() - 9), "not a replay"},
  };
  for (const Case& c : cases) {
    const fs::path file = dir / "bad.json";
    write(file, c.text);
    const fs::path data = dir / "data";
    const auto run = runGame("--headless --replay '" + file.string() + "' --data-dir '" + data.string() + "'", "bad");
    EXPECT_EQ(run.exitCode, 3) << c.text;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.text << " -> " << run.err;
    EXPECT_FALSE(fs::exists(data)) << "nothing opened or stored for " << c.text;
  }
}

}  // namespace
