#pragma once
// TurretTemplates: the recipes of the turret objects, built from the art in assets/turrets/.
//
// The level scene builder makes one pool per turret type with For(type) for the build menu, and
// lays the level file's preplaced turrets with PlacePreplaced once the parcel grid is built. The
// art is probed when a template is made (once per scene build); the copies share the sprites and
// the muzzle measurements.
//
// The angle count comes from the art: a type has as many angles N as there are files
// `turrets/<stem>_l0_<nn>.svg` (nn = 00, 01, …, index 0 at 0°, counter-clockwise; the art draws 16),
// and its levels 1 and 2 are loaded with the same N. Missing pictures give the engine's placeholder
// (logged once), so a turret still plays while its art is being drawn. The muzzle geometry comes
// from `turrets/shootpoints.json` (see assets/turrets/ART.md): `turrets.<Type>[level]` with its
// `vCenter` and the seven `vList` points; a missing or unreadable file, or a type or level it does
// not give, is logged and puts those muzzles at the turret's centre. The range circle is
// `effects/combat/range_circle` (one unit across at scale 1), the machine-gun flashes
// `effects/combat/muzzle_flash_<stem>_l<level>_<n>`.
//
// A turret object, as built (inactive parts marked):
//
//   "Turret<Type>" (tag "Turret")   SpriteRenderer (World): the body; CircleArea: the range;
//                                   ShootPoint × 3 (levels 0, 1, 2); Turret
//     "Radius"                      SpriteRenderer (Ground, in front of the tiles): range circle
//     "Dmg0", "Dmg1"                SpriteRenderer (World, a hair in front): damage-type badges
//     "GunShoot" (inactive)         SpriteRenderer (Effects), TurretFlash — Gun, Mach, Gaus, Laser
//     "TeslaBolt0", "TeslaBolt1"    TeslaBolt with its bolt sprite (inactive) — Tesla only

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "battlefield/LevelFile.h"
#include "combat/ShootPoint.h"
#include "combat/TurUpgMngr.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"

namespace engine {
class GameObject;
class Scene;
class Sprite;
}  // namespace engine

class Turret;

class TurretTemplates {
 public:
  using TurretTypes = TurUpgMngr::TurretTypes;

  // The muzzle geometry of one turret level, as the art measured it (world units relative to the
  // turret's position, for the level's picture at 0°).
  struct ShootPointData {
    engine::Vec3 vCenter{};
    std::array<engine::Vec3, ShootPoint::iPointCount> vList{};
  };
  using ShootPointLevels = std::array<ShootPointData, TurUpgMngr::iTurretLevelCount>;

  // Fewer angles than this would make a turning turret jump visibly; the art draws at least 16.
  static constexpr int iAngleCountMin = 16;

  // A complete turret of that type, idle (set up by StartGame, or by bAutoActivate at start).
  // An invalid type gives a Gun and logs "TurretTemplates->For : invalid turret type : <n>".
  static engine::Template For(TurretTypes turretType);

  // Lays a preplaced turret of the level file: a copy of For(type) in `scene` (under `parent` when
  // given) at the parcel's centre, marked on its parcel (Parcel.SetTurret), at the file's level.
  // With bAutoActivate it starts and activates itself once the scene has started; without, it
  // stands idle on its parcel at its level, pointing down, range circle hidden, until someone calls
  // StartGame and Activate. Call after ParcelMngr.BuildGrid, while the scene is being built. A
  // parcel that is not on the grid or not Empty logs
  // "TurretTemplates->PlacePreplaced : parcel (x, y) is not free" and lays nothing (null).
  static Turret* PlacePreplaced(engine::Scene& scene, const LevelFile::TurretData& turretData,
                                engine::GameObject* parent = nullptr);

  // ---- The art (used by the above; public for tests and tools) ---------------------------------
  // The file stem of a type: its name in lower case ("gun", "rocket").
  static std::string FileStem(TurretTypes turretType);
  // `turrets/<stem>_l<iLevel>_<nn>` for nn = 00, 01, … : while the files exist when iCount is 0,
  // else exactly iCount pictures (placeholders where missing). Never fewer than one.
  static std::vector<const engine::Sprite*> LoadAngles(TurretTypes turretType, int iLevel, int iCount = 0);
  // The muzzle geometry of every level of a type from a shootpoints.json text; sFileName names it
  // in the log. Anything missing or malformed is logged and left at the centre (all zero).
  static ShootPointLevels ParseShootPoints(std::string_view sText, TurretTypes turretType,
                                           const std::string& sFileName);
  // The same from the file (assets/turrets/shootpoints.json unless another path is given).
  static ShootPointLevels LoadShootPoints(TurretTypes turretType, const std::filesystem::path& path = {});
};
