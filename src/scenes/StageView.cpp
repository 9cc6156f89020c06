/*
 * Lays out the stage view under a given panel and hands each element that changes later to the
 * MenuLevel. Presses travel the other way: handlers capture the menu's pointer and call its click
 * methods, so the menu has to outlive the buttons. Texts that depend on the player's progress
 * start empty, and nothing here decides which tiles, stars, locks or faces are visible.
 */
#include "scenes/StageView.h"

#include <cctype>
#include <string>

#include "menus/BtnLevel.h"
#include "menus/MenuLevel.h"
#include "platform/core/GameObject.h"
#include "platform/render/UiButton.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiRect.h"
#include "scenes/SceneKit.h"

namespace scenes {
namespace {
namespace k = kit;
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kCream{1.0f, 0.95f, 0.82f, 1};
}  // namespace

void StageView::Build(engine::GameObject* panel, MenuLevel* menu) {
  // The stage row: previous, the ten levels, next.
  menu->txStage = k::text(panel, "txStage", "Stage 1", 48, k::kTop, {0, -178}, {600, 70}, kWhite);
  menu->goBtnStagePrev = k::button(panel, "BtnStagePrev", "ui/menus/btn_arrow_left", k::kCentre, {-700, 110},
                                   {112, 112}, [menu](int) { menu->BtnStagePrevClick(); })->gameObject();
  menu->goBtnStageNext = k::button(panel, "BtnStageNext", "ui/menus/btn_arrow_right", k::kCentre, {700, 110},
                                   {112, 112}, [menu](int) { menu->BtnStageNextClick(); })->gameObject();
  for (int i = 0; i < kButtons; ++i) {
    // Five columns centred on the panel, 230 apart: tile 7 is in column 2 of the second row, at x
    // 0, y 15. The layout knows two rows only, so an eleventh tile (i = 10) would land exactly on
    // tile 5.
    const float x = (static_cast<float>(i % 5) - 2.0f) * 230.0f;
    const float y = i < 5 ? 205.0f : 15.0f;
    engine::UiButton* b = k::button(panel, "BtnStageLevel" + std::to_string(i), "ui/menus/lvl_tile", k::kCentre,
                                    {x, y}, {168, 176}, [menu](int n) { menu->BtnLevelClick(n); }, i);
    auto* btn = b->gameObject()->addComponent<BtnLevel>();
    btn->button = b;
    btn->imgSelected = k::image(b->gameObject(), "Selected", "ui/menus/lvl_tile_selected", k::kCentre, {}, {192, 200});
    btn->imgSelected->setRaycastTarget(false);
    btn->txLevel = k::text(b->gameObject(), "txLevel", "", 60, k::kCentre, {0, 22}, {150, 80}, kWhite);
    // Addresses of the tile's four star fields, so the loop can fill them by index. The pictures
    // share one position: they are alternatives for 0 to 3 stars, not a row.
    engine::UiImage** stars[4] = {&btn->imgStar0, &btn->imgStar1, &btn->imgStar2, &btn->imgStar3};
    for (int s = 0; s < 4; ++s) {
      *stars[s] = k::image(b->gameObject(), "Stars" + std::to_string(s), "ui/menus/lvl_stars_" + std::to_string(s),
                           k::kCentre, {0, -50}, {144, 48});
      (*stars[s])->setRaycastTarget(false);
    }
    btn->imgLock = k::image(b->gameObject(), "Lock", "ui/menus/lvl_lock", k::kCentre, {0, 0}, {88, 88});
    btn->imgLock->setRaycastTarget(false);
    // Appended in tile order, so in a list that starts empty the index equals the number passed to
    // BtnLevelClick. A second Build on the same menu would append ten more.
    menu->listButtons.push_back(btn);
  }
  // Centred between the two tile rows (y 205 and 15). At 1200 wide it ends at ±600, short of the
  // stage arrows, whose inner edges are at ±644.
  menu->txLevelClear = k::text(panel, "txLevelClear", "", 52, k::kCentre, {0, 110}, {1200, 100}, kCream);

  // The four difficulties, each with its selected and unselected face.
  const char* names[4] = {"Casual", "Normal", "Veteran", "Hell"};
  // The faces and handlers below are matched to the names by index, so all four arrays must keep
  // the same order.
  engine::UiImage** sel[4] = {&menu->imgCasualSelected, &menu->imgNormalSelected, &menu->imgVeteranSelected,
                              &menu->imgHellSelected};
  engine::UiImage** unsel[4] = {&menu->imgCasualUnselected, &menu->imgNormalUnselected, &menu->imgVeteranUnselected,
                                &menu->imgHellUnselected};
  void (MenuLevel::*handlers[4])() = {&MenuLevel::BtnCasualClick, &MenuLevel::BtnNormalClick,
                                      &MenuLevel::BtnVeteranClick, &MenuLevel::BtnHellClick};
  for (int d = 0; d < 4; ++d) {
    std::string sLower = names[d];
    // The sprite files use the lower-case name: "Casual" gives "ui/menus/diff_casual_off". The
    // cast to unsigned char is needed because tolower is undefined for negative char values.
    for (char& c : sLower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    engine::UiRect* area = k::panel(panel, std::string("Btn") + names[d], k::kCentre,
                                    {(static_cast<float>(d) - 1.5f) * 330.0f, -150}, {300, 100});
    // Copied out of the array, since the lambda outlives both the array and the loop variable.
    auto handler = handlers[d];
    area->gameObject()->addComponent<engine::UiButton>()->bind([menu, handler](int) { (menu->*handler)(); });
    *unsel[d] = k::image(area->gameObject(), "Unselected", "ui/menus/diff_" + sLower + "_off", k::kCentre, {}, {300, 100});
    *sel[d] = k::image(area->gameObject(), "Selected", "ui/menus/diff_" + sLower + "_on", k::kCentre, {}, {300, 100});
    (*unsel[d])->setRaycastTarget(false);
    (*sel[d])->setRaycastTarget(false);
    // Faces and label all let presses through to the area that holds the button, so a press works
    // the same whichever face is showing.
    k::text(area->gameObject(), "Label", names[d], 40, k::kCentre, {0, 4}, {280, 70}, kWhite)->setRaycastTarget(false);
  }

  // The wave count between its two (idle) buttons.
  menu->txWaveCount = k::text(panel, "txWaveCount", "", 46, k::kBottom, {-300, 150}, {560, 80}, kWhite);
  // Plain images without a handler, placed 320 pixels either side of the wave text's centre at
  // -300.
  menu->goBtnWavePrev = k::image(panel, "WavePrev", "ui/menus/wave_pip", k::kBottom, {-620, 150}, {56, 56})->gameObject();
  menu->goBtnWaveNext = k::image(panel, "WaveNext", "ui/menus/wave_pip", k::kBottom, {20, 150}, {56, 56})->gameObject();
}

}  // namespace scenes
