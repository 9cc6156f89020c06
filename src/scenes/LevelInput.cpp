/*
 * Builds what the player handles in a level: the weapon bar, the drag preview, the hover menus
 * with the settings panel, the turret info panel and the help pages. LevelInput::build puts four
 * managers on one object and passes each to the builders that fill its pointers and lists. Clicks
 * on the canvas buttons go through small lambdas straight to the managers' methods. Several lists
 * are filled in the order of turret types, shoot priorities or page numbers, so their order is
 * part of the contract. Menus, panels and help pages are created once and start hidden.
 */
#include "scenes/LevelInput.h"

#include <string>
#include <vector>

#include "battlefield/LevelFile.h"
#include "combat/GroundBomb.h"
#include "combat/TurUpgMngr.h"
#include "combat/TurretTemplates.h"
#include "input/HelpMngr.h"
#include "input/HoverMenuMngr.h"
#include "input/HoverTurret.h"
#include "input/InputMngr.h"
#include "input/TurretPreInfMngr.h"
#include "level/Level.h"
#include "level/MenuAnim.h"
#include "level/Pooler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Assets.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UiButton.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiRect.h"
#include "platform/render/UiText.h"
#include "scenes/SceneKit.h"

namespace scenes {
namespace {

using engine::Vec2;
using engine::Vec3;
using TT = TurUpgMngr::TurretTypes;
using HIT = InputMngr::HoverItemTypes;
using HMT = HoverMenuMngr::HoverMenuTypes;
namespace k = kit;

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kCream{1.0f, 0.95f, 0.82f, 1};
constexpr engine::Color kAmber{1.0f, 0.84f, 0.43f, 1};
// The bar mixes world sprites, placed in units, with canvas images and texts, placed in pixels.
// Multiplying or dividing by this keeps the two aligned: 36 pixels are 0.28125 units.
constexpr float kUnit = 128.0f;  // canvas pixels per world unit

// Depths inside the WorldUi layer (smaller in front): the dragged preview over the bar.
constexpr float kZGuide = 0.5f;
// These depths order the bar and the preview; children add small negative offsets such as -0.01 to
// lie just in front of their parent.
constexpr float kZCircle = 0.4f;
constexpr float kZBarBg = 0.2f;
constexpr float kZButton = 0.1f;
constexpr float kZIcon = 0.0f;
constexpr float kZPreview = -0.5f;

engine::SpriteRenderer* worldSprite(engine::Scene& scene, const std::string& name, const std::string& sprite, Vec3 pos,
                                    engine::GameObject* parent) {
  return k::sprite(scene, name, sprite, pos, engine::SortingLayer::WorldUi, parent);
}

std::string stem(TT t) { return TurretTemplates::FileStem(t); }

// ---- The bar ---------------------------------------------------------------------------------------

void buildBar(engine::Scene& scene, Level* level, InputMngr* im) {
  // The canvases built here take the orders -1 for the bar, 0 for the info panel, 2 for the hover
  // menus and 3 for help, so help lies over the menus and the menus over the bar.
  engine::GameObject* bar = k::canvas(scene, "MenuBottom", -1);
  level->goMenuBottom = bar;
  worldSprite(scene, "BarBg", "ui/input/bar_bg", Vec3{0, LevelInput::fBarY, kZBarBg}, bar);

  // The order shown on the bar. The manager's badge and lock arrays are indexed by the type's
  // value instead, while listHoverItems follows this order.
  const TT turrets[] = {TT::Gun, TT::Mach, TT::Gaus, TT::Laser, TT::Slow, TT::Canon,
                        TT::Plasma, TT::Flame, TT::Acid, TT::Rocket, TT::Tesla};
  // Eleven turrets and three experience weapons. It has to match the number of slots filled below,
  // or the row is no longer centred.
  const int iCount = 14;
  // Centre of the first slot. With 14 slots it lies 6.5 steps left of the middle and the last one
  // 6.5 steps right of it.
  const float x0 = -LevelInput::fBarStep * (iCount - 1) * 0.5f;
  const float y = LevelInput::fBarY;
  // The next free slot, shared by the turret loop and expItem, so the experience weapons carry on
  // at slot 11 where the turrets stop.
  int i = 0;
  auto at = [&](int n) { return x0 + LevelInput::fBarStep * static_cast<float>(n); };

  for (TT t : turrets) {
    const float x = at(i++);
    const auto ti = static_cast<std::size_t>(t);
    InputMngr::HoverItem item;
    item.type = HIT::Turret;
    item.turretType = t;
    item.spriteRendererButton = worldSprite(scene, "BtnBar" + TurUpgMngr::TurretTypeName(t), "ui/weapons/weapon_" + stem(t),
                                            Vec3{x, y, kZButton}, bar);
    // The two badges go at (100, 30) and (100, 62) of the 128-pixel button.
    im->listSrDmg0[ti] = worldSprite(scene, "Dmg0", "ui/badges/badge_physical", Vec3{36.0f / kUnit, 34.0f / kUnit, -0.01f},
                                     item.spriteRendererButton->gameObject());
    // Picture coordinates count from the top left and the button's centre is at (64, 64), so the
    // badge at (100, 62) sits 36 pixels right and 2 up, and the one at (100, 30) sits 36 right and
    // 34 up.
    im->listSrDmg1[ti] = worldSprite(scene, "Dmg1", "ui/badges/badge_physical", Vec3{36.0f / kUnit, 2.0f / kUnit, -0.01f},
                                     item.spriteRendererButton->gameObject());
    // A canvas image and not a child of the button sprite, so its place is worked out in pixels
    // from the slot's centre, 41 pixels below it.
    engine::UiImage* pill = k::image(bar, "PricePill" + TurUpgMngr::TurretTypeName(t), "ui/input/price_pill", k::kCentre,
                                     {x * kUnit, y * kUnit - 41.0f}, {96, 26});
    // The pill lies over the button and must not take the pointer from it.
    pill->setRaycastTarget(false);
    item.txPrice = k::text(pill->gameObject(), "txPrice", "", 22, k::kCentre, {0, 1}, {96, 26}, kAmber);
    // The offset of -0.02 puts the padlock in front of the two badges at -0.01.
    engine::SpriteRenderer* lock = worldSprite(scene, "Locked", "ui/weapons/weapon_locked", Vec3{0, 0, -0.02f},
                                               item.spriteRendererButton->gameObject());
    im->listGoTurretLockedImg[ti] = lock->gameObject();
    im->listHoverItems.push_back(item);
  }

  // Adds one experience weapon in the next free slot. The label goes straight into the manager's
  // field through the reference; srTime is the address of the field for the recharge bar, or null
  // for a weapon that has none.
  auto expItem = [&](HIT type, const char* sprite, const char* name, engine::SpriteRenderer*& srLabel,
                     engine::SpriteRenderer** srTime, const char* label) {
    const float x = at(i++);
    InputMngr::HoverItem item;
    item.type = type;
    item.spriteRendererButton = worldSprite(scene, name, sprite, Vec3{x, y, kZButton}, bar);
    // The price strip runs across y 92..118 of the button.
    srLabel = worldSprite(scene, "Price", label, Vec3{0, -41.0f / kUnit, -0.01f}, item.spriteRendererButton->gameObject());
    if (srTime) {
      // A child of the bar and not of the button, so its position includes the slot's own x and y:
      // 56 pixels left and 50 up from the button's centre. It stays hidden until a recharge has to
      // be shown.
      engine::SpriteRenderer* sr = worldSprite(scene, "CoolDown", "ui/weapons/weapon_cooldown_bar",
                                               Vec3{x - 56.0f / kUnit, y + 50.0f / kUnit, kZIcon - 0.02f}, bar);
      sr->gameObject()->setActive(false);
      *srTime = sr;
    }
    im->listHoverItems.push_back(item);
  };
  // The mine passes null for the recharge bar; gas and bomb pass their own fields.
  expItem(HIT::GroundBomb, "ui/weapons/weapon_ground_mine", "BtnBarGroundBomb", im->srTxGroundBomb, nullptr,
          "ui/input/price_75");
  expItem(HIT::GasSlow, "ui/weapons/weapon_gas_slow", "BtnBarGasSlow", im->srTxGasSlow, &im->srGasSlowTime,
          "ui/input/price_75");
  expItem(HIT::Bomb, "ui/weapons/weapon_bomb", "BtnBarBomb", im->srTxBomb, &im->srBombTime, "ui/input/price_300");

  // The main-target buttons in the left strip, lowest first: set, previous, next. MainTarget gets
  // them at level start (InputMngr.StartGame), whatever the order the scene was built in.
  const struct {
    HIT type;
    const char* sprite;
    const char* name;
  } targets[] = {{HIT::TargetSet, "ui/weapons/weapon_target_set", "BtnBarTargetSet"},
                 {HIT::TargetPrev, "ui/weapons/weapon_target_prev", "BtnBarTargetPrev"},
                 {HIT::TargetNext, "ui/weapons/weapon_target_next", "BtnBarTargetNext"}};
  // These stand in a column over the first slot, one to three steps above the bar. They do not
  // advance the slot counter, so the count of 14 leaves them out.
  for (int n = 0; n < 3; ++n) {
    InputMngr::HoverItem item;
    item.type = targets[n].type;
    item.spriteRendererButton = worldSprite(scene, targets[n].name, targets[n].sprite,
                                            Vec3{x0, y + LevelInput::fBarStep * static_cast<float>(n + 1), kZButton}, bar);
    im->listHoverItems.push_back(item);
  }

  // Each price is twice the one before. The list runs parallel to the slots below, and the number
  // also forms the picture's name: index 2 loads price_300 into spriteTx_300.
  static const int prices[] = {75, 150, 300, 600, 1200, 2400, 4800, 9600};
  const engine::Sprite** slots[] = {&im->spriteTx_75,   &im->spriteTx_150,  &im->spriteTx_300,  &im->spriteTx_600,
                                    &im->spriteTx_1200, &im->spriteTx_2400, &im->spriteTx_4800, &im->spriteTx_9600};
  for (int n = 0; n < 8; ++n) *slots[n] = engine::Assets::sprite("ui/input/price_" + std::to_string(prices[n]));
}

// ---- The drag preview ------------------------------------------------------------------------------

void buildPreview(engine::Scene& scene, const LevelFile& lf, InputMngr* im) {
  // The preview's parts are children of one object, each at its own depth: the guides at the back,
  // then the range circle, then the turret picture in front.
  engine::GameObject* root = scene.createObject("HoverTurret");
  auto* ht = root->addComponent<HoverTurret>();
  im->hoverTurret = ht;
  ht->spriteGreenBg = engine::Assets::sprite("ui/input/guide_green");
  ht->spriteRedBg = engine::Assets::sprite("ui/input/guide_red");
  ht->spriteGreenRadius = engine::Assets::sprite("ui/input/radius_green");
  ht->spriteRedRadius = engine::Assets::sprite("ui/input/radius_red");
  ht->srRow = worldSprite(scene, "Row", "ui/input/guide_green", Vec3{0, 0, kZGuide}, root);
  // Stretches the one-parcel guide over the whole field: a level of 20 columns gets a strip 20
  // wide and 1 high. The column guide does the same with the row count.
  ht->srRow->transform().setLocalScale(Vec2{static_cast<float>(lf.iColCount), 1.0f});
  ht->srCol = worldSprite(scene, "Col", "ui/input/guide_green", Vec3{0, 0, kZGuide}, root);
  ht->srCol->transform().setLocalScale(Vec2{1.0f, static_cast<float>(lf.iRowCount)});
  ht->srTurRadius = worldSprite(scene, "Radius", "ui/input/radius_green", Vec3{0, 0, kZCircle}, root);
  // The gun is just the picture to begin with; the list below holds one for each turret type.
  ht->spriteRenderer = worldSprite(scene, "Preview", "turrets/gun_l0_04", Vec3{0, 0, kZPreview}, root);
  // Pushed in the order of the type values, so a type's value is its index. Skipping a type would
  // shift the pictures of all that follow.
  for (int t = 0; t < TurUpgMngr::iTurretCount; ++t) {
    ht->listSpriteTurret.push_back(engine::Assets::sprite("turrets/" + stem(static_cast<TT>(t)) + "_l0_04"));
  }
  ht->spriteGroundBomb = engine::Assets::sprite("projectiles/ground_mine_0");
}

// ---- Hover menus and the settings panel ---------------------------------------------------------------

engine::UiButton* roundButton(engine::GameObject* parent, const std::string& name, const char* sprite, Vec2 pos,
                              float size, std::function<void(int)> handler, int number = 0) {
  // One size serves as width and height. The number is what the handler receives on a click; the
  // hover menus leave it at 0 and ignore it.
  return k::button(parent, name, sprite, k::kCentre, pos, {size, size}, std::move(handler), number);
}

// Creates the three menus round a turret or parcel, the settings panel and the turret pools, and
// leaves their parts in hm. The click lambdas keep the bare hm pointer, so the manager has to live
// as long as the buttons.
void buildHoverMenus(engine::Scene& scene, const LevelFile& lf, HoverMenuMngr* hm) {
  // Above the next-wave preview, which shares the right edge with the settings panel.
  engine::GameObject* canvas = k::canvas(scene, "CanvasHover", 2);

  // Update: upgrade above the turret, sell to its lower right, settings to its lower left — all
  // inside the 3 × 3 parcels round it that the menu owns.
  engine::UiRect* upd = k::panel(canvas, "HoverMenuUpdate", k::kCentre, {}, {384, 384});
  // The ring is a picture only and lets the pointer through. Its 384 pixels are three parcels of
  // 128.
  k::image(upd->gameObject(), "Ring", "ui/input/hover_ring", k::kCentre, {}, {384, 384})->setRaycastTarget(false);
  // 128 pixels up is exactly one parcel above the turret.
  hm->btnUpdUpgrade = roundButton(upd->gameObject(), "BtnHvUpdUpgrade", "ui/input/hover_btn_upgrade", {0, 128}, 116,
                                  [hm](int) { hm->BtnHvUpdUpgradeClick(); });
  // The button's own image, kept so that the manager can change the picture as well as the
  // button's state.
  hm->imgUpdUpgrade = hm->btnUpdUpgrade->gameObject()->getComponent<engine::UiImage>();
  hm->btnUpdUpgrade->setDisabledTint(kWhite);  // the picture's own alpha shows it
  // The price pill sits 72 pixels beyond the button's centre, away from the turret: above the
  // upgrade button here and below the sell button further down.
  engine::UiImage* upPill = k::image(upd->gameObject(), "UpgradePricePill", "ui/input/price_pill", k::kCentre,
                                     {0, 128 + 72}, {112, 32});
  upPill->setRaycastTarget(false);
  hm->txUpdUpgrade = k::text(upPill->gameObject(), "txUpdUpgrade", "", 26, k::kCentre, {0, 1}, {112, 32}, kAmber);
  roundButton(upd->gameObject(), "BtnHvUpdDestroy", "ui/input/hover_btn_sell", {118, -92}, 116,
              [hm](int) { hm->BtnHvUpdDestroyClick(); });
  engine::UiImage* sellPill = k::image(upd->gameObject(), "SellPricePill", "ui/input/price_pill", k::kCentre,
                                       {118, -92 - 72}, {112, 32});
  sellPill->setRaycastTarget(false);
  hm->txUpdDestroy = k::text(sellPill->gameObject(), "txUpdDestroy", "", 26, k::kCentre, {0, 1}, {112, 32}, kCream);
  roundButton(upd->gameObject(), "BtnHvUpdSettings", "ui/input/hover_btn_settings", {-118, -92}, 116,
              [hm](int) { hm->BtnHvUpdSettingsClick(); });
  hm->goHoverMenuUpdate = upd->gameObject();
  // Hidden only once its parts are stored; the pointers in hm stay usable while the object is
  // inactive.
  upd->gameObject()->setActive(false);

  // New: seven turrets on a ring, close in the middle; NewConfirm: confirm and close.
  engine::UiRect* nw = k::panel(canvas, "HoverMenuNew", k::kCentre, {}, {600, 600});
  k::image(nw->gameObject(), "Ring", "ui/input/hover_ring", k::kCentre, {}, {560, 560})->setRaycastTarget(false);
  // The types offered here, in ring order starting at the top. It is a selection: the bar has
  // eleven.
  const TT newTypes[] = {TT::Gun, TT::Slow, TT::Plasma, TT::Flame, TT::Acid, TT::Rocket, TT::Tesla};
  for (int n = 0; n < 7; ++n) {
    // Starts at a quarter turn, straight up, and goes anticlockwise in steps of a seventh of a
    // circle, about 51.4 degrees. Button 0 lands at (0, 230) and button 1 at about (-180, 143).
    const float a = 1.5707964f + 6.2831855f * static_cast<float>(n) / 7.0f;
    const TT t = newTypes[n];
    engine::UiButton* b = roundButton(nw->gameObject(), "BtnHvNew" + TurUpgMngr::TurretTypeName(t),
                                      ("ui/weapons/weapon_" + stem(t)).c_str(), {230.0f * std::cos(a), 230.0f * std::sin(a)},
                                      112, [hm, t](int) { hm->BuyNewTurretClick(t); });
    b->setDisabledTint(kWhite);
    // Type, button and image are stored together, so the manager can go through the offers without
    // knowing their places on the ring.
    hm->listNewButton.push_back({t, b, b->gameObject()->getComponent<engine::UiImage>()});
  }
  roundButton(nw->gameObject(), "BtnHvNewClose", "ui/btn_close", {}, 96, [hm](int) { hm->BtnHvNewCloseClick(); });
  hm->goHoverMenuNew = nw->gameObject();
  nw->gameObject()->setActive(false);

  // Confirm is one parcel above the centre and close one below, which leaves the chosen parcel
  // itself in view.
  engine::UiRect* conf = k::panel(canvas, "HoverMenuNewConfirm", k::kCentre, {}, {384, 384});
  roundButton(conf->gameObject(), "BtnHvNewConfConfirm", "ui/input/hover_btn_confirm", {0, 128}, 116,
              [hm](int) { hm->BtnHvNewConfConfirmClick(); });
  roundButton(conf->gameObject(), "BtnHvNewConfClose", "ui/btn_close", {0, -128}, 96,
              [hm](int) { hm->BtnHvNewConfCloseClick(); });
  hm->goHoverMenuNewConfirm = conf->gameObject();
  conf->gameObject()->setActive(false);

  // The settings panel: a full-screen layer that slides, holding the panel over the two rightmost
  // columns, with one row per shoot priority in their order.
  engine::GameObject* layer = k::fill(canvas, "HoverSettings")->gameObject();
  // The animation belongs to the full-screen layer, so the panel and its rows move along as
  // children.
  hm->animHoverSettings = layer->addComponent<MenuAnim>();
  const float panelW = 256.0f;
  const float panelH = 880.0f;
  // Anchored to the middle of the right edge. Moving the centre left by half the width puts the
  // panel's right side flush with the screen.
  engine::UiImage* panel = k::image(layer, "SettingsPanel", "ui/input/settings_panel", Vec2{1.0f, 0.5f},
                                    {-panelW * 0.5f, -40}, {panelW, panelH});
  k::text(panel->gameObject(), "SettingsTitle", "Shoot at", 34, k::kTop, {0, -52}, {220, 60}, kCream);
  // Labels, priorities and button names run in parallel: entry n of each describes the same row,
  // so a change of order must be made in all three.
  const char* labels[] = {"First in", "Last in", "Fastest", "Slowest", "Strongest", "Weakest"};
  const Turret::ShootPriority prios[] = {Turret::ShootPriority::FirstContact, Turret::ShootPriority::LastContact,
                                         Turret::ShootPriority::Fastest,      Turret::ShootPriority::Slowest,
                                         Turret::ShootPriority::Strongest,    Turret::ShootPriority::Weakest};
  // These are just the names of the button objects. The click itself calls SetTurSetShootPriority
  // with the row's priority.
  const char* handlers[] = {"BtnTurSetFirstContact", "BtnTurSetLastContact", "BtnTurSetFastest",
                            "BtnTurSetSlowest",      "BtnTurSetStrongest",   "BtnTurSetWeakest"};
  for (int n = 0; n < 6; ++n) {
    // Row centres go from 290 down to -300 in steps of 118; with rows 100 high that leaves gaps of
    // 18 pixels.
    const float rowY = panelH * 0.5f - 150.0f - 118.0f * static_cast<float>(n);
    const Turret::ShootPriority p = prios[n];
    engine::UiButton* row = k::button(panel->gameObject(), handlers[n], "ui/input/settings_row", k::kCentre, {0, rowY},
                                      {224, 100}, [hm, p](int) { hm->SetTurSetShootPriority(p); });
    k::image(row->gameObject(), "RadioOff", "ui/input/radio_off", k::kCentre, {-74, 0}, {48, 48})->setRaycastTarget(false);
    // Lies exactly over the empty radio picture and is created after it, so showing or hiding this
    // one picture switches the mark.
    engine::UiImage* on = k::image(row->gameObject(), "RadioOn", "ui/input/radio_on", k::kCentre, {-74, 0}, {48, 48});
    on->setRaycastTarget(false);
    // Row n's mark gets index n, which ties this list to the order of the priorities above.
    hm->listGoImgRadioRedShootPriority.push_back(on->gameObject());
    k::text(row->gameObject(), "Label", labels[n], 26, k::kCentre, {30, 0}, {150, 60}, kWhite, engine::FontStyle::Bold,
            engine::TextAlignment::MiddleLeft);
  }
  layer->setActive(false);

  // One pool per turret type.
  engine::GameObject* pools = scene.createObject("TurretPools");
  for (int t = 0; t < TurUpgMngr::iTurretCount; ++t) {
    auto* p = scene.createObject("PoolTur" + TurUpgMngr::TurretTypeName(t), pools)->addComponent<Pooler>();
    p->templateBase = TurretTemplates::For(static_cast<TT>(t));
    // At least one turret per pool, even when the level file gives zero or a negative count.
    p->iPoolCount = std::max(1, lf.pools.iTurret);
    // Indexed by the type's value, not by the order in the bar or on the ring.
    hm->listPoolerTur[static_cast<std::size_t>(t)] = p;
  }
}

// ---- The info panel ------------------------------------------------------------------------------------

void buildInfoPanel(engine::Scene& scene, TurretPreInfMngr* inf) {
  engine::GameObject* canvas = k::canvas(scene, "CanvasTurretPreInf", 0);
  // Half the panel's size plus 20 pixels on each axis gives a margin of 20 from the top and right
  // edges.
  engine::UiImage* panel = k::image(canvas, "TurretPreInf", "ui/input/info_panel", k::kTopRight, {-20 - 450, -20 - 75},
                                    {900, 150});
  inf->goTurretPreInf = panel->gameObject();
  // The picture covers x from -434 to -306 and the text box starts at -300, so the two do not
  // overlap. The gun is again just the first picture.
  inf->imgTurret = k::image(panel->gameObject(), "imgTurret", "turrets/gun_l0_04", k::kCentre, {-450 + 80, 0}, {128, 128});
  inf->imgTurret->setPreserveAspect(true);
  inf->txInf = k::text(panel->gameObject(), "txInf", "", 25, k::kCentre, {70, 0}, {740, 120}, kWhite,
                       engine::FontStyle::Regular, engine::TextAlignment::MiddleLeft);
  for (int t = 0; t < TurUpgMngr::iTurretCount; ++t) {
    // Filled in the order of the type values, as in the preview's list.
    inf->listTurretSprite.push_back(engine::Assets::sprite("turrets/" + stem(static_cast<TT>(t)) + "_l0_04"));
  }
  panel->gameObject()->setActive(false);
}

// ---- Help ---------------------------------------------------------------------------------------------

struct HelpPage {
  const char* title;
  const char* text;
  std::vector<std::pair<const char*, Vec2>> pictures;  // sprite, centre in the picture well
};

// The position in this list is the page number that the buttons pass to the help manager. Page
// count and paging buttons follow from the list's length, so a page can be added here alone. The
// texts and picture names are literals, so the pointers stay valid after the list itself is gone.
std::vector<HelpPage> helpPages() {
  return {
      {"The weapon bar",
       "Drag a turret from the bar at the bottom onto a free parcel. The guides and the range circle turn green "
       "where it can stand: let go there to buy it, anywhere else to change your mind.\n\nEach button shows its "
       "price and dims while you cannot pay it; a padlock marks a turret you have not reached yet.",
       {{"ui/weapons/weapon_gun", {-150, 120}}, {"ui/input/help_drag", {0, 0}}, {"ui/input/help_parcel_ok", {150, -110}}}},
      {"Damage and resistances",
       "Every shot carries one or two of four damage types: Physical, Fire, Lightning and Poison. Enemies resist "
       "some of them and shrug off part of that damage.\n\nThe badges on a turret's button tell what it deals. "
       "While you drag, the panel at the top tells which resistances it gets through.",
       {{"ui/badges/badge_physical", {-120, 90}}, {"ui/badges/badge_fire", {120, 90}},
        {"ui/badges/badge_lightning", {-120, -90}}, {"ui/badges/badge_poison", {120, -90}}}},
      {"Turret roles",
       "Guns hit at once. Cannons, plasma and rockets fire shells that chase their target. Flame and acid burn "
       "everything around it, tesla arcs strike two enemies together, and the slow turret deals no damage but "
       "holds enemies back for the others.\n\nMix them: no single type beats every wave.",
       {{"turrets/gun_l0_04", {-130, 110}}, {"turrets/rocket_l0_04", {130, 110}}, {"turrets/flame_l0_04", {-130, -110}},
        {"turrets/slow_l0_04", {130, -110}}}},
      {"The main target",
       "Tap an enemy on its way to mark it: every turret that can reach it fires at it first. Tap it again to let "
       "it go.\n\nWith two or more enemies about, the buttons at the lower left mark the toughest one and step the "
       "mark to the previous or the next enemy.",
       {{"effects/combat/target_marker_0", {0, 110}}, {"ui/weapons/weapon_target_prev", {-140, -110}},
        {"ui/weapons/weapon_target_set", {0, -110}}, {"ui/weapons/weapon_target_next", {140, -110}}}},
      {"Experience weapons",
       "Kills earn experience, and experience pays for three weapons: the bomb strikes every enemy in play, the gas "
       "slows them all, and a mine dragged onto a way blows up the first enemy to step on it and all around it.\n\n"
       "They are paid from this level's experience first, then from what you have saved. Bomb and gas recharge for "
       "a while and cost twice as much each time.",
       {{"ui/weapons/weapon_bomb", {-140, 0}}, {"ui/weapons/weapon_gas_slow", {0, 0}},
        {"ui/weapons/weapon_ground_mine", {140, 0}}}},
      {"Upgrades and settings",
       "Tap a turret for its menu: raise it to the next level (twice at most), sell it for part of what it cost, "
       "or open its settings to choose which enemies it shoots first.\n\nKeys: 1 to 9, 0 and - pick a turret, "
       "M a mine, G the gas, B the bomb; U upgrades and S sells; Space pauses, F runs fast, Esc goes back.",
       {{"ui/input/hover_btn_upgrade", {0, 120}}, {"ui/input/hover_btn_settings", {-120, -90}},
        {"ui/input/hover_btn_sell", {120, -90}}}},
  };
}

// Builds one full-screen layer per page and wires the paging. Every button gets the number of the
// page to act on: on page 0 of 6 close passes 0 and next passes 1; on page 5 previous passes 4 and
// done passes 5.
void buildHelp(engine::Scene& scene, Level* level, HelpMngr* help) {
  engine::GameObject* canvas = k::canvas(scene, "CanvasHelp", 3);
  const std::vector<HelpPage> pages = helpPages();
  const int iCount = static_cast<int>(pages.size());
  for (int n = 0; n < iCount; ++n) {
    const HelpPage& page = pages[static_cast<std::size_t>(n)];
    engine::GameObject* layer = k::fill(canvas, "HelpPage" + std::to_string(n))->gameObject();
    // Pushed once per page, in page order, so the index matches the number the buttons hand over.
    help->listMenuAnim.push_back(layer->addComponent<MenuAnim>());
    // The dim lets the pointer through: the level's controls (help, play, menu) stay usable.
    engine::UiImage* dim = k::image(layer, "HelpDim", "ui/menu_dim", k::kCentre, {}, {2048, 1280});
    dim->setRaycastTarget(false);
    engine::GameObject* bg = dim->gameObject();
    // A child of the dim, which is a child of the layer, so switching or sliding the layer takes
    // the whole page with it.
    engine::UiImage* panel = k::image(bg, "HelpPanel", "ui/input/help_page", k::kCentre, {0, -20}, {1440, 900});
    engine::GameObject* p = panel->gameObject();
    k::text(p, "HelpTitle", page.title, 54, k::kTop, {0, -62}, {1100, 80}, kCream);
    // Pages count from 0 in the code and from 1 on screen, so the first shows "1 / 6".
    k::text(p, "HelpCount", std::to_string(n + 1) + " / " + std::to_string(iCount), 30, k::kTop, {560, -62}, {160, 60},
            kCream, engine::FontStyle::Regular);
    engine::GameObject* well = k::panel(p, "HelpWell", k::kCentre, {-400, -30}, {520, 560})->gameObject();
    // Positions are relative to the well's centre. The well is 520 by 560, so a picture of 150
    // stays inside up to 185 pixels sideways and 205 up or down.
    for (const auto& [sprite, pos] : page.pictures) {
      engine::UiImage* img = k::image(well, "HelpPicture", sprite, k::kCentre, pos, {150, 150});
      img->setPreserveAspect(true);
      img->setRaycastTarget(false);
    }
    engine::UiText* tx = k::text(p, "HelpText", page.text, 34, k::kCentre, {230, -20}, {760, 600}, kWhite,
                                 engine::FontStyle::Regular, engine::TextAlignment::MiddleLeft);
    tx->setWrap(true);
    k::button(p, "BtnHelpClose" + std::to_string(n), "ui/btn_close", k::kTopRight, {-40, -44}, {96, 96},
              [help](int i) { help->CloseScr(i); }, n);
    // The first page has nothing before it and gets no such button, which also keeps -1 from being
    // passed on.
    if (n > 0) {
      k::button(p, "BtnHelpPrev" + std::to_string(n), "ui/input/help_prev", k::kBottomLeft, {110, 96}, {128, 128},
                [help](int i) { help->PrevScrClick(i); }, n - 1);
    }
    // The last page gets a done button in the same place, which closes it instead of asking for a
    // page beyond the end.
    if (n + 1 < iCount) {
      k::button(p, "BtnHelpNext" + std::to_string(n), "ui/input/help_next", k::kBottomRight, {-110, 96}, {128, 128},
                [help](int i) { help->ShowScr(i); }, n + 1);
    } else {
      k::button(p, "BtnHelpDone", "ui/input/help_done", k::kBottomRight, {-110, 96}, {128, 128},
                [help](int i) { help->CloseScr(i); }, n);
    }
    // Pages start hidden, so building the help does not open it.
    layer->setActive(false);
  }

  // The help button, among the controls of play: left of the pause button, the same size and
  // spacing (see the level scene's play buttons).
  if (level->goMenuGame) {
    const Vec2 size{116, 116};
    engine::UiRect* area = k::panel(level->goMenuGame, "BtnHelp", k::kTopRight, {-708, -66}, size);
    // The button sits on the area and both pictures let the pointer through, so the click works
    // the same whichever of the two is showing.
    area->gameObject()->addComponent<engine::UiButton>()->bind([help](int) { help->BtnHelpClick(); });
    help->imgHelpUnsel = k::image(area->gameObject(), "BtnHelpUnsel", "ui/input/btn_help_off", k::kCentre, {}, size);
    help->imgHelpSel = k::image(area->gameObject(), "BtnHelpSel", "ui/input/btn_help_on", k::kCentre, {}, size);
    help->imgHelpUnsel->setRaycastTarget(false);
    help->imgHelpSel->setRaycastTarget(false);
    help->imgHelpSel->gameObject()->setActive(false);
  }
}

}  // namespace

// The level must not be null: the bar is stored in it and the help button hangs on its play menu.
// The managers are created before any builder runs, since the builders write into them and bind
// clicks to them. Each builder fills a different manager.
void LevelInput::build(engine::Scene& scene, const LevelFile& lf, Level* level) {
  engine::GameObject* managers = scene.createObject("InputManagers");
  auto* im = managers->addComponent<InputMngr>();
  auto* hm = managers->addComponent<HoverMenuMngr>();
  auto* inf = managers->addComponent<TurretPreInfMngr>();
  auto* help = managers->addComponent<HelpMngr>();
  buildBar(scene, level, im);
  buildPreview(scene, lf, im);
  buildHoverMenus(scene, lf, hm);
  buildInfoPanel(scene, inf);
  buildHelp(scene, level, help);
}

}  // namespace scenes
