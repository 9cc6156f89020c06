/*
 * Builds turret objects from picture files and a JSON table of muzzle points. For gathers what the
 * copies of one turret type share into a TurretArt and returns a template whose function,
 * BuildTurret, adds the components and child objects to each new object. Missing or malformed
 * shoot points are logged and replaced by defaults, so a template still comes back. PlacePreplaced
 * uses For to put one turret of the level file on a free parcel; it must place the object before
 * StartGame, which takes the draw depth from the position.
 */
#include "combat/TurretTemplates.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "battlefield/Parcel.h"
#include "battlefield/ParcelMngr.h"
#include "combat/CombatTemplates.h"
#include "combat/TeslaBolt.h"
#include "combat/Turret.h"
#include "combat/TurretFlash.h"
#include "enemies/EnemyTemplates.h"
#include "level/ScrMngr.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics2d/TriggerArea.h"
#include "platform/render/Assets.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using Types = TurretTemplates::TurretTypes;
using json = nlohmann::json;

// What every copy of one template shares.
struct TurretArt {
  Types turretType = Types::Gun;
  std::string sName;
  // Indexed by level; For gives each level as many pictures as level 0, so one picture index means
  // the same angle at all levels.
  std::array<std::vector<const engine::Sprite*>, TurUpgMngr::iTurretLevelCount> listSprites;
  TurretTemplates::ShootPointLevels listShootPoint{};
  const engine::Sprite* spRadius = nullptr;
  std::array<std::vector<const engine::Sprite*>, TurUpgMngr::iTurretLevelCount> listSpriteGunShoot;
};

// Where the two damage icons (the 32 px badges) sit: the lower corners of the base plate, either
// side of a barrel pointing down, a hair in front of the body.
constexpr engine::Vec3 kDmg0Offset{-0.3f, -0.3f, -0.01f};
constexpr engine::Vec3 kDmg1Offset{0.3f, -0.3f, -0.01f};

bool IsValid(Types turretType) {
  const int t = static_cast<int>(turretType);
  return t >= 0 && t < TurUpgMngr::iTurretCount;
}

void BuildTurret(engine::GameObject& go, const TurretArt& art) {
  engine::Scene& scene = *go.scene();
  go.setTag("Turret");
  // The pictures run counter-clockwise from 0°, so three quarters of the way round is 270°: 16
  // pictures give 48 / 4 = index 12, and 12 × 22.5° = 270°. A single picture gives 3 / 4 = 0.
  const auto& listLevel0 = art.listSprites[0];
  // Pointing down, as StartGame will show it.
  const std::size_t iDown = (listLevel0.size() * 3) / 4;
  auto* sr = go.addComponent<engine::SpriteRenderer>(listLevel0[iDown < listLevel0.size() ? iDown : 0],
                                                     engine::SortingLayer::World);
  auto* range = go.addComponent<engine::CircleArea>(1.5f);
  range->setFilter(EnemyTemplates::iWeaponCategory, EnemyTemplates::iWeaponMask);

  std::vector<ShootPoint*> listShootPoints;
  // One ShootPoint per level, in level order, even where the file had no good entry, so that the
  // index in listShootPoints stays the level.
  for (const TurretTemplates::ShootPointData& data : art.listShootPoint) {
    auto* sp = go.addComponent<ShootPoint>();
    sp->vCenter = data.vCenter;
    sp->vList = data.vList;
    listShootPoints.push_back(sp);
  }

  auto* turret = go.addComponent<Turret>();
  turret->turretType = art.turretType;
  turret->spriteRenderer = sr;
  turret->cirCol2d = range;
  turret->listShootPoints = std::move(listShootPoints);
  turret->listSpritesLevel0 = art.listSprites[0];
  turret->listSpritesLevel1 = art.listSprites[1];
  turret->listSpritesLevel2 = art.listSprites[2];

  // Under the turrets and the enemies, over the tiles: the circle shows where the range reaches.
  engine::GameObject* goRadius = scene.createObject("Radius", &go);
  goRadius->transform().setLocalPosition(engine::Vec3{0.0f, 0.0f, -1.5f});
  turret->srTurRadius = goRadius->addComponent<engine::SpriteRenderer>(art.spRadius, engine::SortingLayer::Ground);
  turret->srTurRadius->setVisible(false);

  auto icon = [&](const char* sName, engine::Vec3 vOffset) {
    engine::GameObject* goIcon = scene.createObject(sName, &go);
    goIcon->transform().setLocalPosition(vOffset);
    return goIcon->addComponent<engine::SpriteRenderer>(nullptr, engine::SortingLayer::World);
  };
  turret->srDmg0 = icon("Dmg0", kDmg0Offset);
  turret->srDmg1 = icon("Dmg1", kDmg1Offset);

  if (Turret::IsMachGunType(art.turretType)) {
    engine::GameObject* goFlash = scene.createObject("GunShoot", &go);
    auto* srFlash = goFlash->addComponent<engine::SpriteRenderer>(art.listSpriteGunShoot[0].front(),
                                                                  engine::SortingLayer::Effects);
    auto* flash = goFlash->addComponent<TurretFlash>();
    flash->turret = turret;
    flash->spriteRenderer = srFlash;
    flash->listSpriteLevel = art.listSpriteGunShoot;
    // Dark until the turret fires; activating the object is what makes TurretFlash pick the next
    // picture.
    goFlash->setActive(false);
    turret->goGunShoot = goFlash;
  }
  if (art.turretType == Types::Tesla) {
    turret->teslaBolt_0 = CombatTemplates::AddTeslaBolt(go, "TeslaBolt0");
    turret->teslaBolt_1 = CombatTemplates::AddTeslaBolt(go, "TeslaBolt1");
  }
}

