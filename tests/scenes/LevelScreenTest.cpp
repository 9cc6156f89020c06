// The level screen over the battlefield, measured from the real scene: the parcels that its
// counters, play buttons, weapon bar and next-wave panel cover are all marked on the map the level
// generator keeps way ends off, on every screen shape; and in every menu state with a dimming, the
// dimming lies over the whole screen and everything beneath the menu, and under the menu itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battlefield/LevelFile.h"
#include "level/GameEnd.h"
#include "level/Level.h"
#include "level/MenuAnim.h"
#include "platform/core/GameObject.h"
#include "platform/render/Assets.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/core/Transform.h"
#include "platform/render/UiLayout.h"
#include "platform/render/UiRect.h"
#include "scenes/GameScenes.h"
#include "support/EngineFixture.h"
#include "support/ScreenCover.h"
#include "waves/MenuNextWave.h"

namespace {

using testing_support::EngineFixture;
using LS = Level::LevelStates;

struct LevelScreen {
  EngineFixture f;
  explicit LevelScreen(const std::string& sScene, int iWidth = 2048, int iHeight = 1280) {
    engine::Assets::setRoot(std::string(BM_BINARY_DIR) + "/assets");
    scenes::registerGameScenes(f.engine().scenes());
    f.engine().input().setScreenSize(iWidth, iHeight);
    f.engine().scenes().loadSceneNow(sScene);
    f.step(2);
  }
  // The next-wave panel where it rests while it is read.
  void ShowWavePanelAtRest() {
    MenuNextWave::ins->goMenuNextWave->setActive(true);
    MenuNextWave::ins->menuAnim->SetCenterPos();
  }
  std::vector<engine::UiNode> Nodes() const {
    std::vector<engine::UiNode> listNode;
    engine::UiLayout::build(engine::currentScreenSize(), listNode);
    return listNode;
  }
};

// The nearest ancestor (or the object itself) with one of the names, else "".
std::string GroupOf(const engine::GameObject* go, const std::vector<std::string>& listName) {
  for (; go; go = go->parent()) {
    if (std::find(listName.begin(), listName.end(), go->name()) != listName.end()) return go->name();
  }
  return "";
}

bool Under(const engine::GameObject* go, const std::string& sName) { return GroupOf(go, {sName}) == sName; }

// Parcels a world rectangle lies over, for a grid of iCols × iRows centred on the world origin.
// A sliver of under a 64th of a parcel does not count.
std::vector<std::pair<int, int>> CellsUnder(engine::Vec2 lo, engine::Vec2 hi, int iCols, int iRows) {
  constexpr float kSliver = 1.0f / 64.0f;
  const int x0 = std::max(0, static_cast<int>(std::floor(lo.x + iCols * 0.5f + kSliver)));
  const int x1 = std::min(iCols - 1, static_cast<int>(std::ceil(hi.x + iCols * 0.5f - kSliver)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(lo.y + iRows * 0.5f + kSliver)));
  const int y1 = std::min(iRows - 1, static_cast<int>(std::ceil(hi.y + iRows * 0.5f - kSliver)) - 1);
  std::vector<std::pair<int, int>> listCell;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) listCell.emplace_back(x, y);
  }
  return listCell;
}

// The same for a rectangle of screen pixels, through the main camera.
std::vector<std::pair<int, int>> CellsUnder(const engine::Rect& r, int iCols, int iRows) {
  const engine::Camera* cam = engine::Camera::main();
  const engine::Vec3 lo = cam->screenToWorld({r.x, r.y});
  const engine::Vec3 hi = cam->screenToWorld({r.x + r.width, r.y + r.height});
  return CellsUnder(lo.xy(), hi.xy(), iCols, iRows);
}

// The world rectangle a sprite is drawn over (its rotation left aside).
std::pair<engine::Vec2, engine::Vec2> WorldRect(const engine::SpriteRenderer& sr) {
  const engine::Vec2 size = engine::mulComponents(sr.sprite()->worldSize(), sr.transform().lossyScale());
  const engine::Vec2 lo = sr.transform().position().xy() - engine::mulComponents(size, sr.sprite()->pivot());
  return {lo, lo + size};
}

