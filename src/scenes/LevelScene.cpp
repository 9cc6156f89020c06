/*
 * Builds a complete level scene in code from a level file: the battlefield tiles, the object
 * pools, the interface canvases and the managers that run them. Registration gives the scene
 * manager a builder for each level index; running one loads the file and then calls the helpers
 * one after another on the same scene. The helpers hand over their results by writing pointers
 * into Level, MenuNextWave and GameEnd, so each of these components is created before it is
 * filled. A file that fails to load is reported, and nothing is built from it.
 */
#include "scenes/LevelScene.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "battlefield/LevelFile.h"
#include "battlefield/Way.h"
#include "battlefield/WayArrow.h"
#include "battlefield/Parcel.h"
#include "combat/CombatTemplates.h"
#include "combat/GroundBomb.h"
#include "combat/TurUpgMngr.h"
#include "combat/TurretTemplates.h"
#include "enemies/EnemyTemplates.h"
#include "level/GameEnd.h"
#include "level/Pooler.h"
#include "platform/render/Canvas.h"
#include "waves/MenuNextWave.h"
#include "waves/WaveMngr.h"
#include "battlefield/ParcelMngr.h"
#include "level/CamUI.h"
#include "level/Level.h"
#include "level/MenuAnim.h"
#include "level/ScrMngr.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Assets.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UiButton.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiRect.h"
#include "progression/US.h"
#include "scenes/LevelInput.h"
#include "scenes/SceneKit.h"
#include "scenes/UpgradeScreen.h"
#include "scenes/ServiceMngrs.h"
#include "sound/SoundMngrTemplate.h"

namespace scenes {
namespace {

using engine::Vec2;
using engine::Vec3;
namespace k = kit;

// Tells the scene's save data which level is played: the scene name decides, whatever level the
// store remembered. Created after the US object, so it awakes after the store was read. A level
// other than the slot's selected one was started directly: its saves leave the progress alone.
class LevelIndexFromScene : public engine::Component {
 public:
  explicit LevelIndexFromScene(int iLevel) : iLevel_(iLevel) {}

 protected:
  void awake() override {
    if (!US::ins) return;
    // The comparison has to come before the assignment below: once iLevel is overwritten, the
    // slot's own selection can no longer be told from the scene's level.
    if (US::ins->iLevel != iLevel_) US::ins->bLevelOutsideProgress = true;
    US::ins->iLevel = iLevel_;
  }

