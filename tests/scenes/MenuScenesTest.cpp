// The menus as the player meets them, built from the real scenes and the real map file: the main
// menu's slots, the world map's faces, pulses and unlock notices, the level start panel, and the
// ways from one scene to the next.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/TurUpgMngr.h"
#include "level/MenuAnim.h"
#include "menus/BtnLevel.h"
#include "menus/MainMenuMngr.h"
#include "menus/MapButton.h"
#include "menus/MapMngr.h"
#include "menus/MenuLevel.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Assets.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UiButton.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiText.h"
#include "platform/services/Services.h"
#include "platform/services/SettingsStore.h"
#include "progression/US.h"
#include "scenes/GameScenes.h"
#include "support/EngineFixture.h"
#include "waves/LevelInfoHelper.h"

namespace {

using testing_support::EngineFixture;
using MS = MapMngr::MapStates;

// Shared ground for the tests of menu scenes: an engine with the game's scenes registered, and
// helpers that find objects, press buttons and read what is on show. The time the slides need is
// built into Press and Back, so a test can check a page straight after either call.
struct MenuFixture {
  EngineFixture f;
  MenuFixture() {
    engine::Assets::setRoot(std::string(BM_BINARY_DIR) + "/assets");
    scenes::registerGameScenes(f.engine().scenes());
    // This flag is static and outlives a test, so it is set afresh here. While it is true the map
    // opens on the daily reward; tests that want the plain map set it to false after building the
    // fixture and before loading the scene.
    MapMngr::bFirstInit = true;
  }
  engine::SettingsStore& store() { return engine::Services::settings(); }
  // Loads a scene at once and runs two frames. A failed ASSERT in this helper returns from the
  // helper only: the failure is recorded, yet the calling test goes on.
  void Load(const std::string& name) {
    f.engine().scenes().loadSceneNow(name);
    ASSERT_TRUE(f.engine().scenes().buildError().empty()) << f.engine().scenes().buildError();
    f.step(2);
  }
  // An object by name, or "Parent/Child".
  engine::GameObject* Find(const std::string& name) {
    // Splits at the first slash: "BtnSlot2/txSlotContent" looks for BtnSlot2 in the scene, then
    // for txSlotContent among its children. Button names can then share child names without a
    // mix-up. A missing parent gives null, as a missing object does.
    const auto slash = name.find('/');
    if (slash == std::string::npos) return f.scene().find(name);
    engine::GameObject* parent = f.scene().find(name.substr(0, slash));
    return parent ? parent->findChild(name.substr(slash + 1)) : nullptr;
  }
  // Presses a button of the scene (it must take the press) and lets the slides run.
  void Press(const std::string& name) {
    // The object must exist and carry a UiButton. A click that is refused fails the test, so a
    // press also checks that the button could be used at that moment.
    engine::GameObject* go = Find(name);
    ASSERT_NE(go, nullptr) << name;
    ASSERT_TRUE(go->getComponent<engine::UiButton>()->click()) << name;
    f.stepSeconds(0.6f);
  }
  // The back key in one frame, then the slides run.
  void Back() {
    // The key is sent from readInput, where a frame takes its input. The hooks go to this single
    // runFrame call, so the frames that follow do not repeat the key.
    struct Hooks final : engine::FrameHooks {
      engine::Engine& e;
      explicit Hooks(engine::Engine& engine) : e(engine) {}
      void readInput() override { e.input().back(); }
    } hooks(f.engine());
    f.engine().runFrame(EngineFixture::kStep, &hooks);
    f.stepSeconds(0.6f);
  }
  // For a missing object the answer is a text such as "(no BtnSlot2/txSlotContent)", so a
  // comparison fails with the name in its message instead of stopping on a null pointer.
  std::string Text(const std::string& name) {
    engine::GameObject* go = Find(name);
    return go ? go->getComponent<engine::UiText>()->text() : "(no " + name + ")";
  }
  // The tests compare this pointer with the one Assets::sprite gives for a name, so they rely on
  // one sprite object per name. The object has to exist.
  const engine::Sprite* Face(const std::string& name) {
    return Find(name)->getComponent<engine::SpriteRenderer>()->sprite();
  }
};

TEST(MenuScenesTest, SlotCaptionsNameTheLevelReached) {
  struct Case {
    int iSlotLevel;
    const char* sCaption;
  };
  // Stored levels count from 0 and captions from 1, so 9 reads "<Level 10>". The ends matter most:
  // -1 stands for an unused slot, and 100, one past the last level, still reads "<Level 100>".
  for (const Case c : {Case{-1, "<Emty>"}, Case{0, "<Level 1>"}, Case{9, "<Level 10>"}, Case{99, "<Level 100>"},
                       Case{100, "<Level 100>"}}) {
    EXPECT_EQ(MainMenuMngr::SlotCaption(c.iSlotLevel), c.sCaption);
  }
}

TEST(MenuScenesTest, AFreshInstallChoosesSlotTwoAndPlaysVeteranFromTheFirstLevel) {
  MenuFixture m;
  m.Load("MainMenu");
  m.Press("BtnWelcomePlay");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(m.Text("BtnSlot" + std::to_string(i) + "/txSlotContent"), "<Emty>");
  m.Press("BtnSlot2");
  // The press asks for the scene change; these frames let it take place before the scene's name is
  // checked.
  m.f.step(2);
  ASSERT_EQ(m.f.scene().name(), "Map");
  EXPECT_EQ(US::ins->iSlotNo, 2);
  EXPECT_EQ(US::ins->levelDifficulty, US::LevelDifficulties::Veteran);
  // The default of -1 differs from both expected values here and in the next check, so a key that
  // was not written cannot pass as a stored slot or level.
  EXPECT_EQ(m.store().getInt("iSlotNo", -1), 2);
  EXPECT_EQ(m.store().getInt("Slot_02_listSlotLevels_2", -1), 0);
  EXPECT_EQ(MapMngr::ins->mapState, MS::DailyReward) << "the first map visit opens the daily reward";

  // Back to the main menu and in again: the daily reward opens again; the slot shows its level.
  m.Press("BtnDailyRewardClose");
  m.Press("BtnMapMainScreen");
  m.f.step(2);
  ASSERT_EQ(m.f.scene().name(), "MainMenu");
  m.Press("BtnWelcomePlay");
  EXPECT_EQ(m.Text("BtnSlot2/txSlotContent"), "<Level 1>");
  m.Press("BtnSlot2");
  m.f.step(2);
  ASSERT_EQ(m.f.scene().name(), "Map");
  EXPECT_EQ(MapMngr::ins->mapState, MS::DailyReward);
  m.Press("BtnDailyRewardClose");
  // Loading the scene directly skips the main menu and its slot choice, which is what a return
  // from a level looks like to the map.
  m.Load("Map");
  EXPECT_EQ(MapMngr::ins->mapState, MS::Map) << "a visit from a level goes straight to the map";
}

TEST(MenuScenesTest, TheSoundButtonSwitchesSoundOffAndOnAndShowsItsFace) {
  MenuFixture m;
  m.Load("MainMenu");
  const auto face = [&] { return m.Find("BtnSound")->getComponent<engine::UiImage>()->sprite(); };
  EXPECT_EQ(face(), engine::Assets::sprite("ui/btn_sound_on"));
  m.Press("BtnSound");
  EXPECT_EQ(face(), engine::Assets::sprite("ui/btn_sound_off"));
  // One button drives two settings. The default of -1 makes sure that the 0 was really stored for
  // both.
  EXPECT_EQ(m.store().getInt("bMusic", -1), 0);
  EXPECT_EQ(m.store().getInt("bSoundEffect", -1), 0);
  m.Press("BtnSound");
  EXPECT_EQ(face(), engine::Assets::sprite("ui/btn_sound_on"));
  EXPECT_EQ(m.store().getInt("bMusic", -1), 1);
  // The scene is loaded again so that the captions are built from the store as the sound presses
  // left it.
  m.Load("MainMenu");
  m.Press("BtnWelcomePlay");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(m.Text("BtnSlot" + std::to_string(i) + "/txSlotContent"), "<Emty>") << "switching sound chooses no slot";
}

TEST(MenuScenesTest, TheBackKeyClosesAPanelThenLeavesTheMapAndReturnsFromTheSlots) {
  MenuFixture m;
  m.Load("MainMenu");
  m.Press("BtnWelcomePlay");
  m.Back();
  EXPECT_FALSE(m.Find("PageSlot")->activeSelf());
  EXPECT_TRUE(m.Find("PageWelcome")->activeSelf());
  m.Press("BtnWelcomePlay");
  m.Press("BtnSlot0");
  m.f.step(2);
  ASSERT_EQ(m.f.scene().name(), "Map");
  ASSERT_EQ(MapMngr::ins->mapState, MS::DailyReward);
  m.Back();
  EXPECT_EQ(MapMngr::ins->mapState, MS::Map);
  // With no panel open any more, the same key now leaves the map. The scene change needs the extra
  // frames below.
  m.Back();
  m.f.step(2);
  EXPECT_EQ(m.f.scene().name(), "MainMenu");
}

TEST(MenuScenesTest, TheLevelPagesBackButtonReturnsToTheSlots) {
  MenuFixture m;
  m.Load("MainMenu");
  m.Press("BtnWelcomePlay");
  // The test swaps the pages itself by starting both slides, without going through a button. The
  // wait then lets them finish, so that the back button can take its press.
  MainMenuMngr::ins->menuAnimSlot->StartAnim(MenuAnim::MenuAnimTypes::CenterToLeft, nullptr);
  MainMenuMngr::ins->menuAnimLevel->StartAnim(MenuAnim::MenuAnimTypes::RightToCenter, nullptr);
  m.f.stepSeconds(0.6f);
  EXPECT_EQ(MenuLevel::ins->txStage->text(), "Stage 1");
  m.Press("BtnLevelBack");
  EXPECT_FALSE(m.Find("PageLevel")->activeSelf());
  EXPECT_TRUE(m.Find("PageSlot")->activeSelf());
}

TEST(MenuScenesTest, TheMapShowsStarsLocksAndPulsesInTheSlotsDifficulty) {
  MenuFixture m;
  // The index counts from 0 while button names count from 1: a frontier of 3 is MapLevel004, and
  // the stars stored under l_1 belong to MapLevel002.
  m.store().setInt("Slot_00_iLevelUserMax", 3);
  // Level 1 gets different stars in two difficulties. Only the Casual count of 2 may reach the
  // button's face; a face with three stars would mean the wrong difficulty was read.
  m.store().setInt("Slot_00_l_1_Casual_iStarCount", 2);
  m.store().setInt("Slot_00_l_1_Hell_iStarCount", 3);
  // Marks each turret's unlock notice as already shown, otherwise the map would open on a notice
  // instead of in its plain state.
  for (int t = 0; t < TurUpgMngr::iTurretCount; ++t) m.store().setInt("Slot_00_iTurUnlockInfoShown_" + std::to_string(t), 1);
  MapMngr::bFirstInit = false;
  m.Load("Map");
  EXPECT_EQ(m.Face("MapLevel002"), engine::Assets::sprite("map/lvl_star2"));
  EXPECT_EQ(m.Face("MapLevel001"), engine::Assets::sprite("map/lvl_star0"));
  EXPECT_EQ(m.Face("MapLevel004"), engine::Assets::sprite("map/lvl_next"));
  EXPECT_FALSE(m.Find("MapLevel005")->activeSelf()) << "beyond the frontier";
  EXPECT_TRUE(m.Find("MapLevel005Locked")->activeSelf());
  EXPECT_FALSE(m.Find("MapLevel004Locked")->activeSelf());

  // Both peaks start at the resting scale of 1.0, so they record growth only. The pulse is sampled
  // over 60 frames because a single frame could catch it anywhere between rest and peak.
  float fNextMax = 1.0f;
  float fChestMax = 1.0f;
  for (int i = 0; i < 60; ++i) {
    m.f.step();
    fNextMax = std::max(fNextMax, m.Find("MapLevel004")->transform().localScale().x);
    fChestMax = std::max(fChestMax, m.Find("MapTreasure005")->transform().localScale().x);
    EXPECT_FLOAT_EQ(m.Find("MapLevel002")->transform().localScale().x, 1.0f);
  }
  EXPECT_NEAR(fNextMax, 1.1f, 1e-4f) << "the next level pulses up to 1.1";
  EXPECT_TRUE(m.Find("MapTreasure005")->activeSelf()) << "a chest not reached yet is shown";
  EXPECT_FLOAT_EQ(fChestMax, 1.0f) << "but does not pulse";
}

TEST(MenuScenesTest, AfterTheLastLevelItsButtonShowsItsStarsAndStillPulses) {
  MenuFixture m;
  // 99 is the last index, MapLevel100, so no further level can take over as the next one. With a
  // star stored it must show that star and keep the pulse of the frontier.
  m.store().setInt("Slot_00_iLevelUserMax", 99);
  m.store().setInt("Slot_00_l_99_Casual_iStarCount", 1);
  MapMngr::bFirstInit = false;
  // The unlock notices are not marked as shown in this test, so they are closed one after another
  // before the button is looked at.
  m.Load("Map");
  while (MapMngr::ins->mapState == MS::TowerUnlock) m.Press("BtnTowerUnlockClose");
  EXPECT_EQ(m.Face("MapLevel100"), engine::Assets::sprite("map/lvl_star1"));
  m.f.stepSeconds(0.3f);
  EXPECT_GT(m.Find("MapLevel100")->transform().localScale().x, 1.0f);
}

TEST(MenuScenesTest, EachNewTurretIsAnnouncedOnceOnReturnToTheMap) {
  MenuFixture m;
  MapMngr::bFirstInit = false;
  m.store().setInt("Slot_00_iLevelUserMax", 12);
  m.Load("Map");
  // Works out the expected notices from the unlock levels themselves, so a change of those levels
  // does not break the test. Types with an unlock level of 0 or less, or above 12, are not
  // expected.
  std::vector<int> listDue;
  for (int t = 0; t < TurUpgMngr::iTurretCount; ++t) {
    const int u = TurUpgMngr::ins->GetTurretUnlockLevel(t);
    if (u > 0 && u <= 12) listDue.push_back(t);
  }
  ASSERT_GE(listDue.size(), 2u) << "the test needs two turret types unlocked by level 12";
  // Notices come in the order of the turret types, and closing one opens the next. The shown mark
  // is checked while the notice is still open, so it must be stored when the notice appears, not
  // when it is closed.
  for (int t : listDue) {
    ASSERT_EQ(MapMngr::ins->mapState, MS::TowerUnlock);
    EXPECT_EQ(MapMngr::ins->imgTowerUnlock->sprite(), MapMngr::ins->listSpriteTowerUnlock[static_cast<std::size_t>(t)]);
    EXPECT_EQ(MapMngr::ins->txTowerUnlockName->text(), TurUpgMngr::TurretTypeName(t));
    EXPECT_EQ(m.store().getInt("Slot_00_iTurUnlockInfoShown_" + std::to_string(t), 0), 1);
    m.Press("BtnTowerUnlockClose");
  }
  EXPECT_EQ(MapMngr::ins->mapState, MS::Map);
  m.Load("Map");
  EXPECT_EQ(MapMngr::ins->mapState, MS::Map) << "never shown twice in a slot";
}

TEST(MenuScenesTest, TheLevelStartPanelShowsTheStageOfTheLevelAndLocksStagesBeyondTheFrontier) {
  MenuFixture m;
  MapMngr::bFirstInit = false;
  m.store().setInt("Slot_00_iLevelUserMax", 14);
  // Opens the levels with index 0 to 15 as far as their own lock keys go; index 0 needs no key
  // here. The locks checked below therefore start at 16.
  for (int L = 1; L <= 15; ++L) m.store().setInt("Slot_00_l_" + std::to_string(L) + "_bLocked", 0);
  m.store().setInt("Slot_00_l_12_Casual_iStarCount", 3);
  for (int t = 0; t < TurUpgMngr::iTurretCount; ++t) m.store().setInt("Slot_00_iTurUnlockInfoShown_" + std::to_string(t), 1);
  m.Load("Map");
  // Index 14 is "Level 15" and lies in the second group of ten: 14 / 10 = 1, which is Stage 2.
  MapMngr::ins->ShowLevelStart(14);
  m.f.stepSeconds(0.6f);
  MenuLevel* menu = MenuLevel::ins;
  EXPECT_EQ(m.Text("txLevelStartInfo"), "Level 15");
  EXPECT_EQ(menu->txStage->text(), "Stage 2");
  for (int i = 0; i < 10; ++i) {
    // Button i of Stage 2 stands for index 10 + i. Locks show for i = 6 to 9, and the three stars
    // only for i = 2, the level 12 stored above.
    BtnLevel* b = menu->listButtons[static_cast<std::size_t>(i)];
    EXPECT_EQ(b->iLevel, 10 + i);
    EXPECT_EQ(b->imgLock->gameObject()->activeSelf(), 10 + i > 15) << i;
    EXPECT_EQ(b->imgStar3->gameObject()->activeSelf(), 10 + i == 12) << i;
  }
  EXPECT_TRUE(menu->goBtnStageNext->activeSelf());
  EXPECT_FALSE(menu->txLevelClear->gameObject()->activeSelf());

  // Stage 3 starts at index 20, beyond the frontier of 14. Its buttons give way to a text that
  // names the last level of Stage 2, number 20.
  m.Press("BtnStageNext");
  EXPECT_EQ(menu->txStage->text(), "Stage 3");
  EXPECT_TRUE(menu->txLevelClear->gameObject()->activeSelf());
  EXPECT_EQ(menu->txLevelClear->text(), "Please clear Level 20 first");
  for (BtnLevel* b : menu->listButtons) EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_FALSE(menu->goBtnStageNext->activeSelf());
  EXPECT_TRUE(menu->goBtnStagePrev->activeSelf());

  // The difficulty changes the stars shown, and is saved.
  m.Press("BtnStagePrev");
  // The three stars of index 12 were stored for Casual only, so button 2 must lose them under
  // Hell.
  m.Press("BtnHell");
  EXPECT_FALSE(menu->listButtons[2]->imgStar3->gameObject()->activeSelf());
  EXPECT_TRUE(menu->imgHellSelected->gameObject()->activeSelf());
  EXPECT_FALSE(menu->imgCasualSelected->gameObject()->activeSelf());
  EXPECT_EQ(m.store().getInt("Slot_00_levelDifficulty", -1), 3);

  // Choosing another level of the stage, then play: its scene loads.
  m.Press("BtnStageLevel2");
  EXPECT_EQ(m.Text("txLevelStartInfo"), "Level 13");
  m.Press("BtnLevelStartPlay");
  m.f.step(2);
  EXPECT_EQ(m.f.scene().name(), "Level_013");
  EXPECT_EQ(m.store().getInt("Slot_00_iLevel", -1), 12);
}

TEST(MenuScenesTest, TheLastStageHasNoNextButtonAndTheWaveCountFollowsTheLevel) {
  MenuFixture m;
  MapMngr::bFirstInit = false;
  m.store().setInt("Slot_00_iLevelUserMax", 99);
  for (int t = 0; t < TurUpgMngr::iTurretCount; ++t) m.store().setInt("Slot_00_iTurUnlockInfoShown_" + std::to_string(t), 1);
  m.Load("Map");
  int iLevel25 = -1;
  // Searches for the first level with 25 waves rather than fixing its number; the loop ends as
  // soon as one is found.
  for (int L = 0; L < 100 && iLevel25 < 0; ++L) {
    if (LevelInfoHelper::GetLevelWaveCount(L) == 25) iLevel25 = L;
  }
  ASSERT_GE(iLevel25, 0);
  struct Case {
    int iLevel;
    const char* sText;
    bool bPrev, bNext;
  };
  // Level 0 opens at 15 waves and level 1 at 20, both without a previous button, while a level of
  // 25 can be stepped both ways.
  for (const Case c : {Case{0, "Wave Count : 15", false, true}, Case{1, "Wave Count : 20", false, true},
                       Case{iLevel25, "Wave Count : 25", true, true}}) {
    MapMngr::ins->ShowLevelStart(c.iLevel);
    m.f.stepSeconds(0.6f);
    MenuLevel* menu = MenuLevel::ins;
    EXPECT_EQ(menu->txWaveCount->text(), c.sText);
    EXPECT_EQ(menu->goBtnWavePrev->activeSelf(), c.bPrev) << c.iLevel;
    EXPECT_EQ(menu->goBtnWaveNext->activeSelf(), c.bNext) << c.iLevel;
    m.Press("BtnLevelStartClose");
  }
  // Set after the map has loaded and before the panel opens, since the panel takes its wave text
  // from the game type. Index 99 gives 99 / 10 + 1 = Stage 10, the last one.
  US::ins->gameType = US::GameTypes::Endless;
  MapMngr::ins->ShowLevelStart(99);
  m.f.stepSeconds(0.6f);
  EXPECT_EQ(MenuLevel::ins->txWaveCount->text(), "Endless Wave");
  EXPECT_TRUE(MenuLevel::ins->goBtnWavePrev->activeSelf());
  EXPECT_FALSE(MenuLevel::ins->goBtnWaveNext->activeSelf());
  EXPECT_EQ(MenuLevel::ins->txStage->text(), "Stage 10");
  EXPECT_FALSE(MenuLevel::ins->goBtnStageNext->activeSelf());
}

}  // namespace
