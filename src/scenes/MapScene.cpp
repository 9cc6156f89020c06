#include "scenes/MapScene.h"

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/UiButton.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiRect.h"
#include "progression/LevelSaveObj.h"
#include "progression/US.h"
#include "scenes/SceneKit.h"
#include "scenes/ServiceMngrs.h"
#include "sound/SoundMngrTemplate.h"

namespace scenes {
namespace {

using engine::Vec2;
namespace k = kit;

constexpr int kColumns = 10;
constexpr int kRows = 5;
constexpr int kPerPage = kColumns * kRows;
constexpr int kPages = (US::iLevelCount + kPerPage - 1) / kPerPage;
constexpr Vec2 kTile{144, 166};

// Fills the tiles from the save data once it is loaded, and turns the pages.
class LevelList : public engine::Component {
 public:
  std::vector<engine::GameObject*> listPage;
  std::vector<engine::UiButton*> listTile;
  engine::UiText* txPage = nullptr;
  int iPage = 0;

  void ShowPage(int iNewPage) {
    iPage = (iNewPage % kPages + kPages) % kPages;
    for (int p = 0; p < kPages; ++p) listPage[static_cast<std::size_t>(p)]->setActive(p == iPage);
    if (txPage) {
      const int first = iPage * kPerPage + 1;
      txPage->setText("Levels " + std::to_string(first) + " - " + std::to_string(std::min(first + kPerPage - 1, US::iLevelCount)));
    }
  }

  void BtnLevelClick(int iLevel) {
    if (!US::ins) return;
    US::ins->iLevel = iLevel;
    US::ins->SaveSettings();
    US::ins->LoadLevel();
  }

 protected:
  void start() override {
    for (int i = 0; i < static_cast<int>(listTile.size()); ++i) Refresh(i);
    // Open on the page of the level to play next.
    ShowPage(US::ins ? std::min(US::ins->iLevelUserMax, US::iLevelCount - 1) / kPerPage : 0);
  }

 private:
  void Refresh(int i) {
    engine::UiButton* btn = listTile[static_cast<std::size_t>(i)];
    const LevelSaveObj lso = US::ins ? US::ins->GetLevelSaveObj(i, US::ins->levelDifficulty) : LevelSaveObj{};
    const bool bLocked = lso.bLocked && i != 0;
    std::string sprite = "ui/level_tile_unlocked";
    if (bLocked) {
      sprite = "ui/level_tile_locked";
    } else if (lso.iStarCount > 0) {
      sprite = "ui/level_tile_stars_" + std::to_string(std::clamp(lso.iStarCount, 0, 3));
    }
    btn->targetImage()->setSprite(engine::Assets::sprite(sprite));
    btn->setInteractable(!bLocked);
    if (engine::GameObject* label = btn->gameObject()->findChild("Number")) label->setActive(!bLocked);
  }
};

}  // namespace

void MapScene::build(engine::Scene& scene) {
  SoundMngrTemplate::Create(scene);  // the first scene's manager survives; later copies remove themselves
  scene.createObject("US")->addComponent<US>();
  ServiceMngrs::Create(scene);  // analytics, advertising, the share notice: the first scene's survive
  k::mainCamera(scene)->setBackgroundColor({0.2f, 0.33f, 0.16f, 1});
  engine::GameObject* canvas = k::canvas(scene, "Canvas");
  k::fill(canvas, "Background")->gameObject()->addComponent<engine::UiImage>(engine::Assets::sprite("ui/loading_bg"));
  auto* list = canvas->addComponent<LevelList>();

  list->txPage = k::text(canvas, "txPage", "", 72, k::kTop, {0, -90}, {1400, 110}, {1.0f, 0.95f, 0.82f, 1});
  k::button(canvas, "BtnPrev", "ui/btn_round_replay", k::kCentre, {-920, -20}, {140, 140},
            [list](int) { list->ShowPage(list->iPage - 1); });
  k::button(canvas, "BtnNext", "ui/btn_round_next", k::kCentre, {920, -20}, {140, 140},
            [list](int) { list->ShowPage(list->iPage + 1); });

  for (int p = 0; p < kPages; ++p) {
    engine::GameObject* page = k::panel(canvas, "Page" + std::to_string(p + 1), k::kCentre, {0, -40},
                                        {kColumns * 160.0f, kRows * 184.0f})->gameObject();
    list->listPage.push_back(page);
    for (int i = p * kPerPage; i < std::min((p + 1) * kPerPage, US::iLevelCount); ++i) {
      const int col = (i % kPerPage) % kColumns;
      const int row = (i % kPerPage) / kColumns;
      const Vec2 pos{(static_cast<float>(col) - (kColumns - 1) * 0.5f) * 160.0f,
                     ((kRows - 1) * 0.5f - static_cast<float>(row)) * 184.0f};
      engine::UiButton* tile = k::button(page, "BtnLevel" + std::to_string(i + 1), "ui/level_tile_unlocked", k::kCentre,
                                         pos, kTile, [list](int iLevel) { list->BtnLevelClick(iLevel); }, i);
      k::text(tile->gameObject(), "Number", std::to_string(i + 1), 56, k::kCentre, {0, 14}, {130, 70},
              {1, 1, 1, 1});
      list->listTile.push_back(tile);
    }
  }
}

}  // namespace scenes