// The grid sizes the committed levels use.
std::set<std::pair<int, int>> GridSizes() {
  std::set<std::pair<int, int>> sizes;
  for (int n = 1; n <= LevelFile::iLevelCount; ++n) {
    const LevelFile::Result r = LevelFile::Load(std::string(BM_SOURCE_DIR) + "/assets/levels/" + LevelFile::FileName(n));
    if (r.bOk) sizes.emplace(r.level.iColCount, r.level.iRowCount);
  }
  return sizes;
}

TEST(LevelScreenTest, EveryParcelTheScreenCoversInPlayIsOnTheGeneratorsMap) {
  const std::set<std::pair<int, int>> sizes = GridSizes();
  ASSERT_FALSE(sizes.empty());
  const std::vector<std::string> listGroup = {"Hud", "MenuGame", "MenuBottom", "NextWavePanel"};
  // The reference shape, a wide phone, a tall tablet: the canvas's edges follow the screen's.
  const std::pair<int, int> screens[] = {{2048, 1280}, {800, 480}, {2400, 1080}, {1024, 768}};
  for (const auto& [iWidth, iHeight] : screens) {
    LevelScreen ls("Level_001", iWidth, iHeight);
    ASSERT_EQ(Level::ins->levelState, LS::Game);
    ls.ShowWavePanelAtRest();
    const std::vector<engine::UiNode> listNode = ls.Nodes();
    for (const auto& [iCols, iRows] : sizes) {
      SCOPED_TRACE(std::to_string(iWidth) + "x" + std::to_string(iHeight) + " screen, grid " + std::to_string(iCols) +
                   "x" + std::to_string(iRows));
      const std::vector<std::string> listCover = testing_support::LoadScreenCover(iCols, iRows);
      ASSERT_FALSE(listCover.empty()) << testing_support::ScreenCoverPath() << " has no map for this grid";
      std::vector<std::string> listMeasured(static_cast<std::size_t>(iRows),
                                            std::string(static_cast<std::size_t>(iCols), '.'));
      std::set<std::string> groupsSeen;
      auto mark = [&](const std::string& sGroup, const std::vector<std::pair<int, int>>& listCell) {
        for (const auto& [x, y] : listCell) {
          groupsSeen.insert(sGroup);
          listMeasured[static_cast<std::size_t>(iRows - 1 - y)][static_cast<std::size_t>(x)] = sGroup[0];
        }
      };
      for (const engine::UiNode& node : listNode) {
        // What is drawn: pictures (labels lie on theirs; the countdown's wide box is mostly air).
        if (!node.rect->image()) continue;
        const std::string sGroup = GroupOf(node.rect->gameObject(), listGroup);
        if (!sGroup.empty()) mark(sGroup, CellsUnder(node.screenRect, iCols, iRows));
      }
      // Pieces of the screen drawn in the world (the weapon bar's buttons, for one).
      for (const std::string& sGroup : listGroup) {
        const engine::GameObject* go = ls.f.scene().find(sGroup);
        if (!go) continue;
        std::vector<engine::SpriteRenderer*> listSr;
        go->getComponentsInChildren(listSr);
        for (const engine::SpriteRenderer* sr : listSr) {
          if (!sr->gameObject()->activeInHierarchy() || !sr->visible() || !sr->sprite()) continue;
          const auto [lo, hi] = WorldRect(*sr);
          mark(sGroup, CellsUnder(lo, hi, iCols, iRows));
        }
      }
      // On the reference screen the counters, the play buttons and the panel lie over the field.
      if (iWidth == 2048) {
        for (const char* sGroup : {"Hud", "MenuGame", "NextWavePanel"}) EXPECT_TRUE(groupsSeen.count(sGroup)) << sGroup;
      }
      std::string sMap;
      bool bAllMarked = true;
      for (int y = iRows - 1; y >= 0; --y) {
        for (int x = 0; x < iCols; ++x) {
          const char ch = listMeasured[static_cast<std::size_t>(iRows - 1 - y)][static_cast<std::size_t>(x)];
          if (ch != '.' && !testing_support::IsCovered(listCover, x, y)) bAllMarked = false;
        }
        sMap += "\n  " + listMeasured[static_cast<std::size_t>(iRows - 1 - y)];
      }
      EXPECT_TRUE(bAllMarked) << "the screen covers parcels the map leaves open (regenerate the levels after "
                                 "marking them); measured, top row first:"
                              << sMap;
    }
  }
}

