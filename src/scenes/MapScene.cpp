/*
 * Builds the world map scene from map.json plus a fixed set of menus made in code. MapScene::build
 * loads the file first and stops with a reported error if that fails; otherwise it creates the
 * managers and the canvas, then passes the MapMngr to builders that make the strip of parcels, the
 * controls and the sliding panels. Data flows from the file into sprites, buttons and manager
 * fields, and the button handlers lead back into MapMngr or MapDailyReward.
 */
#include "scenes/MapScene.h"

#include <string>

#include "combat/TurUpgMngr.h"
#include "level/MenuAnim.h"
#include "menus/InputMngrMap.h"
#include "menus/MapButton.h"
#include "menus/MapFile.h"
#include "menus/MapMngr.h"
#include "menus/MapParcel.h"
#include "menus/MenuLevel.h"
#include "level/Level.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UiButton.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiRect.h"
#include "progression/MapDailyReward.h"
#include "progression/US.h"
#include "scenes/SceneKit.h"
#include "scenes/StageView.h"
#include "scenes/ServiceMngrs.h"
#include "sound/SoundMngrTemplate.h"

namespace scenes {
namespace {

using engine::Vec2;
using engine::Vec3;
namespace k = kit;

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kCream{1.0f, 0.95f, 0.82f, 1};
constexpr engine::Color kInk{0.1f, 0.13f, 0.18f, 1};

// Depths on the map: ground behind, then the path, decoration by the depth rule, buttons in front.
constexpr float kZGround = 20.0f;
constexpr float kZPath = 19.0f;
constexpr float kZButton = -2.0f;
// A digit is a child of its button, so its depth adds to the button's: -2 and -0.1 make -2.1, just
// in front of the face.
constexpr float kZDigit = -0.1f;  // relative to its button

// Pads with leading zeros to at least three characters, so 7 becomes "007"; longer numbers are
// kept whole, so 1000 stays "1000".
std::string Padded3(int n) {
  std::string s = std::to_string(n);
  while (s.size() < 3) s = "0" + s;
  return s;
}

// The level number on a button's face, one digit sprite each, centred.
void addDigits(engine::Scene& scene, engine::GameObject* button, int iNumber) {
  const std::string s = std::to_string(iNumber);
  constexpr float kAdvance = 0.26f;
  // Half the distance between the first and last digit, to the left. For 12 that is -0.26 * 1 *
  // 0.5 = -0.13, putting the digits at -0.13 and 0.13; a single digit sits at 0.
  const float x0 = -kAdvance * static_cast<float>(s.size() - 1) * 0.5f;
  for (std::size_t i = 0; i < s.size(); ++i) {
    k::sprite(scene, "Digit", std::string("map/digit_") + s[i], Vec3{x0 + kAdvance * static_cast<float>(i), 0.1f, kZDigit},
              engine::SortingLayer::World, button);
  }
}

// Creates one object per parcel, in file order, and registers it with the map. Positions in the
// file are relative to the parcel, so the parcel's own x alone places its content along the strip.
void buildStrip(engine::Scene& scene, const MapFile& mf, MapMngr* map) {
  engine::GameObject* root = scene.createObject("MapStrip");
  for (std::size_t p = 0; p < mf.listParcel.size(); ++p) {
    const MapFile::ParcelData& pd = mf.listParcel[p];
    engine::GameObject* goParcel = scene.createObject("MapParcel" + std::to_string(p + 1), root);
    goParcel->transform().setLocalPosition(Vec3{pd.fX, 0.0f, 0.0f});
    auto* parcel = goParcel->addComponent<MapParcel>();
    map->listMapParcel.push_back(parcel);

    if (!pd.sGround.empty()) {
      k::sprite(scene, "Ground", pd.sGround, Vec3{0, 0, kZGround}, engine::SortingLayer::Ground, goParcel);
    }
    for (const Vec2& dot : pd.listPath) {
      k::sprite(scene, "PathDot", "map/path_dot", Vec3{dot, kZPath}, engine::SortingLayer::Ground, goParcel);
    }
    for (const MapFile::DecorationData& d : pd.listDecoration) {
      // The depth rule works on the position inside the parcel. Parcels are shifted only along x,
      // so the y passed in equals the y on the strip.
      k::sprite(scene, "Deco", d.sSprite, Level::GetFixedPosZ(Vec3{d.vPos, 0.0f}), engine::SortingLayer::World,
                goParcel);
    }
    for (const MapFile::ButtonData& bd : pd.listButton) {
      const bool bLevel = bd.mapButtonType == MapButton::MapButtonTypes::Level;
      // Level numbers in the file are zero-based and shown plus one: iLevelNo 0 becomes
      // MapLevel001 with the digit 1 on its face. Treasure numbers are used as they are, so 3
      // gives MapTreasure003. The MapButton keeps the file's number in both cases.
      const std::string sName = bLevel ? "MapLevel" + Padded3(bd.iLevelNo + 1) : "MapTreasure" + Padded3(bd.iLevelNo);
      engine::SpriteRenderer* face = k::sprite(scene, sName, bLevel ? "map/lvl_star0" : "map/chest_closed",
                                               Vec3{bd.vPos, kZButton}, engine::SortingLayer::World, goParcel);
      auto* button = face->gameObject()->addComponent<MapButton>();
      button->iLevelNo = bd.iLevelNo;
      button->mapButtonType = bd.mapButtonType;
      if (bLevel) {
        addDigits(scene, face->gameObject(), bd.iLevelNo + 1);
        // The locked picture is a sibling of the face at the same spot, not its child, so the two
        // can be switched on and off separately. Chests get no goLocked here.
        button->goLocked = k::sprite(scene, sName + "Locked", "map/lvl_locked", Vec3{bd.vPos, kZButton},
                                     engine::SortingLayer::World, goParcel)->gameObject();
      }
      parcel->listMapButtons.push_back(button);
    }
  }
}

// A full-screen layer that slides, with a dimmer that keeps the map from being touched and the
// panel in its middle.
engine::GameObject* panelLayer(engine::GameObject* canvas, const std::string& name, const char* sprite, Vec2 size,
                               MenuAnim*& anim) {
  engine::GameObject* layer = k::fill(canvas, name)->gameObject();
  // anim is a reference to the caller's pointer, a MapMngr field in every call here, so this line
  // stores the layer's animation there. It sits on the layer, above both the dimmer and the panel,
  // so they move together.
  anim = layer->addComponent<MenuAnim>();
  k::fill(layer, name + "Dim")->gameObject()->addComponent<engine::UiImage>(engine::Assets::sprite("ui/menu_dim"));
  return k::image(layer, name + "Panel", sprite, k::kCentre, {}, size)->gameObject();
}

engine::UiButton* closeButton(engine::GameObject* panel, const std::string& name, std::function<void(int)> handler) {
  return k::button(panel, name, "ui/btn_close", k::kTopRight, {-40, -40}, {112, 112}, std::move(handler));
}

void buildControls(engine::GameObject* canvas, MapMngr* map) {
  engine::GameObject* controls = k::fill(canvas, "MapControls")->gameObject();
  map->menuAnimLevelMap = controls->addComponent<MenuAnim>();
  // Positions give a widget's centre, so 24 + 80 is a margin of 24 plus half the width of 160. The
  // daily button adds 184, one width plus another gap of 24.
  k::button(controls, "BtnMapMainScreen", "ui/btn_round_home", k::kTopLeft, {24 + 80, -24 - 80}, {160, 160},
            [map](int) { map->BtnMapMainScreenClick(); });
  k::button(controls, "BtnMapDailyReward", "ui/menus/btn_daily", k::kTopLeft, {24 + 80 + 184, -24 - 80}, {160, 160},
            [map](int) { map->BtnMapDailyRewardClick(); });
  engine::UiImage* exp = k::image(controls, "ExpCounter", "ui/counter_bg_wide", k::kTopRight, {-24 - 210, -24 - 40},
                                  {420, 80});
  // Inside the counter, 420 wide, -210 is the left edge. The icon's centre is 40 in from it; the
  // text box is 312 wide with its centre 88 + 156 in, so left-aligned digits begin 88 from the
  // edge.
  k::image(exp->gameObject(), "ExpIcon", "ui/icon_exp", k::kCentre, {-210 + 40, 0}, {64, 64});
  map->txExp = k::text(exp->gameObject(), "txExp", "0", 44, k::kCentre, {-210 + 88 + 156, 0}, {312, 70}, kWhite,
                       engine::FontStyle::Bold, engine::TextAlignment::MiddleLeft);
}

void buildLevelStart(engine::GameObject* canvas, MapMngr* map, MenuLevel* menu) {
  engine::GameObject* panel = panelLayer(canvas, "MenuLevelStart", "ui/menus/level_panel", {1600, 1040},
                                         map->menuAnimLevelStart);
  map->txLevelStartInfo = k::text(panel, "txLevelStartInfo", "Level 1", 72, k::kTop, {0, -70}, {1000, 100}, kCream);
  closeButton(panel, "BtnLevelStartClose", [map](int) { map->BtnLevelStartCloseClick(); });

  StageView::Build(panel, menu);
  k::button(panel, "BtnLevelStartPlay", "ui/btn_round_play", k::kBottom, {420, 150}, {200, 200},
            [map](int) { map->BtnLevelStartPlayClick(); });
}

// Makes a card for each day and stores its parts in MapDailyReward's lists by day index, so those
// lists must already have iDayCount entries. Closing goes through MapMngr, collecting through
// MapDailyReward.
void buildDailyReward(engine::GameObject* canvas, MapMngr* map, MapDailyReward* daily) {
  engine::GameObject* panel = panelLayer(canvas, "MenuDailyReward", "ui/menus/daily_panel", {1600, 900},
                                         map->menuAnimDailyReward);
  k::text(panel, "DailyTitle", "Daily Reward", 72, k::kTop, {0, -70}, {1000, 100}, kCream);
  closeButton(panel, "BtnDailyRewardClose", [map](int) { map->BtnDailyRewardCloseClick(); });
  for (int i = 0; i < MapDailyReward::iDayCount; ++i) {
    const auto s = static_cast<std::size_t>(i);
    // Day index 2 sits at the centre, so five days run -580, -290, 0, 290, 580, with gaps of 30
    // between cards 260 wide. Another day count needs another middle value to stay centred.
    const float x = (static_cast<float>(i) - 2.0f) * 290.0f;
    engine::UiImage* day = k::image(panel, "Day" + std::to_string(i + 1), "ui/menus/daily_day", k::kCentre, {x, 20},
                                    {260, 400});
    k::text(day->gameObject(), "DayTitle", "Day " + std::to_string(i + 1), 44, k::kTop, {0, -48}, {240, 60}, kCream);
    k::image(day->gameObject(), "DayIcon", "ui/icon_exp", k::kCentre, {0, 40}, {112, 112});
    daily->listTxDayReward[s] = k::text(day->gameObject(), "DayReward", "", 44, k::kCentre, {0, -56}, {240, 60}, kWhite);
    // The collect buttons all call the same BtnCollectClick without a day, so the day has to come
    // from MapDailyReward's own state and not from the button pressed.
    engine::UiButton* collect = k::button(day->gameObject(), "BtnCollect" + std::to_string(i + 1), "ui/menus/btn_collect",
                                          k::kBottom, {0, 58}, {232, 84}, [daily](int) { daily->BtnCollectClick(); });
    collect->setDisabledSprite(engine::Assets::sprite("ui/menus/btn_collect_wait"));
    daily->listButtonCollect[s] = collect;
    daily->txCollect[s] = k::text(collect->gameObject(), "txCollect", "", 36, k::kCentre, {0, 4}, {220, 60}, kWhite);
    daily->txCollect[s]->setRaycastTarget(false);
    daily->listBlackImg[s] = k::image(day->gameObject(), "Cover", "ui/menus/daily_day_cover", k::kCentre, {}, {260, 400});
  }
  engine::UiImage* exp = k::image(panel, "DailyExp", "ui/counter_bg_wide", k::kBottom, {0, 90}, {420, 80});
  k::image(exp->gameObject(), "ExpIcon", "ui/icon_exp", k::kCentre, {-210 + 40, 0}, {64, 64});
  daily->txReward = k::text(exp->gameObject(), "txReward", "0", 44, k::kCentre, {-210 + 88 + 156, 0}, {312, 70}, kWhite,
                            engine::FontStyle::Bold, engine::TextAlignment::MiddleLeft);
}

void buildSmallPanels(engine::GameObject* canvas, MapMngr* map) {
  engine::GameObject* reward = panelLayer(canvas, "MenuRewardInfo", "ui/panel_small_gold", {800, 525},
                                          map->menuAnimRewardInfo);
  k::text(reward, "RewardTitle", "Reward", 60, k::kTop, {0, -66}, {600, 90}, kCream);
  k::image(reward, "RewardIcon", "ui/icon_exp", k::kCentre, {-130, -30}, {128, 128});
  map->txRewardInfoExp = k::text(reward, "txRewardInfoExp", "", 84, k::kCentre, {90, -30}, {320, 120}, kWhite,
                                 engine::FontStyle::Bold, engine::TextAlignment::MiddleLeft);
  closeButton(reward, "BtnRewardInfoClose", [map](int) { map->BtnRewardInfoCloseClick(); });

  engine::GameObject* info = panelLayer(canvas, "MenuInfo", "ui/panel_small", {800, 525}, map->menuAnimInfo);
  k::text(info, "InfoTitle", "Treasure", 60, k::kTop, {0, -66}, {600, 90}, kCream);
  map->txInfoText = k::text(info, "txInfoText", "", 48, k::kCentre, {0, -40}, {660, 260}, kWhite,
                            engine::FontStyle::Regular);
  map->txInfoText->setWrap(true);
  closeButton(info, "BtnInfoClose", [map](int) { map->BtnInfoCloseClick(); });

  engine::GameObject* unlock = panelLayer(canvas, "MenuTowerUnlock", "ui/panel_large", {960, 720},
                                          map->menuAnimTowerUnlock);
  k::text(unlock, "TowerUnlockTitle", "New turret!", 64, k::kTop, {0, -62}, {800, 90}, kCream);
  k::image(unlock, "TowerUnlockGlow", "ui/menus/unlock_glow", k::kCentre, {0, 40}, {380, 380});
  map->imgTowerUnlock = k::image(unlock, "imgTowerUnlock", "ui/weapons/weapon_gun", k::kCentre, {0, 40}, {260, 260});
  map->imgTowerUnlock->setPreserveAspect(true);
  map->txTowerUnlockName = k::text(unlock, "txTowerUnlockName", "", 56, k::kBottom, {0, 150}, {800, 80}, kCream);
  k::text(unlock, "TowerUnlockText", "Now in your weapon bar", 40, k::kBottom, {0, 84}, {800, 60}, kWhite,
          engine::FontStyle::Regular);
  closeButton(unlock, "BtnTowerUnlockClose", [map](int) { map->BtnInfoCloseClick(); });
  // Filled in type order, so entry t of the list is the picture for turret type t.
  for (int t = 0; t < TurUpgMngr::iTurretCount; ++t) {
    std::string sName = TurUpgMngr::TurretTypeName(t);
    // The sprite names are in lower case: a name such as "Gun" leads to ui/weapons/weapon_gun. The
    // cast to unsigned char is needed because std::tolower is undefined for negative char values.
    for (char& c : sName) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    map->listSpriteTowerUnlock.push_back(engine::Assets::sprite("ui/weapons/weapon_" + sName));
  }

  // The loading page has no dimmer or close button, so it is made without panelLayer; its backdrop
  // is a component of the layer itself.
  engine::GameObject* loading = k::fill(canvas, "MenuLoading")->gameObject();
  map->menuAnimLoading = loading->addComponent<MenuAnim>();
  loading->addComponent<engine::UiImage>(engine::Assets::sprite("ui/loading_bg"));
  k::text(loading, "LoadingTitle", "Brindlemoor", 140, k::kTop, {0, -240}, {1600, 200}, kCream);
  map->goLoadingSpinner = k::image(loading, "Spinner", "ui/spinner", k::kBottom, {0, 300}, {128, 128})->gameObject();
  map->txLoading = k::text(loading, "LoadingText", "Loading...", 56, k::kBottom, {0, 130}, {800, 90}, kWhite);
  // Shown instead of the spinner while the art is made ready for the window's size.
  engine::GameObject* progress = k::panel(loading, "LoadingProgress", k::kBottom, {0, 300}, {840, 64})->gameObject();
  k::image(progress, "LoadingProgressFrame", "ui/progress_frame", k::kCentre, {0, 0}, {840, 64});
  map->imgLoadingProgressFill = k::image(progress, "LoadingProgressFill", "ui/progress_fill", k::kCentre, {0, 2}, {820, 36});
  // Starts hidden because it shares its spot with the spinner; only one of the two should be
  // visible at a time.
  progress->setActive(false);
  map->goLoadingProgress = progress;
}

}  // namespace

std::filesystem::path MapScene::mapFilePath() { return engine::Assets::root() / "map.json"; }

void MapScene::build(engine::Scene& scene) {
  const std::filesystem::path file = mapFilePath();
  const MapFile::Result loaded = MapFile::Load(file);
  // Loading comes before any object is created, so a bad file leaves no half-wired managers in the
  // scene.
  if (!loaded.bOk) {
    engine::Log::write(loaded.sMessage);
    scene.engine().scenes().reportBuildError(loaded.sMessage);
    return;
  }
  // mf refers into the local result, which ends with this function: whatever is built from it must
  // copy what it needs and keep no pointer to it.
  const MapFile& mf = loaded.map;

  SoundMngrTemplate::Create(scene);  // the first scene's manager survives; later copies remove themselves
  scene.createObject("US")->addComponent<US>();
  ServiceMngrs::Create(scene);  // analytics, advertising, the share notice: the first scene's survive
  engine::Camera* cam = k::mainCamera(scene, mf.fCameraHalfHeight);
  cam->setBackgroundColor({0.37f, 0.61f, 0.27f, 1});

  engine::GameObject* managers = scene.createObject("Managers");
  managers->addComponent<TurUpgMngr>();
  // The scene references are all filled before the managers awake (after this builder).
  engine::GameObject* canvas = k::canvas(scene, "Canvas");
  auto* map = managers->addComponent<MapMngr>();
  auto* input = managers->addComponent<InputMngrMap>();
  input->fCameraXmin = mf.fCameraXmin;
  input->fCameraXmax = mf.fCameraXmax;
  auto* daily = managers->addComponent<MapDailyReward>();

  buildStrip(scene, mf, map);
  buildControls(canvas, map);
  // Must exist before buildLevelStart, which hands it to StageView::Build. It lives on the canvas,
  // not on the managers' object.
  auto* menu = canvas->addComponent<MenuLevel>();
  map->menuLevel = menu;
  buildLevelStart(canvas, map, menu);
  buildDailyReward(canvas, map, daily);
  buildSmallPanels(canvas, map);
  // The pictures MapMngr needs to change a button's look. buildStrip starts levels with
  // map/lvl_star0 and chests with map/chest_closed, so those two names should stay the same in
  // both places.
  map->spLvlBtnEmpty = engine::Assets::sprite("map/lvl_next");
  map->spLvlBtnStar0 = engine::Assets::sprite("map/lvl_star0");
  map->spLvlBtnStar1 = engine::Assets::sprite("map/lvl_star1");
  map->spLvlBtnStar2 = engine::Assets::sprite("map/lvl_star2");
  map->spLvlBtnStar3 = engine::Assets::sprite("map/lvl_star3");
  map->spTreasureClosed = engine::Assets::sprite("map/chest_closed");
  map->spTreasureOpen = engine::Assets::sprite("map/chest_open");
}

}  // namespace scenes
