/*
 * Builds the main menu scene in code: one canvas that carries a MainMenuMngr, and under it four
 * full-size pages for welcome, slots, levels and loading. Each page builder gives its page a
 * MenuAnim, stores it in MainMenuMngr together with the widgets the menu needs later, and points
 * the buttons at the menu's click methods. The builders only wire things up; none of them shows or
 * hides a page.
 */
#include "scenes/MainMenuScene.h"

#include <string>

#include "level/MenuAnim.h"
#include "menus/MainMenuMngr.h"
#include "menus/MenuLevel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/UiButton.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiRect.h"
#include "progression/US.h"
#include "scenes/SceneKit.h"
#include "scenes/StageView.h"
#include "scenes/ServiceMngrs.h"
#include "sound/SoundMngrTemplate.h"

namespace scenes {
namespace {

using engine::Vec2;
namespace k = kit;

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kCream{1.0f, 0.95f, 0.82f, 1};

// The menu keeps the page's MenuAnim, the sound button's image and its two icons. The click
// handlers capture the raw menu pointer, which works because the menu is a component of the canvas
// these buttons hang under.
void buildWelcome(engine::GameObject* canvas, MainMenuMngr* menu) {
  engine::GameObject* page = k::fill(canvas, "PageWelcome")->gameObject();
  menu->menuAnimWelcome = page->addComponent<MenuAnim>();
  engine::UiImage* plate = k::image(page, "TitlePlate", "ui/menus/title_plate", k::kTop, {0, -372}, {1300, 340});
  k::text(plate->gameObject(), "Title", "Brindlemoor", 136, k::kCentre, {0, 24}, {1100, 200}, kCream);
  k::text(plate->gameObject(), "Subtitle", "Hold the moor", 52, k::kCentre, {0, -100}, {900, 70}, kWhite,
          engine::FontStyle::Regular);
  k::button(page, "BtnWelcomePlay", "ui/menus/btn_play_big", k::kCentre, {0, -260}, {300, 300},
            [menu](int) { menu->BtnWelcomePlayClick(); });
  engine::UiButton* sound = k::button(page, "BtnSound", "ui/btn_sound_on", k::kTopRight, {-100, -100}, {144, 144},
                                      [menu](int) { menu->BtnSoundClick(); });
  menu->imgBtnSound = sound->gameObject()->getComponent<engine::UiImage>();  // the target is chosen at awake
  menu->spSoundOn = engine::Assets::sprite("ui/btn_sound_on");
  menu->spSoundOff = engine::Assets::sprite("ui/btn_sound_off");
}

// Lays out four cards whose index i, 0 to 3, ties together the difficulty name, the card art, the
// object name and the caption's place in listTxSlotContent, so the two arrays must keep the same
// order.
void buildSlots(engine::GameObject* canvas, MainMenuMngr* menu) {
  engine::GameObject* page = k::fill(canvas, "PageSlot")->gameObject();
  menu->menuAnimSlot = page->addComponent<MenuAnim>();
  k::text(page, "SlotTitle", "Choose your campaign", 84, k::kTop, {0, -190}, {1400, 120}, kCream);
  const char* names[4] = {"Casual", "Normal", "Veteran", "Hell"};
  const char* files[4] = {"casual", "normal", "veteran", "hell"};
  for (int i = 0; i < 4; ++i) {
    // Centres the row on the page: 1.5 is the middle of the indices 0 to 3, giving x = -705, -235,
    // 235 and 705. With cards 420 wide, a step of 470 leaves gaps of 50.
    const float x = (static_cast<float>(i) - 1.5f) * 470.0f;
    engine::UiButton* card = k::button(page, "BtnSlot" + std::to_string(i), std::string("ui/menus/slot_") + files[i],
                                       k::kCentre, {x, -60}, {420, 640}, [menu](int n) { menu->BtnSlotClick(n); }, i);
    // Words on the card are not raycast targets, so a press on them still reaches the card's
    // button.
    k::text(card->gameObject(), "SlotNo", "Slot " + std::to_string(i + 1), 40, k::kTop, {0, -60}, {360, 60}, kWhite,
            engine::FontStyle::Regular)->setRaycastTarget(false);
    k::text(card->gameObject(), "Difficulty", names[i], 64, k::kCentre, {0, -90}, {380, 90}, kCream)->setRaycastTarget(false);
    // Created empty and handed to the menu through listTxSlotContent, which is written by index
    // and so must already have four entries.
    engine::UiText* caption = k::text(card->gameObject(), "txSlotContent", "", 48, k::kBottom, {0, 96}, {380, 70}, kWhite);
    caption->setRaycastTarget(false);
    menu->listTxSlotContent[static_cast<std::size_t>(i)] = caption;
  }
  k::button(page, "BtnSlotBack", "ui/menus/btn_arrow_left", k::kTopLeft, {110, -110}, {144, 144},
            [menu](int) { menu->BtnSlotBackClick(); });
}

// The level page: the stage view of the level start panel with a way back to the slots. Nothing in
// this scene opens it (levels are chosen on the map).
void buildLevelPage(engine::GameObject* canvas, MainMenuMngr* menu) {
  engine::GameObject* page = k::fill(canvas, "PageLevel")->gameObject();
  menu->menuAnimLevel = page->addComponent<MenuAnim>();
  engine::GameObject* panel = k::image(page, "LevelPanel", "ui/menus/level_panel", k::kCentre, {}, {1600, 1040})->gameObject();
  menu->txGameTypeLevel = k::text(panel, "txGameTypeLevel", "Levels", 72, k::kTop, {0, -70}, {1000, 100}, kCream);
  StageView::Build(panel, page->addComponent<MenuLevel>());
  k::button(panel, "BtnLevelBack", "ui/menus/btn_arrow_left", k::kTopLeft, {90, -70}, {112, 112},
            [menu](int) { menu->BtnLevelBackClick(); });
}

void buildLoading(engine::GameObject* canvas, MainMenuMngr* menu) {
  engine::GameObject* loading = k::fill(canvas, "PageLoading")->gameObject();
  menu->menuAnimGameLoading = loading->addComponent<MenuAnim>();
  // The backdrop is a component of the page object itself, so it takes the page's size and belongs
  // to the same object as its MenuAnim.
  loading->addComponent<engine::UiImage>(engine::Assets::sprite("ui/loading_bg"));
  k::text(loading, "LoadingTitle", "Brindlemoor", 140, k::kTop, {0, -240}, {1600, 200}, kCream);
  k::image(loading, "Spinner", "ui/spinner", k::kBottom, {0, 300}, {128, 128});
  k::text(loading, "LoadingText", "Loading...", 56, k::kBottom, {0, 130}, {800, 90}, kWhite);
}

}  // namespace

void MainMenuScene::build(engine::Scene& scene) {
  SoundMngrTemplate::Create(scene);  // the first scene's manager survives; later copies remove themselves
  scene.createObject("US")->addComponent<US>();
  ServiceMngrs::Create(scene);  // analytics, advertising, the share notice: the first scene's survive
  k::mainCamera(scene)->setBackgroundColor({0.2f, 0.33f, 0.16f, 1});
  engine::GameObject* canvas = k::canvas(scene, "Canvas");
  k::fill(canvas, "Background")->gameObject()->addComponent<engine::UiImage>(engine::Assets::sprite("ui/menus/welcome_bg"));
  // Has to come before the pages: the four builders below all write into its fields, and the
  // button handlers capture this pointer.
  auto* menu = canvas->addComponent<MainMenuMngr>();
  buildWelcome(canvas, menu);
  buildSlots(canvas, menu);
  buildLevelPage(canvas, menu);
  buildLoading(canvas, menu);
}

}  // namespace scenes
