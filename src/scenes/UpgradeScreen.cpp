/*
 * Builds the upgrade panel and its manager, then ties them together in both directions. The
 * manager is created first, because the button handlers capture its pointer; each builder then
 * stores the elements it makes in the manager's lists, indexed by turret type or by row. Button
 * numbers use those same indexes, so a press leads straight to its entry. Creation order also
 * matters for drawing: covers are made after the rows they hide. Texts and pictures set here are
 * only starting values.
 */
#include "scenes/UpgradeScreen.h"

#include <array>
#include <string>

#include "level/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Assets.h"
#include "platform/render/UiButton.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiText.h"
#include "progression/MenuUpgMngr.h"
#include "scenes/SceneKit.h"

namespace scenes {
namespace {

using engine::Vec2;
namespace k = kit;

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kCream{1.0f, 0.95f, 0.82f, 1};
constexpr engine::Color kAmber{1.0f, 0.84f, 0.43f, 1};

// By turret type: the selector's pictures and the names the player reads.
constexpr std::array<const char*, TurUpgMngr::iTurretCount> kTurretPicture = {
    "gun", "mach", "gaus", "laser", "slow", "canon", "plasma", "flame", "acid", "rocket", "tesla"};
// Indexed by turret type, in the same order as kTurretPicture. The array size is fixed by
// iTurretCount: an extra entry does not compile, but a missing one leaves a null pointer that
// would break the string building in buildSelector.
constexpr std::array<const char*, TurUpgMngr::iTurretCount> kTurretName = {
    "Gun",   "Machine gun", "Gauss cannon", "Laser",  "Frost tower", "Cannon",
    "Plasma", "Flamethrower", "Acid sprayer", "Rocket launcher", "Tesla coil"};
// By row: picture and name.
constexpr std::array<const char*, MenuUpgMngr::iRowCount> kRowPicture = {"physical", "fire", "lightning",
                                                                         "poison",   "radius", "time"};
constexpr std::array<const char*, MenuUpgMngr::iRowCount> kRowName = {"Physical", "Fire",   "Lightning",
                                                                      "Poison",   "Radius", "Effect time"};

// Layout in canvas pixels from the panel's centre: the selector on the left, the rows on the right.
constexpr Vec2 kPanelSize{1960, 1220};
// The selector's four columns span x -940 to -280 and the rows -230 to 930, so the two halves stay
// 50 pixels apart inside a panel that reaches ±980.
constexpr float kSelectorX = -610.0f;
constexpr float kTileStep = 168.0f;
constexpr float kTileSize = 156.0f;
constexpr float kRowsX = 350.0f;
constexpr Vec2 kRowSize{1160, 128};
constexpr float kRowTopY = 290.0f;
constexpr float kRowStep = 138.0f;

void buildSelector(engine::GameObject* panel, MenuUpgMngr* menu) {
  for (int d = 0; d < TurUpgMngr::iDamageTypeCount; ++d) {
    // Damage badges reuse the row picture names, so the first iDamageTypeCount rows must be the
    // damage types, in the same order.
    menu->listSpriteDamage[static_cast<std::size_t>(d)] =
        engine::Assets::sprite(std::string("ui/badges/badge_") + kRowPicture[static_cast<std::size_t>(d)]);
  }
  for (int t = 0; t < TurUpgMngr::iTurretCount; ++t) {
    const int col = t % 4;
    const int line = t / 4;
    const Vec2 pos{kSelectorX + (static_cast<float>(col) - 1.5f) * kTileStep, 360.0f - static_cast<float>(line) * kTileStep};
    engine::UiButton* tile =
        k::button(panel, "BtnUpgTurret" + std::to_string(t), std::string("ui/weapons/weapon_") + kTurretPicture[t],
                  k::kCentre, pos, {kTileSize, kTileSize}, [menu](int n) { menu->BtnTurrectClick(n); }, t);
    menu->listImgTurret[static_cast<std::size_t>(t)] = tile->targetImage();
    // Reaches 12 pixels beyond the tile on each side, which just fills the gap between neighbours
    // (168 - 156).
    engine::UiImage* frame = k::image(tile->gameObject(), "SelFrame", "ui/upgrades/upg_tile_sel", k::kCentre, {}, {kTileSize + 24, kTileSize + 24});
    frame->setRaycastTarget(false);
    menu->listGoTurretSel[static_cast<std::size_t>(t)] = frame->gameObject();
    // The picture's two sockets for damage badges (at (100, 30) and (100, 62) of its 128 px).
    const float fScale = kTileSize / 128.0f;
    for (std::size_t i = 0; i < 2; ++i) {
      // Socket positions are counted from the picture's top left, while offsets here run from its
      // centre with y up: (100, 30) becomes (100 - 64, 64 - 30) = (36, 34), and the second socket
      // (36, 2). Scaled by 156 / 128, the first badge sits at about (43.9, 41.4).
      engine::UiImage* badge = k::image(tile->gameObject(), "DamageBadge" + std::to_string(i), "ui/badges/badge_physical",
                                        k::kCentre, {36.0f * fScale, (34.0f - 32.0f * static_cast<float>(i)) * fScale},
                                        {34.0f * fScale, 34.0f * fScale});
      badge->setRaycastTarget(false);
      menu->listImgTurretDamage[static_cast<std::size_t>(t)][i] = badge;
    }
    // Hangs on the lower right corner and sticks out 4 pixels past the tile (44 + 38 against 78).
    engine::UiImage* lock = k::image(tile->gameObject(), "LockMark", "ui/upgrades/upg_lock", k::kCentre, {44, -44}, {76, 76});
    lock->setRaycastTarget(false);
    menu->listGoTurretLockedImg[static_cast<std::size_t>(t)] = lock->gameObject();
    menu->listTurretName[static_cast<std::size_t>(t)] = kTurretName[t];
  }
}

// Builds row `r` and fills entry `r` of each of the manager's row lists. Columns are measured from
// the row's left edge, but positions are centres, so a left-aligned text is written as its start
// plus half its width: the name starts at 146 and is 280 wide, hence 146 + 140.
void buildRow(engine::GameObject* panel, MenuUpgMngr* menu, int r) {
  const auto ri = static_cast<std::size_t>(r);
  // Rows are 128 high and 138 apart, which leaves 10 pixels between them; row 5 is centred at 290
  // - 690 = -400.
  const float y = kRowTopY - static_cast<float>(r) * kRowStep;
  engine::GameObject* row =
      k::image(panel, "UpgRow" + std::to_string(r), "ui/upgrades/upg_row", k::kCentre, {kRowsX, y}, kRowSize)->gameObject();
  const float left = -kRowSize.x * 0.5f;

  engine::UiImage* pic = k::image(row, "Picture", std::string("ui/upgrades/upg_row_") + kRowPicture[ri], k::kCentre,
                                  {left + 72, 0}, {108, 108});
  pic->setRaycastTarget(false);
  menu->listUpgImage[ri] = pic;
  k::text(row, "Name", kRowName[ri], 44, k::kCentre, {left + 146 + 140, 2}, {280, 70}, kCream, engine::FontStyle::Bold,
          engine::TextAlignment::MiddleLeft);

  // The level sits on the badge, so the pop of a purchase grows both.
  engine::UiImage* badge = k::image(row, "LevelBg", "ui/upgrades/upg_level_badge", k::kCentre, {left + 520, 0}, {108, 108});
  badge->setRaycastTarget(false);
  menu->listCurLevelBg[ri] = badge->gameObject();
  menu->listUpgLevel[ri] = k::text(badge->gameObject(), "txLevel", "1", 48, k::kCentre, {0, 2}, {100, 70}, kWhite);

  k::image(row, "CostIcon", "ui/icon_exp", k::kCentre, {left + 630, 0}, {60, 60})->setRaycastTarget(false);
  menu->listUpgCost[ri] = k::text(row, "txCost", "0", 46, k::kCentre, {left + 672 + 80, 2}, {160, 70}, kAmber,
                                  engine::FontStyle::Bold, engine::TextAlignment::MiddleLeft);

  engine::UiButton* buy = k::button(row, "BtnUpgRow" + std::to_string(r), "ui/upgrades/upg_btn_buy", k::kCentre,
                                    {left + 988, 0}, {336, 108}, [menu](int n) { menu->BtnUpgUpgradeClick(n); }, r);
  buy->setPressedSprite(engine::Assets::sprite("ui/upgrades/upg_btn_buy_pressed"));
  buy->setDisabledSprite(engine::Assets::sprite("ui/upgrades/upg_btn_buy_disabled"));
  // A white tint leaves the disabled picture in its own colours instead of dimming it a second
  // time.
  buy->setDisabledTint({1, 1, 1, 1});
  menu->listUpgButton[ri] = buy;
  menu->listTextButton[ri] = k::text(buy->gameObject(), "Label", "Upgrade", 34, k::kCentre, {0, 4}, {316, 80}, kWhite);
  // The label lies over the button, so it must let presses through.
  menu->listTextButton[ri]->setRaycastTarget(false);

  // Drawn over the row and taking its presses: a row the turret does not have.
  menu->listBlack[ri] = k::image(row, "Black", "ui/upgrades/upg_row_cover", k::kCentre, {}, kRowSize)->gameObject();
}

}  // namespace

// `canvas` must belong to a scene, as the manager's object is created there and not under the
// panel. `level` is only stored in the replay handler, so it has to stay valid for as long as that
// button can be pressed.
engine::GameObject* buildUpgradeScreen(engine::GameObject* canvas, Level* level) {
  auto* menu = canvas->scene()->createObject("MenuUpgMngr")->addComponent<MenuUpgMngr>();

  engine::GameObject* panel = k::image(canvas, "MenuUpgrade", "ui/upgrades/upg_panel", k::kCentre, {}, kPanelSize)->gameObject();
  k::text(panel, "MenuUpgradeTitle", "Upgrades", 62, k::kTop, {0, -62}, {700, 90}, kCream);

  // Header: the stored experience on the left, the video offer on the right, both clear of the
  // strip in the middle of the screen's top where a banner advertisement shows in menus.
  engine::GameObject* chip =
      k::image(panel, "UserExp", "ui/upgrades/upg_exp_chip", k::kTopLeft, {40 + 160, -66}, {320, 100})->gameObject();
  k::image(chip, "Icon", "ui/icon_exp", k::kCentre, {-160 + 54, 0}, {72, 72});
  menu->txUserExp = k::text(chip, "txUserExp", "0", 52, k::kCentre, {40, 2}, {200, 80}, kWhite, engine::FontStyle::Bold,
                            engine::TextAlignment::MiddleLeft);
  // Mirrors the experience chip: the centre is 40 + 160 pixels in from the right edge, leaving the
  // same 40 pixel margin for a 320 wide button.
  engine::UiButton* video = k::button(panel, "BtnUpgReelAds", "ui/upgrades/upg_btn_video", k::kTopRight,
                                      {-40 - 160, -66}, {320, 108}, [menu](int) { menu->BtnShowReelAdsClick(); });
  menu->txExpReward = k::text(video->gameObject(), "txExpReward", "200", 46, k::kCentre, {-160 + 136 + 80, 4}, {160, 70},
                              kWhite, engine::FontStyle::Bold, engine::TextAlignment::MiddleLeft);
  menu->txExpReward->setRaycastTarget(false);
  menu->btnReelAds = video;

  buildSelector(panel, menu);
  // Replay goes directly to the level, while play goes through the manager's own click method.
  k::button(panel, "BtnUpgradeReplay", "ui/btn_round_replay", k::kCentre, {kSelectorX - 150, -250}, {190, 190},
            [level](int) { level->UpgradeScrReplay(); });
  k::button(panel, "BtnUpgradePlay", "ui/btn_round_play", k::kCentre, {kSelectorX + 150, -250}, {230, 230},
            [menu](int) { menu->BtnUpgPlayClick(); });

  // Its box ends at y 365, one pixel above the locked cover's top at 364, so the name stays
  // readable when the turret is locked.
  menu->txTurretName = k::text(panel, "txTurretName", "", 60, k::kCentre, {kRowsX, 410}, {1100, 90}, kAmber);
  for (int r = 0; r < MenuUpgMngr::iRowCount; ++r) buildRow(panel, menu, r);

  // A locked turret: one cover over all its rows, with the level that unlocks it.
  const float coverTop = kRowTopY + kRowSize.y * 0.5f + 10.0f;
  // The 5 is the index of the last row and must follow iRowCount. With the present layout the
  // cover runs from 290 + 64 + 10 = 364 down to 290 - 690 - 64 - 10 = -474: 838 high and centred
  // at -55.
  const float coverBottom = kRowTopY - 5.0f * kRowStep - kRowSize.y * 0.5f - 10.0f;
  menu->goBlackTurretLocked = k::image(panel, "BlackTurretLocked", "ui/upgrades/upg_locked_cover", k::kCentre,
                                       {kRowsX, (coverTop + coverBottom) * 0.5f}, {kRowSize.x + 20, coverTop - coverBottom})
                                  ->gameObject();
  // A child of the panel and not of the cover, so hiding the cover does not hide this text: the
  // two have to be switched together.
  menu->txTurretLocked = k::text(panel, "txTurretLocked", "", 60, k::kCentre, {kRowsX, (coverTop + coverBottom) * 0.5f - 90},
                                 {1000, 200}, kCream);
  menu->txTurretLocked->setWrap(true);
  return panel;
}

}  // namespace scenes