 private:
  int iLevel_;
};

// Holds the one override path shared by the setter and levelFilePath. It is returned by reference
// so the setter can assign to it, and an empty path means that no override is set.
std::filesystem::path& levelFileOverride() {
  static std::filesystem::path path;
  return path;
}

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kCream{1.0f, 0.95f, 0.82f, 1};
constexpr engine::Color kCameraBackground{0.16f, 0.27f, 0.13f, 1};

// The tiles of the battlefield: grass under everything, the road joined to its neighbours, the
// markers at the ways' ends. Blocked parcels get their look from the file's decoration.
void buildBattlefield(engine::Scene& scene, const LevelFile& lf) {
  engine::GameObject* root = scene.createObject("Battlefield");
  const int c = lf.iColCount;
  const int r = lf.iRowCount;
  // The set number is used as an index without a range check here, so the loaded level must
  // already carry a valid one.
  const std::string set = LevelFile::WaySpriteSetNames()[static_cast<std::size_t>(lf.iWaySpriteSetNo)];
  // The mask code below asks for neighbours of edge parcels too, such as x - 1 = -1 in the first
  // column, so GetState has to accept positions one step outside the grid.
  auto isWay = [&](int x, int y) { return lf.GetState(x, y) == ParcelMngr::ParcelStates::Way; };

  // A road that leaves the grid is joined to the outside so it runs off the screen.
  std::vector<std::array<bool, 4>> exits(static_cast<std::size_t>(c * r), {false, false, false, false});
  for (const LevelFile::WayData& way : lf.listWay) {
    // Air ways have no road on the ground, and a way of fewer than two points has no direction to
    // follow.
    if (way.bAir || way.listPoints.size() < 2) continue;
    for (int end = 0; end < 2; ++end) {
      const Vec2 outer = end == 0 ? way.listPoints.front() : way.listPoints.back();
      // World positions have their origin in the middle of the field. With 16 columns, x = -8.5
      // floors to -9 and becomes column -1, outside on the left. A plain cast would cut -8.5 to -8
      // and give column 0, and the exit would be missed.
      const int x = static_cast<int>(std::floor(outer.x)) + c / 2;
      const int y = static_cast<int>(std::floor(outer.y)) + r / 2;
      // The clamp finds the edge parcel next to the outside point, which is the one that gets the
      // extra joint: column -1 marks column 0. Points inside the grid set none of the four flags.
      const int cx = std::clamp(x, 0, c - 1);
      const int cy = std::clamp(y, 0, r - 1);
      auto& e = exits[static_cast<std::size_t>(cy * c + cx)];
      // The flags run up, right, down, left, the same order as the digits of the sprite mask
      // below; row numbers grow upwards.
      if (y > r - 1) e[0] = true;
      if (x > c - 1) e[1] = true;
      if (y < 0) e[2] = true;
      if (x < 0) e[3] = true;
    }
  }

  for (int y = 0; y < r; ++y) {
    for (int x = 0; x < c; ++x) {
      const Vec3 centre = ScrMngr::ParcelToWorld(x, y, c, r);
      // The variant is worked out from the parcel's position instead of a random number, so a
      // field looks the same on each load. Parcel (0, 0) gives variant 1, (1, 0) gives 2 and (0,
      // 1) gives 4.
      const int variant = 1 + static_cast<int>((static_cast<unsigned>(x * 73856093) ^ static_cast<unsigned>(y * 19349663)) % 4u);
      // Within the Ground layer z decides what covers what: grass at 2, the road at 1, the entry
      // marker at 0.9 and blocked parcels at 0.8, from back to front.
      k::sprite(scene, "Grass", "battlefield/grass_" + std::to_string(variant), Vec3{centre.x, centre.y, 2.0f},
                engine::SortingLayer::Ground, root);
      if (!isWay(x, y)) continue;
      const auto& e = exits[static_cast<std::size_t>(y * c + x)];
      char mask[5];
      // Each digit tells whether the road goes on in that direction, and the four form the
      // sprite's name. A parcel with road to its left and right only gives "0101", so each set
      // needs a sprite for every combination that a level uses. The buffer holds four digits and
      // the terminator.
      std::snprintf(mask, sizeof mask, "%d%d%d%d", (isWay(x, y + 1) || e[0]) ? 1 : 0,
                    (isWay(x + 1, y) || e[1]) ? 1 : 0, (isWay(x, y - 1) || e[2]) ? 1 : 0,
                    (isWay(x - 1, y) || e[3]) ? 1 : 0);
      k::sprite(scene, "Way", "battlefield/way_" + set + "/way_" + mask, Vec3{centre.x, centre.y, 1.0f},
                engine::SortingLayer::Ground, root);
    }
  }

  for (const LevelFile::WayData& way : lf.listWay) {
    // The same filter as above; here it also guards listPoints[1] and the second-last point used
    // below.
    if (way.bAir || way.listPoints.size() < 2) continue;
    auto inside = [&](Vec2 p) { return std::fabs(p.x) < c * 0.5f && std::fabs(p.y) < r * 0.5f; };
    // The first and last parcels inside the grid: the entry and the player's base.
    Vec2 first = way.listPoints.front();
    Vec2 last = way.listPoints.back();
    // A starting point outside the grid is moved one unit towards the next point. With 16 columns,
    // (-8.5, 0.5) heading right becomes (-7.5, 0.5), the centre of the first column. One step is
    // all that is made, so the ways' ends may lie at most one parcel outside for the marker to
    // land in the grid.
    if (!inside(first)) first = first + (way.listPoints[1] - first).normalized();
    // The last point steps back towards the one before it in the same manner.
    if (!inside(last)) last = last + (way.listPoints[way.listPoints.size() - 2] - last).normalized();
    k::sprite(scene, "WayEntry", "battlefield/way_entry", Vec3{first, 0.9f}, engine::SortingLayer::Ground, root);
    // The base stands in the World layer with its depth taken from GetFixedPosZ, as the unblocked
    // decoration does, while the entry marker lies flat on the ground.
    k::sprite(scene, "WayExit", "battlefield/way_exit_base", Level::GetFixedPosZ(Vec3{last, 0.0f}),
              engine::SortingLayer::World, root);
  }

  for (const LevelFile::Decoration& d : lf.listDecoration) {
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // The kind is also the sprite's name, so each kind in a level file needs an image of that name
    // in the battlefield folder.
    const bool blocked = d.sKind.rfind("blocked_", 0) == 0;
    const Vec3 pos = blocked ? Vec3{d.vPos, 0.8f} : Level::GetFixedPosZ(Vec3{d.vPos, 0.0f});
    engine::SpriteRenderer* sr = k::sprite(scene, d.sKind, "battlefield/" + d.sKind, pos,
                                           blocked ? engine::SortingLayer::Ground : engine::SortingLayer::World, root);
    sr->transform().setLocalRotation(d.fRot);
  }
}

// A counter: its background, its icon in the socket and its text.
engine::UiText* counter(engine::GameObject* parent, const std::string& name, const char* icon, bool wide, Vec2 pos) {
  const float w = wide ? 420.0f : 300.0f;
  // The caller gives the counter's top left corner and the panel wants its centre, hence half the
  // size is added. Coin at (20, -20) is 300 wide, so its centre is (170, -60) and its right edge
  // 320, which leaves 20 pixels before Life at 340.
  engine::UiRect* bg = k::panel(parent, name, k::kTopLeft, pos + Vec2{w * 0.5f, -40.0f}, {w, 80});
  bg->gameObject()->addComponent<engine::UiImage>(engine::Assets::sprite(wide ? "ui/counter_bg_wide" : "ui/counter_bg"));
  k::image(bg->gameObject(), name + "Icon", icon, k::kCentre, {-w * 0.5f + 40.0f, 0}, {64, 64});
  // The text takes what is left after 88 pixels for the icon's socket and a margin of 20 on the
  // right: 192 pixels in a counter of 300, 312 in one of 420.
  const float textWidth = w - 88.0f - 20.0f;
  return k::text(bg->gameObject(), "tx" + name, "0", 44, k::kCentre, {-w * 0.5f + 88.0f + textWidth * 0.5f, 0},
                 {textWidth, 70}, kWhite, engine::FontStyle::Bold, engine::TextAlignment::MiddleLeft);
}

// The play buttons' size and the height of their centres below the top edge: they keep to the top
// row of parcels, which leaves the row below in sight at the right edge, and, with the help button
// (LevelInput), to its last six parcels, 126 canvas pixels apart, which leaves one parcel of the top
// edge in sight between them and the counters.
constexpr float kTopButton = 116.0f;
constexpr float kTopButtonY = -66.0f;

// A speed control: one button with its selected and unselected faces.
void speedButton(engine::GameObject* parent, const std::string& name, const char* sprite, Vec2 pos,
                 std::function<void(int)> handler, engine::UiImage*& imgSel, engine::UiImage*& imgUnsel) {
  // The press belongs to this area and not to a face, so the button works the same whichever of
  // the two images shows. The two image pointers go back through the reference parameters, which
  // are members of Level.
  engine::UiRect* area = k::panel(parent, name, k::kTopRight, pos, {kTopButton, kTopButton});
  area->gameObject()->addComponent<engine::UiButton>()->bind(std::move(handler));
  const Vec2 size{kTopButton, kTopButton};
  imgUnsel = k::image(area->gameObject(), name + "Unsel", std::string("ui/") + sprite + "_off", k::kCentre, {}, size);
  imgSel = k::image(area->gameObject(), name + "Sel", std::string("ui/") + sprite + "_on", k::kCentre, {}, size);
  // Faces that took raycasts would lie over the area that carries the button, so both are left out
  // of the hit test.
  imgSel->setRaycastTarget(false);
  imgUnsel->setRaycastTarget(false);
}

// Returns the panel's object so that callers can hang their buttons on it; positions are then
// relative to the panel's centre. The title's box is 80 pixels narrower than the panel, 40 on each
// side.
engine::GameObject* menuPanel(engine::GameObject* parent, const std::string& name, const char* sprite,
                              const std::string& title, Vec2 size) {
  engine::UiImage* panel = k::image(parent, name, sprite, k::kCentre, {}, size);
  k::text(panel->gameObject(), name + "Title", title, 54, k::kTop, {0, -54}, {size.x - 80, 80}, kCream);
  return panel->gameObject();
}

void buildInterface(engine::Scene& scene, Level* level) {
  engine::GameObject* canvas = k::canvas(scene, "Canvas");

  // Always on: counters and the wave labels.
  engine::GameObject* hud = k::fill(canvas, "Hud")->gameObject();
  level->txCoin = counter(hud, "Coin", "ui/icon_coin", false, {20, -20});
  level->txLife = counter(hud, "Life", "ui/icon_life", false, {340, -20});
  level->txExp = counter(hud, "Exp", "ui/icon_exp", true, {660, -20});
  // The position is written as edge plus half the size: the label spans x from 20 to 500 and
  // starts at 120 below the top, under the counters, which end at 100.
  engine::UiImage* wave = k::image(hud, "WaveLabel", "ui/wave_label_bg", k::kTopLeft, {20 + 240, -120 - 44}, {480, 88});
  level->txWaveNo = k::text(wave->gameObject(), "txWaveNo", "", 40, k::kCentre, {24, 0}, {372, 70}, kWhite,
                            engine::FontStyle::Bold, engine::TextAlignment::MiddleLeft);
  level->txWaveSec = k::text(hud, "txWaveSec", "", 72, k::kTop, {0, -300}, {1200, 110}, kCream);

  // The controls of play.
  engine::GameObject* game = k::fill(canvas, "MenuGame")->gameObject();
  level->goMenuGame = game;
  // The buttons of this row are centred 126 pixels apart, from -582 here to -78 for the menu
  // button, so a button of 116 leaves a gap of 10. The handlers capture the raw Level pointer, so
  // Level has to live as long as the buttons; both belong to this scene.
  speedButton(game, "BtnPause", "btn_pause", {-582, kTopButtonY}, [level](int) { level->BtnPauseClick(); },
              level->imgPauseSel, level->imgPauseUnsel);
  speedButton(game, "BtnPlay", "btn_play", {-456, kTopButtonY}, [level](int) { level->BtnPlayClick(); },
              level->imgPlaySel, level->imgPlayUnsel);
  speedButton(game, "BtnPlayForward", "btn_forward", {-330, kTopButtonY}, [level](int) { level->BtnPlayForwardClick(); },
              level->imgPlayForwardSel, level->imgPlayForwardUnsel);
  engine::UiButton* sound = k::button(game, "BtnSound", "ui/btn_sound_on", k::kTopRight, {-204, kTopButtonY},
                                      {kTopButton, kTopButton},
                                      [level](int) { level->BtnSoundClick(); });
  // The face itself: targetImage() is only known once the button has awoken.
  level->imgBtnSound = sound->gameObject()->getComponent<engine::UiImage>();
  level->spSoundOn = engine::Assets::sprite("ui/btn_sound_on");
  level->spSoundOff = engine::Assets::sprite("ui/btn_sound_off");
  // The place in this list becomes the index in listSpriteTurretDamage: physical 0, fire 1,
  // lightning 2, poison 3. Reordering it would change which badge an index gives.
  for (const char* badge : {"ui/badges/badge_physical", "ui/badges/badge_fire", "ui/badges/badge_lightning",
                            "ui/badges/badge_poison"}) {
    level->listSpriteTurretDamage.push_back(engine::Assets::sprite(badge));
  }
  k::button(game, "BtnMenu", "ui/btn_menu", k::kTopRight, {-78, kTopButtonY}, {kTopButton, kTopButton},
            [level](int) { level->BtnMenuClick(); });

  // The weapon bar is built with the in-level input (LevelInput).

  // Menus, back to front.
  engine::GameObject* bg = k::fill(canvas, "MenuBg")->gameObject();
  // Created after the play controls and before the panels, so the dimming lies over the former and
  // under the latter.
  bg->addComponent<engine::UiImage>(engine::Assets::sprite("ui/menu_dim"));
  level->goMenuBg = bg;

  engine::GameObject* paused = menuPanel(canvas, "MenuPaused", "ui/panel_small", "Paused", {640, 420});
  k::button(paused, "BtnPausedPlay", "ui/btn_round_play", k::kCentre, {-200, -40}, {176, 176},
            [level](int) { level->BtnPausedPlayClick(); });
  k::button(paused, "BtnPausedReplay", "ui/btn_round_replay", k::kCentre, {0, -40}, {176, 176},
            [level](int) { level->BtnPausedReplayClick(); });
  k::button(paused, "BtnPausedMainMenu", "ui/btn_round_home", k::kCentre, {200, -40}, {176, 176},
            [level](int) { level->BtnPausedMainMenuClick(); });
  level->goMenuPaused = paused;

  engine::GameObject* failed = menuPanel(canvas, "MenuFailed", "ui/panel_small_red", "Level failed", {640, 420});
  k::button(failed, "BtnFailedReplay", "ui/btn_round_replay", k::kCentre, {-110, -40}, {176, 176},
            [level](int) { level->BtnFailedReplayClick(); });
  k::button(failed, "BtnFailedMainMenu", "ui/btn_round_home", k::kCentre, {110, -40}, {176, 176},
            [level](int) { level->BtnFailedMainMenuClick(); });
  level->goMenuFailed = failed;

  // The upgrade screen's root slides in and out.
  engine::GameObject* upgrade = buildUpgradeScreen(canvas, level);
  level->goMenuUpgrade = upgrade;
  // MenuAnim sits on the screen's root, so sliding the root carries everything on the upgrade
  // screen with it.
  level->menuAnimUpgrage = upgrade->addComponent<MenuAnim>();

  engine::GameObject* warning = menuPanel(canvas, "MenuWarningUpgrade", "ui/panel_small_gold", "Upgrades", {640, 420});
  k::text(warning, "WarningText", "Every turret can be raised twice. Tap a turret to upgrade it.", 40, k::kCentre,
          {0, -40}, {540, 200}, kWhite, engine::FontStyle::Regular)->setWrap(true);
  k::button(warning, "BtnWarningUpgradeClose", "ui/btn_close", k::kTopRight, {-30, -30}, {96, 96},
            [level](int) { level->BtnWarningUpgradeCloseClick(); });
  // Level is handed only this panel's MenuAnim, not its object, unlike the paused and failed
  // menus.
  level->menuAnimWarningUpgrage = warning->addComponent<MenuAnim>();

  // Last child of the canvas, so the loading picture covers the counters, the controls and the
  // menus above.
  engine::GameObject* loading = k::fill(canvas, "MenuLoading")->gameObject();
  loading->addComponent<engine::UiImage>(engine::Assets::sprite("ui/loading_bg"));
  k::text(loading, "LoadingTitle", "Brindlemoor", 140, k::kTop, {0, -240}, {1600, 200}, kCream);
  k::image(loading, "Spinner", "ui/spinner", k::kBottom, {0, 300}, {128, 128});
  k::text(loading, "LoadingText", "Loading...", 56, k::kBottom, {0, 130}, {800, 90}, kWhite);
  level->goMenuLoading = loading;
}


// The level's pools, sized by the level file; each under one object so the scene stays tidy.
void buildPools(engine::Scene& scene, const LevelFile& lf, Level* level) {
  engine::GameObject* root = scene.createObject("Pools");
  // Fills in a Pooler and returns it, so that later templates can refer to it. The template is
  // moved in, and the count is raised to at least 1, so a level file that asks for none still gets
  // a pool with one object.
  auto pool = [&](const char* name, engine::Template tmpl, int iCount) {
    auto* p = scene.createObject(name, root)->addComponent<Pooler>();
    p->templateBase = std::move(tmpl);
    p->iPoolCount = std::max(1, iCount);
    return p;
  };
  // The explosion pools come first because the enemy templates take pointers to them. Ground and
  // air enemies share both. They are sized at half the ground enemies plus two, so 20 enemies give
  // 12 small and 12 big explosions, and even a count of 0 leaves 2.
  Pooler* expSmall = pool("PoolExplosionSmall", EnemyTemplates::Explosion(false), lf.pools.iEnemy / 2 + 2);
  Pooler* expBig = pool("PoolExplosionBig", EnemyTemplates::Explosion(true), lf.pools.iEnemy / 2 + 2);
  level->poolerEnemy = pool("PoolEnemy", EnemyTemplates::Ground(expSmall, expBig), lf.pools.iEnemy);
  level->poolerEnemyAir = pool("PoolEnemyAir", EnemyTemplates::Air(expSmall, expBig), lf.pools.iEnemyAir);
  level->poolerWayArrow = pool("PoolWayArrow", WayArrow::ArrowTemplate(), lf.pools.iWayArrow);

  // What the turrets fire and lay.
  Pooler* shotExp = pool("PoolShotExplosion", CombatTemplates::ShotExplosion(Bullet::BulletType::Rocket),
                         lf.pools.iRocket / 2 + 2);
  // Rockets and plasma each have an explosion pool of their own, built before the shot's template
  // that needs it. These two are not stored in Level, since only the templates refer to them.
  Pooler* plasmaExp = pool("PoolPlasmaExplosion", CombatTemplates::ShotExplosion(Bullet::BulletType::Plasma),
                           lf.pools.iPlasma / 2 + 2);
  level->poolerBulletIce = pool("PoolBulletIce", CombatTemplates::BulletIce(), lf.pools.iBulletIce);
  level->poolerRocket = pool("PoolRocket", CombatTemplates::Rocket(shotExp), lf.pools.iRocket);
  level->poolerPlasma = pool("PoolPlasma", CombatTemplates::PlasmaBall(plasmaExp), lf.pools.iPlasma);
  level->poolerFlame = pool("PoolFlame", CombatTemplates::FlameSpray(), lf.pools.iFlame);
  level->poolerAcid = pool("PoolAcid", CombatTemplates::AcidSpray(), lf.pools.iAcid);
  level->poolerGroundBomb = pool("PoolGroundBomb", CombatTemplates::GroundMine(), lf.pools.iGroundBomb);
}

// Turrets the level file places itself (test and demo battlefields), and the main-target marker.
void buildPreplacedTurrets(engine::Scene& scene, const LevelFile& lf) {
  // The marker is needed in each level, so it is added before the early return for files that
  // place no turrets.
  CombatTemplates::AddMainTarget(scene);
  if (lf.listTurret.empty()) return;
  engine::GameObject* root = scene.createObject("Turrets");
  for (const LevelFile::TurretData& t : lf.listTurret) TurretTemplates::PlacePreplaced(scene, t, root);
}

// The next-wave preview: a layer the size of the battlefield's view that slides, holding the panel
// near its right edge, so the slide's rest position (the screen centre) leaves the panel where it
// belongs on any screen shape: one parcel in from the field's edge, where enemies come in and
// leave. It draws under the level's menus, so their dimming lies over it too.
void buildNextWavePanel(engine::Scene& scene, MenuNextWave* menu) {
  engine::GameObject* canvas = k::canvas(scene, "CanvasNextWave", -1);
  engine::GameObject* layer =
      k::panel(canvas, "MenuNextWave", k::kCentre, {}, engine::Canvas::kReferenceResolution)->gameObject();
  menu->goMenuNextWave = layer;
  menu->menuAnim = layer->addComponent<MenuAnim>();
  // Anchored to the middle of the layer's right edge. The offset is a margin of 148 plus half the
  // width of 460, so the panel spans from 608 to 148 pixels left of that edge.
  engine::UiImage* panel = k::image(layer, "NextWavePanel", "ui/wave/nextwave_panel", Vec2{1.0f, 0.5f},
                                    {-148 - 230, -40}, {460, 560});
  k::text(panel->gameObject(), "NextWaveTitle", "Next wave", 40, k::kTop, {12, -46}, {400, 60}, kCream);
  // Rows are 100 high and 110 apart, starting 102 below the panel's top. Row 2 is therefore
  // centred at -372, and the fourth ends at 532, inside the height of 560. The position in
  // listNextWaveItem is the row's number from the top.
  for (int r = 0; r < 4; ++r) {
    engine::UiImage* row = k::image(panel->gameObject(), "NextWaveRow" + std::to_string(r), "ui/wave/nextwave_row",
                                    k::kTopLeft, {30 + 200, -(102 + 110 * r) - 50.0f}, {400, 100});
    NextWaveItem item;
    item.goBase = row->gameObject();
    item.imgEnemy = k::image(row->gameObject(), "imgEnemy", "enemies/gunner_left_0", k::kTopLeft, {52, -50}, {72, 72});
    // Keeps enemy pictures of other proportions from being stretched to the 72 by 72 square.
    item.imgEnemy->setPreserveAspect(true);
    item.txCount = k::text(row->gameObject(), "txCount", "", 32, k::kTopLeft, {246, -31}, {268, 40}, kWhite,
                           engine::FontStyle::Bold, engine::TextAlignment::MiddleLeft);
    item.txHp = k::text(row->gameObject(), "txHp", "", 28, k::kTopLeft, {246, -69}, {268, 40}, kCream,
                        engine::FontStyle::Regular, engine::TextAlignment::MiddleLeft);
    // The item holds only pointers to objects owned by the scene, so putting a copy in the list is
    // enough.
    menu->listNextWaveItem.push_back(item);
  }
}

// The scoring screen's second page: a sheet over the whole screen with the turret table on the left
// and the enemies that got through on the right. Hidden until BtnReport.
void buildRunReportPage(engine::GameObject* screen, GameEnd* gameEnd) {
  constexpr engine::Color kInk{0.08f, 0.11f, 0.16f, 1};
  constexpr engine::Color kAmber{1.0f, 0.84f, 0.43f, 1};
  engine::GameObject* page = k::fill(screen, "RunReport")->gameObject();
  k::fill(page, "RunReportDim")->gameObject()->addComponent<engine::UiImage>(engine::Assets::sprite("ui/menu_dim"));
  engine::GameObject* sheet =
      k::image(page, "RunReportSheet", "ui/report/report_sheet", k::kCentre, {0, 0}, {1800, 940})->gameObject();
  k::text(sheet, "RunReportTitle", "Level report", 56, k::kTop, {-270, 4}, {1000, 80}, kCream);

  // Columns of the turret table: centre x within the sheet and width.
  constexpr float kColX[5] = {215, 540, 740, 920, 1100};
  constexpr float kColW[5] = {330, 240, 150, 170, 170};
  // The headings also name the objects of the header and of the cells, and their order is the
  // order of the cells in listTx: 0 turret, 1 damage, 2 kills, 3 spent, 4 refund.
  constexpr const char* kHead[5] = {"Turret", "Damage", "Kills", "Spent", "Refund"};
  engine::GameObject* head =
      k::image(sheet, "RunReportHead", "ui/report/report_header", k::kTopLeft, {640, -90}, {1180, 70})->gameObject();
  // Heading and cells use the same column centre, width and shift of 40, and both images are 1180
  // wide at the same x, so figures stand under their headings. Names are aligned left and numbers
  // right, which lines up their digits.
  for (int c = 0; c < 5; ++c) {
    k::text(head, std::string("Head") + kHead[c], kHead[c], 40, k::kTopLeft, {kColX[c] - 40, -33}, {kColW[c], 60}, kInk,
            engine::FontStyle::Bold, c == 0 ? engine::TextAlignment::MiddleLeft : engine::TextAlignment::MiddleRight);
  }
  // One row for each turret type, 68 pixels apart with alternating backgrounds: row 0 lies at
  // -158, row 3 at -362. The loop index is both the row's number and its place in listReportRow.
  for (int r = 0; r < TurUpgMngr::iTurretCount; ++r) {
    engine::GameObject* row = k::image(sheet, "RunReportRow" + std::to_string(r),
                                       r % 2 ? "ui/report/report_row_b" : "ui/report/report_row_a", k::kTopLeft,
                                       {640, -158.0f - 68.0f * r}, {1180, 66})->gameObject();
    GameEnd::ReportRow item;
    item.goRow = row;
    for (int c = 0; c < 5; ++c) {
      item.listTx[static_cast<std::size_t>(c)] =
          k::text(row, std::string("tx") + kHead[c], "", 42, k::kTopLeft, {kColX[c] - 40, -32}, {kColW[c], 60},
                  c == 0 ? kCream : kWhite, engine::FontStyle::Bold,
                  c == 0 ? engine::TextAlignment::MiddleLeft : engine::TextAlignment::MiddleRight);
    }
    gameEnd->listReportRow.push_back(item);
  }

  k::text(sheet, "RunReportLeakTitle", "Got through", 44, k::kTopLeft, {1525, -90}, {470, 70}, kAmber);
  // Stands in the same place as the first leak row below, so the two must not be visible together.
  gameEnd->txLeakNone = k::text(sheet, "txLeakNone", "None", 42, k::kTopLeft, {1525, -158}, {440, 60}, kCream);
  // As many rows as the turret table has, at the same heights, so both halves of the sheet end
  // level.
  for (int r = 0; r < TurUpgMngr::iTurretCount; ++r) {
    engine::GameObject* row = k::panel(sheet, "RunReportLeak" + std::to_string(r), k::kTopLeft,
                                       {1525, -158.0f - 68.0f * r}, {440, 66})->gameObject();
    GameEnd::LeakRow item;
    item.goRow = row;
    // Positions count from the centre of the 440 wide row: the name fills -220 to 120 and the
    // count 120 to 220, so they meet without overlapping.
    item.txName = k::text(row, "txName", "", 40, k::kCentre, {-50, 0}, {340, 60}, kCream, engine::FontStyle::Bold,
                          engine::TextAlignment::MiddleLeft);
    item.txCount = k::text(row, "txCount", "", 42, k::kCentre, {170, 0}, {100, 60}, kWhite, engine::FontStyle::Bold,
                           engine::TextAlignment::MiddleRight);
    gameEnd->listLeakRow.push_back(item);
  }

  // The button hangs on the page, not on the sheet. Its top edge at -493 keeps clear of the
  // sheet's lower edge at -470.
  engine::UiButton* back = k::button(page, "BtnReportBack", "ui/btn_rect_normal", k::kCentre, {0, -540}, {300, 94},
                                     [gameEnd](int) { gameEnd->BtnReportBackClick(); });
  k::text(back->gameObject(), "Label", "Back", 40, k::kCentre, {0, 6}, {260, 60});
  gameEnd->goReport = page;
  // Switched off only after the whole page is built and its pointers are stored in GameEnd, which
  // needs goReport to show it again.
  page->setActive(false);
}

// The scoring screen: rows that slide in one by one, each a full-screen layer holding its piece.
GameEnd* buildScoringScreen(engine::Scene& scene, Level* level) {
  engine::GameObject* canvas = k::canvas(scene, "CanvasGameEnd", 2);
  engine::GameObject* screen = k::fill(canvas, "GameEnd")->gameObject();
  auto* gameEnd = screen->addComponent<GameEnd>();
  // The title keeps below the counters' row, which stays on screen, and above the stars.
  k::text(screen, "GameEndTitle", "Victory!", 110, k::kTop, {0, -232}, {1000, 150}, kCream);

  // Makes a full-screen layer and appends its MenuAnim, so the order of the calls is the order in
  // listMenuAnim: Life, Exp, Total, Stars, Buttons. Moving a call changes the place of its row in
  // that sequence.
  auto layer = [&](const std::string& name) {
    engine::GameObject* go = k::fill(screen, name)->gameObject();
    gameEnd->listMenuAnim.push_back(go->addComponent<MenuAnim>());
    return go;
  };
  // Builds a score row in a new layer and returns its text for GameEnd to fill. The icon may be
  // null and is then left out. Offsets are written from the row's left edge and less 410, half the
  // width of 820: the icon's 72 becomes -338 from the centre.
  auto scoreRow = [&](const std::string& name, const char* bg, const char* icon, float y) {
    engine::UiImage* row = k::image(layer(name), name + "Bg", bg, k::kCentre, {0, y}, {820, 104});
    if (icon) k::image(row->gameObject(), name + "Icon", icon, k::kCentre, {72 - 410, 0}, {64, 64});
    return k::text(row->gameObject(), "tx" + name, "", 48, k::kCentre, {480 - 410, 0}, {620, 80}, kWhite,
                   engine::FontStyle::Bold, engine::TextAlignment::MiddleLeft);
  };
  // The rows are 114 pixels apart, which leaves 10 between bars of 104.
  gameEnd->txLife = scoreRow("Life", "ui/score/score_row", "ui/icon_life", -20);
  gameEnd->txExp = scoreRow("Exp", "ui/score/score_row", "ui/icon_exp", -134);
  gameEnd->txTotal = scoreRow("Total", "ui/score/score_row_total", "ui/icon_coin", -248);

  engine::GameObject* stars = layer("Stars");
  engine::UiImage* band = k::image(stars, "StarBand", "ui/score/score_star_band", k::kCentre, {0, 200}, {760, 220});
  const Vec2 starPos[3] = {{-190, 0}, {0, 14}, {190, 0}};
  // The arrays hold the addresses of GameEnd's members, so one loop can fill the named fields of
  // all three stars; index 0 is the first star.
  engine::GameObject** earned[3] = {&gameEnd->goImgOneStar, &gameEnd->goImgTwoStar, &gameEnd->goImgThreeStar};
  engine::GameObject** empty[3] = {&gameEnd->goImgOneStarDis, &gameEnd->goImgTwoStarDis, &gameEnd->goImgThreeStarDis};
  engine::UiText** plates[3] = {&gameEnd->txStarPointOne, &gameEnd->txStarPointTwo, &gameEnd->txStarPointThree};
  // The empty star is created before the filled one at the same place and size, so a filled star
  // that is shown covers it.
  for (int i = 0; i < 3; ++i) {
    *empty[i] = k::image(band->gameObject(), "StarDis" + std::to_string(i), "ui/score/score_star_empty", k::kCentre,
                         starPos[i], {160, 160})->gameObject();
    *earned[i] = k::image(band->gameObject(), "Star" + std::to_string(i), "ui/score/score_star_filled", k::kCentre,
                          starPos[i], {160, 160})->gameObject();
    engine::UiImage* plate = k::image(band->gameObject(), "StarPlate" + std::to_string(i), "ui/score/score_star_plate",
                                      k::kCentre, starPos[i] + Vec2{0, -112}, {176, 60});
    *plates[i] = k::text(plate->gameObject(), "txStarPoint" + std::to_string(i), "", 30, k::kCentre, {16, 4},
                         {116, 44});
  }

  engine::GameObject* buttons = layer("Buttons");
  // Finishing goes to Level, which runs the scenes' flow, while the other buttons of this layer
  // are answered by GameEnd.
  k::button(buttons, "BtnGameEndFinish", "ui/btn_round_next", k::kCentre, {0, -420}, {176, 176},
            [level](int) { level->BtnGameEndFinishClick(); });
  engine::UiButton* rate = k::button(buttons, "BtnRate", "ui/btn_rect_normal", k::kCentre, {-420, -420}, {300, 94},
                                     [gameEnd](int) { gameEnd->BtnRateClick(); });
  k::text(rate->gameObject(), "Label", "Rate", 40, k::kCentre, {0, 6}, {260, 60});
  gameEnd->goBtnRate = rate->gameObject();
  engine::UiButton* share = k::button(buttons, "BtnShare", "ui/btn_rect_normal", k::kCentre, {420, -420}, {300, 94},
                                      [gameEnd](int) { gameEnd->Share(); });
  k::text(share->gameObject(), "Label", "Share", 40, k::kCentre, {0, 6}, {260, 60});
  engine::UiButton* report = k::button(buttons, "BtnReport", "ui/btn_rect_normal", k::kCentre, {-780, -420},
                                       {300, 94}, [gameEnd](int) { gameEnd->BtnReportClick(); });
  k::text(report->gameObject(), "Label", "Report", 40, k::kCentre, {0, 6}, {260, 60});
  // Added to the screen after all the layers, so the report page covers them when it is shown.
  buildRunReportPage(screen, gameEnd);
  return gameEnd;
}

}  // namespace

// The override holds for whatever level is built afterwards; passing an empty path takes it away.
void LevelScene::setLevelFileOverride(std::filesystem::path file) { levelFileOverride() = std::move(file); }

std::filesystem::path LevelScene::levelFilePath(int iLevel) {
  // The level number plays no part here, so with an override set each level scene loads the same
  // file. Without it, index 0 asks for the file name of level 1.
  if (!levelFileOverride().empty()) return levelFileOverride();
  return engine::Assets::root() / "levels" / LevelFile::FileName(iLevel + 1);
}

void LevelScene::registerAll(engine::SceneManager& manager) {
  for (int i = 0; i < LevelFile::iLevelCount; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "Level_%03d", i + 1);
    // The index is captured by value because the builder runs later, when the loop variable is
    // gone. The names run from 1 with three digits, so index 11 is "Level_012", the form that
    // LevelRunReport::levelIndex turns back into 11.
    manager.registerScene(name, [i](engine::Scene& scene) { build(scene, i); });
    // The screenshot switch's name for the same level (US.GetLevelSceneName).
    manager.registerScene(std::string(name) + kScrShotSuffix, [i](engine::Scene& scene) { build(scene, i); });
  }
}