TEST(LevelScreenTest, EveryDimmedMenuLiesOverTheWholeScreenAndEverythingBeneathIt) {
  struct Case {
    LS state;
    const char* sMenu;  // the menu's own object, drawn over the dimming
  };
  const Case cases[] = {{LS::PauseMenu, "MenuPaused"}, {LS::GameFailed, "MenuFailed"}, {LS::GameEnd, "GameEnd"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sMenu);
    LevelScreen ls("Level_002", 800, 480);
    Level::ins->ChangeLevelState(LS::Game);
    ls.ShowWavePanelAtRest();
    Level::ins->ChangeLevelState(c.state);
    ls.f.step(40);  // menus and scoring rows slide into place
    const std::vector<engine::UiNode> listNode = ls.Nodes();
    const auto itDim = std::find_if(listNode.begin(), listNode.end(),
                                    [](const engine::UiNode& n) { return n.rect->gameObject()->name() == "MenuBg"; });
    ASSERT_NE(itDim, listNode.end()) << "the dimming is shown";
    EXPECT_LE(itDim->screenRect.x, 0.0f);
    EXPECT_LE(itDim->screenRect.y, 0.0f);
    EXPECT_GE(itDim->screenRect.x + itDim->screenRect.width, 800.0f);
    EXPECT_GE(itDim->screenRect.y + itDim->screenRect.height, 480.0f);
    const std::ptrdiff_t iDim = itDim - listNode.begin();
    // The level's layers beneath a menu: the counters, the play controls, the weapon bar and the
    // next-wave panel (the world is drawn before any of them).
    const std::vector<std::string> listBeneath = {"Hud", "MenuGame", "MenuBottom", "MenuNextWave"};
    int iPanelNodes = 0;
    int iMenuNodes = 0;
    for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(listNode.size()); ++i) {
      const engine::GameObject* go = listNode[static_cast<std::size_t>(i)].rect->gameObject();
      if (Under(go, c.sMenu)) {
        ++iMenuNodes;
        EXPECT_GT(i, iDim) << go->name() << " of the menu is drawn under the dimming";
      } else if (!GroupOf(go, listBeneath).empty()) {
        EXPECT_LT(i, iDim) << go->name() << " is drawn over the dimming";
      }
      if (Under(go, "NextWavePanel")) ++iPanelNodes;
    }
    EXPECT_GT(iPanelNodes, 0) << "the next-wave panel is on screen beneath the menu";
    EXPECT_GT(iMenuNodes, 0);
  }
}

TEST(LevelScreenTest, TheVictoryTitleKeepsClearOfTheCountersAndTheStars) {
  const std::pair<int, int> screens[] = {{2048, 1280}, {1280, 800}, {800, 480}, {1024, 768}};
  for (const auto& [iWidth, iHeight] : screens) {
    SCOPED_TRACE(std::to_string(iWidth) + "x" + std::to_string(iHeight));
    LevelScreen ls("Level_002", iWidth, iHeight);
    Level::ins->ChangeLevelState(LS::Game);
    Level::ins->ChangeLevelState(LS::GameEnd);
    ls.f.step(120);  // every scoring row has slid in
    const std::vector<engine::UiNode> listNode = ls.Nodes();
    const auto itTitle = std::find_if(listNode.begin(), listNode.end(), [](const engine::UiNode& n) {
      return n.rect->gameObject()->name() == "GameEndTitle";
    });
    ASSERT_NE(itTitle, listNode.end());
    int iChecked = 0;
    for (const engine::UiNode& node : listNode) {
      const engine::GameObject* go = node.rect->gameObject();
      if (!node.rect->image() || !(Under(go, "Hud") || Under(go, "StarBand"))) continue;
      ++iChecked;
      EXPECT_FALSE(itTitle->screenRect.overlaps(node.screenRect)) << "the title lies over " << go->name();
    }
    EXPECT_GT(iChecked, 3);
  }
}

}  // namespace