// Takes [x, y] or [x, y, z], with z = 0 when left out: [0.5, 0.2] becomes (0.5, 0.2, 0). It only
// ever clears bOk, so one flag can gather several reads and a good point does not hide an earlier
// bad one.
engine::Vec3 ReadPoint(const json& j, bool& bOk) {
  if (!j.is_array() || j.size() < 2 || j.size() > 3 || !j[0].is_number() || !j[1].is_number() ||
      (j.size() == 3 && !j[2].is_number())) {
    bOk = false;
    return {};
  }
  return {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
}

}  // namespace

std::string TurretTemplates::FileStem(TurretTypes turretType) {
  std::string sStem = TurUpgMngr::TurretTypeName(turretType);
  for (char& c : sStem) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return sStem;
}

// With a positive iCount it asks for exactly that many pictures, without looking whether the files
// exist; otherwise it counts up from 00 and stops at the first number with no file. Files 00 to 07
// and 09 thus give 8 pictures. The list is never empty, which For relies on when it calls front().
std::vector<const engine::Sprite*> TurretTemplates::LoadAngles(TurretTypes turretType, int iLevel, int iCount) {
  const std::string sPrefix = "turrets/" + FileStem(turretType) + "_l" + std::to_string(iLevel) + "_";
  auto name = [&](int n) {
    char sNo[16];
    std::snprintf(sNo, sizeof sNo, "%02d", n);
    return sPrefix + sNo;
  };
  std::vector<const engine::Sprite*> list;
  if (iCount > 0) {
    list.reserve(static_cast<std::size_t>(iCount));
    for (int n = 0; n < iCount; ++n) list.push_back(engine::Assets::sprite(name(n)));
    return list;
  }
  for (int n = 0;; ++n) {
    if (!std::filesystem::exists(engine::Assets::resolve(name(n)))) break;
    list.push_back(engine::Assets::sprite(name(n)));
  }
  if (list.empty()) list.push_back(engine::Assets::sprite(name(0)));
  return list;
}

// Trouble with the file as a whole returns defaults for every level, while a bad entry costs only
// its own level and the loop goes on. Each case is logged with the file name.
TurretTemplates::ShootPointLevels TurretTemplates::ParseShootPoints(std::string_view sText, TurretTypes turretType,
                                                                    const std::string& sFileName) {
  ShootPointLevels levels{};
  const std::string sType = TurUpgMngr::TurretTypeName(turretType);
  auto fail = [&](const std::string& sWhat) {
    engine::Log::write("TurretTemplates->LoadShootPoints : " + sFileName + ": " + sWhat + "; muzzles at the centre");
  };
  const json root = json::parse(sText, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    fail("not a JSON object");
    return levels;
  }
  const auto itTurrets = root.find("turrets");
  if (itTurrets == root.end() || !itTurrets->is_object()) {
    fail("no object \"turrets\"");
    return levels;
  }
  const auto it = itTurrets->find(sType);
  if (it == itTurrets->end() || !it->is_array()) {
    fail("no list \"turrets." + sType + "\"");
    return levels;
  }
  for (int L = 0; L < TurUpgMngr::iTurretLevelCount; ++L) {
    const std::string sWhere = "turrets." + sType + "[" + std::to_string(L) + "]";
    // The const operator[] of a JSON array does not check its bounds, so the size is tested before
    // the entry is taken.
    if (static_cast<std::size_t>(L) >= it->size()) {
      fail("no entry " + sWhere);
      continue;
    }
    const json& entry = (*it)[static_cast<std::size_t>(L)];
    bool bOk = entry.is_object();
    ShootPointData data;
    if (bOk) {
      // The entries are listed by level; one that says otherwise is a mistake of the file.
      const auto itLevel = entry.find("level");
      // A left-out level is accepted. The integer test comes before get<int>, which would throw on
      // a string, for example.
      if (itLevel != entry.end() && !(itLevel->is_number_integer() && itLevel->get<int>() == L)) bOk = false;
      const auto itCenter = entry.find("vCenter");
      const auto itList = entry.find("vList");
      if (itCenter == entry.end() || itList == entry.end()) {
        bOk = false;
      } else {
        data.vCenter = ReadPoint(*itCenter, bOk);
        if (!itList->is_array() || itList->size() != ShootPoint::iPointCount) {
          bOk = false;
        } else {
          for (std::size_t k = 0; k < data.vList.size(); ++k) data.vList[k] = ReadPoint((*itList)[k], bOk);
        }
      }
    }
    if (!bOk) {
      fail(sWhere + " needs \"level\" " + std::to_string(L) + ", \"vCenter\" [x, y, z] and " +
           std::to_string(ShootPoint::iPointCount) + " \"vList\" points [x, y, z]");
      continue;
    }
    // Stored only once the whole entry is good, so a half-read point list never reaches a turret.
    levels[static_cast<std::size_t>(L)] = data;
  }
  return levels;
}