void LevelScene::build(engine::Scene& scene, int iLevel) {
  const std::filesystem::path file = levelFilePath(iLevel);
  const LevelFile::Result loaded = LevelFile::Load(file);
  // A file that cannot be loaded ends the build before any object is created. The message goes to
  // the log and to the scene manager.
  if (!loaded.bOk) {
    engine::Log::write(loaded.sMessage);
    scene.engine().scenes().reportBuildError(loaded.sMessage);
    return;
  }
  // A reference into the local result, valid only until this method returns; anything that is
  // needed during play must be copied by the helpers.
  const LevelFile& lf = loaded.level;

  SoundMngrTemplate::Create(scene);  // the first scene's manager survives; later copies remove themselves
  engine::GameObject* goUs = scene.createObject("US");
  goUs->addComponent<US>();
  goUs->addComponent<LevelIndexFromScene>(iLevel);
  ServiceMngrs::Create(scene);  // analytics, advertising, the share notice: the first scene's survive

  engine::Camera* cam = k::mainCamera(scene, 5.0f);
  cam->setBackgroundColor(kCameraBackground);
  cam->gameObject()->addComponent<CamUI>();

  engine::GameObject* managers = scene.createObject("Managers");
  managers->addComponent<ScrMngr>();
  managers->addComponent<TurUpgMngr>();
  // The grid gets the same column and row counts that buildBattlefield uses for the tiles, so a
  // parcel and its picture share their indices.
  managers->addComponent<ParcelMngr>()->BuildGrid(lf.iColCount, lf.iRowCount, lf.listParcelState);
  // Level is still empty here. The helpers below fill its pools, texts and menus, so it must not
  // awake before they have run.
  Level* level = managers->addComponent<Level>();
  managers->addComponent<WaveMngr>();
  auto* menuNextWave = managers->addComponent<MenuNextWave>();

  buildBattlefield(scene, lf);
  Way::FromLevelFile(scene, lf);
  buildPools(scene, lf, level);
  buildInterface(scene, level);
  LevelInput::build(scene, lf, level);
  buildNextWavePanel(scene, menuNextWave);
  level->gameEndScr = buildScoringScreen(scene, level);
  // Last: placing a turret wakes every component built so far, which must find its scene data.
  buildPreplacedTurrets(scene, lf);
}

}  // namespace scenes
