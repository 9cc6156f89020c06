// The next-wave preview: rows in enemy-type order, counts and total health, pages, and nothing for
// an empty wave.

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiRect.h"
#include "platform/render/UiText.h"
#include "support/EngineFixture.h"
#include "waves/MenuNextWave.h"

namespace {

using ET = EnemyInfo::EnemyTypes;

// Wires a menu to one panel with four rows by hand, because the menu takes its panel, animation
// and rows from public fields. The constructor ends with one frame, so a test finds the menu
// already started.
struct PreviewScene {
  testing_support::EngineFixture f;
  MenuNextWave* menu = nullptr;
  PreviewScene() {
    f.load([this](engine::Scene& s) {
      menu = s.createObject("MenuNextWave")->addComponent<MenuNextWave>();
      engine::GameObject* panel = s.createObject("Panel");
      panel->addComponent<engine::UiRect>();
      menu->menuAnim = panel->addComponent<MenuAnim>();
      menu->goMenuNextWave = panel;
      for (int r = 0; r < 4; ++r) {
        NextWaveItem item;
        item.goBase = s.createObject("Row", panel);
        item.imgEnemy = s.createObject("Img", item.goBase)->addComponent<engine::UiImage>();
        item.txCount = s.createObject("Count", item.goBase)->addComponent<engine::UiText>();
        item.txHp = s.createObject("Hp", item.goBase)->addComponent<engine::UiText>();
        menu->listNextWaveItem.push_back(item);
      }
    });
    // The list is indexed by enemy type, so it needs a slot for each type even when no sprite is
    // drawn.
    menu->listSpriteEnemy.assign(EnemyInfo::iEnemyTypeCount, nullptr);
    f.step(1);
  }
  // Lays the given entries over a full list in which position equals enemy type, so the order of
  // the argument is lost. Types not named keep count 0, which is how a wave says it lacks them. A
  // type named twice keeps its last entry.
  static std::vector<NextWaveInfo> wave(std::vector<NextWaveInfo> present) {
    std::vector<NextWaveInfo> list;
    for (int t = 0; t < EnemyInfo::iEnemyTypeCount; ++t) list.push_back(NextWaveInfo{static_cast<ET>(t), 0, 0});
    for (const NextWaveInfo& p : present) list[static_cast<std::size_t>(p.enemyType)] = p;
    return list;
  }
  bool rowShown(int r) const { return menu->listNextWaveItem[static_cast<std::size_t>(r)].goBase->activeSelf(); }
};

TEST(MenuNextWaveTest, OnePageListsTypesInTypeOrderWithCountsAndHealth) {
  PreviewScene p;
  // TankA is handed in first but must land in the second row, because Gunner has the lower enum
  // value.
  p.menu->ShowMenu(PreviewScene::wave({{ET::TankA, 2, 300}, {ET::Gunner, 6, 120}}));
  const auto& rows = p.menu->listNextWaveItem;
  EXPECT_EQ(rows[0].txCount->text(), "Count : 6");
  EXPECT_EQ(rows[0].txHp->text(), "T.HP:120");
  EXPECT_EQ(rows[1].txCount->text(), "Count : 2");
  EXPECT_EQ(rows[1].txHp->text(), "T.HP:300");
  EXPECT_TRUE(p.rowShown(0));
  EXPECT_TRUE(p.rowShown(1));
  EXPECT_FALSE(p.rowShown(2));
  EXPECT_FALSE(p.rowShown(3));
  EXPECT_TRUE(p.menu->goMenuNextWave->activeSelf());
  // In (2 s), stay (1.8 s), out (1 s): then the panel is gone.
  p.f.stepSeconds(5.2f);
  // The three phases add up to 4.8 s, which leaves 0.4 s to spare in the 5.2 s stepped.
  EXPECT_FALSE(p.menu->goMenuNextWave->activeSelf());
}

TEST(MenuNextWaveTest, TypesTheWaveLacksNeverMakeAPageOfEmptyRows) {
  struct Case {
    const char* sName;
    std::vector<NextWaveInfo> present;
    // A page holds four rows, so the count of types is divided by 4 and rounded up: 4 give 1,
    // while 5 and 8 both give 2.
    int iPages;
  };
  const Case cases[] = {
      // Four rows filled, zero entries left behind: the first page is the only one.
      {"four types", {{ET::Gunner, 1, 10}, {ET::Scout, 1, 10}, {ET::Suv, 1, 10}, {ET::TankA, 1, 10}}, 1},
      {"five types",
       {{ET::Gunner, 1, 10}, {ET::Scout, 1, 10}, {ET::Suv, 1, 10}, {ET::TankA, 1, 10}, {ET::RobotA, 1, 10}},
       2},
      {"eight types",
       {{ET::Gunner, 1, 10}, {ET::Scout, 1, 10}, {ET::Suv, 1, 10}, {ET::TankA, 1, 10}, {ET::TankB, 1, 10},
        {ET::TankC, 1, 10}, {ET::TankD, 1, 10}, {ET::RobotA, 1, 10}},
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sName);
    PreviewScene p;
    p.menu->ShowMenu(PreviewScene::wave(c.present));
    for (int iPage = 1; iPage <= c.iPages; ++iPage) {
      EXPECT_TRUE(p.menu->goMenuNextWave->activeSelf()) << "page " << iPage;
      EXPECT_TRUE(p.rowShown(0)) << "page " << iPage << " opens with a filled row";
      // A page lasts 4.8 s, so each step of 4.9 s gains 0.1 s on the pages. The checks for page 2
      // run 0.1 s into its slide-in, and after two pages the panel has been due to close for 0.2
      // s.
      p.f.stepSeconds(4.9f);  // in, stay, out: the next page (if any) is sliding in
    }
    EXPECT_FALSE(p.menu->goMenuNextWave->activeSelf()) << "no page of empty rows follows";
  }
}

TEST(MenuNextWaveTest, ThePanelStaysAwayUntilAWaveIsAnnounced) {
  // The level scene hands the panel over after the component was added, as the builder here does.
  PreviewScene p;
  // The scene itself leaves the panel switched on, so only the menu's own start-up can have hidden
  // it.
  EXPECT_FALSE(p.menu->goMenuNextWave->activeSelf());
  for (int r = 0; r < 4; ++r) EXPECT_FALSE(p.rowShown(r)) << "row " << r << " holds no count yet";
}

TEST(MenuNextWaveTest, AnEmptyListShowsNothing) {
  PreviewScene p;
  // This list has no entries at all, unlike wave({}), which would hold one zero entry per type.
  p.menu->ShowMenu({});
  EXPECT_FALSE(p.menu->goMenuNextWave->activeSelf());
  EXPECT_FALSE(p.menu->menuAnim->bAnimating);
}

}  // namespace