TurretTemplates::ShootPointLevels TurretTemplates::LoadShootPoints(TurretTypes turretType,
                                                                   const std::filesystem::path& path) {
  const std::filesystem::path file = path.empty() ? engine::Assets::resolve("turrets/shootpoints.json") : path;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    engine::Log::write("TurretTemplates->LoadShootPoints : cannot read " + file.string() + "; muzzles at the centre");
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseShootPoints(text.str(), turretType, file.filename().string());
}

// Each call probes the picture files and reads the shoot points again; the copies made from one
// returned template share that result. An unknown type is logged and built as a Gun.
engine::Template TurretTemplates::For(TurretTypes turretType) {
  if (!IsValid(turretType)) {
    engine::Log::write("TurretTemplates->For : invalid turret type : " + std::to_string(static_cast<int>(turretType)));
    turretType = Types::Gun;
  }
  // The returned function holds this pointer, so the art outlives the call and is not copied for
  // each turret.
  auto art = std::make_shared<TurretArt>();
  art->turretType = turretType;
  art->sName = "Turret" + TurUpgMngr::TurretTypeName(turretType);
  art->listSprites[0] = LoadAngles(turretType, 0);
  // Every level turns through the same angles as level 0.
  const int iAngleCount = static_cast<int>(art->listSprites[0].size());
  // A placeholder means the first picture is missing, so the angle count says nothing and the
  // message is left out. A low count is only logged; the turret is still built.
  if (!art->listSprites[0].front()->isPlaceholder() && iAngleCount < iAngleCountMin) {
    engine::Log::write("TurretTemplates->For : " + FileStem(turretType) + " is drawn at " + std::to_string(iAngleCount) +
                       " angles, fewer than " + std::to_string(iAngleCountMin));
  }
  for (int L = 1; L < TurUpgMngr::iTurretLevelCount; ++L) {
    // iAngleCount is at least 1 here, so this takes the fixed-count path: a level with missing
    // files keeps the full length instead of ending early.
    art->listSprites[static_cast<std::size_t>(L)] = LoadAngles(turretType, L, iAngleCount);
  }
  art->listShootPoint = LoadShootPoints(turretType);
  art->spRadius = engine::Assets::sprite("effects/combat/range_circle");
  if (Turret::IsMachGunType(turretType)) {
    // Each level's own flash, with a burst on every barrel; the plain one where a level has none.
    for (int L = 0; L < TurUpgMngr::iTurretLevelCount; ++L) {
      art->listSpriteGunShoot[static_cast<std::size_t>(L)] = CombatTemplates::ProbeFrames(
          {"effects/combat/muzzle_flash_" + FileStem(turretType) + "_l" + std::to_string(L) + "_",
           "effects/combat/muzzle_flash_"});
    }
  }
  // Copied out first: the order in which arguments are evaluated is unspecified and the capture
  // empties art, so reading art->sName inside the call could go through a null pointer.
  const std::string sName = art->sName;
  return engine::Template(sName, [art = std::move(art)](engine::GameObject& go) { BuildTurret(go, *art); });
}

// Returns null, with no object created, when there is no ParcelMngr, the coordinates yield no
// parcel, or the parcel is not Empty.
Turret* TurretTemplates::PlacePreplaced(engine::Scene& scene, const LevelFile::TurretData& turretData,
                                        engine::GameObject* parent) {
  // Called while the scene is being built: the grid and the balance tables must know themselves
  // (their awake sets `ins`) before the parcel is looked up and the turret is set up.
  scene.engine().flushAwakes();
  Parcel* parcel = ParcelMngr::ins ? ParcelMngr::ins->GetParcel(turretData.iParcelX, turretData.iParcelY) : nullptr;
  if (!parcel || parcel->state != ParcelMngr::ParcelStates::Empty) {
    engine::Log::write("TurretTemplates->PlacePreplaced : parcel (" + std::to_string(turretData.iParcelX) + ", " +
                       std::to_string(turretData.iParcelY) + ") is not free");
    return nullptr;
  }
  engine::GameObject* go = scene.instantiate(For(turretData.turretType), parent);
  go->transform().setPosition(ScrMngr::ParcelToWorld(turretData.iParcelX, turretData.iParcelY));
  Turret* turret = go->getComponent<Turret>();
  // An auto-activating turret skips the StartGame below and sets itself up once the scene has
  // started, so its level has to be stored on it here.
  turret->iLevel = turretData.iLevel;
  turret->bAutoActivate = turretData.bAutoActivate;
  if (!turretData.bAutoActivate) {
    // Standing idle: the right picture and depth now, but no range circle over the field.
    turret->StartGame(turretData.iLevel);
    turret->HideRadius();
  }
  parcel->SetTurret(turret);
  return turret;
}
