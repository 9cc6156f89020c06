#pragma once
// EnemyTemplates: the recipes of the level's enemy and explosion pools, built from the art in
// assets/enemies/, assets/effects/ and assets/ui/badges/.
//
// The level scene builder makes the pools: first the two explosion pools from Explosion(false)
// and Explosion(true), then Level.poolerEnemy from Ground(small, big) and Level.poolerEnemyAir
// from Air(small, big), passing the explosion pools so that destroyed enemies can take their
// effects. Every template carries one EnemySpriteSet per type its pool is used for: every enemy
// type for the ground pool, RobotA (the air ways' walker) for the air pool. No enemy type is of
// main type Air, so the wave manager takes every enemy — RobotA on an air way included — from
// the ground pool; the air pool stays a scene reference that nothing draws from today.
//
// Frame counts come from the art, not from here: a type has as many walk frames as there are
// files `enemies/<stem>_bottom_<n>.svg` (n from 0), and every facing and shadow list has that
// many; an explosion has as many frames as `effects/explosion_<small|big>_<n>.svg`. A file that
// is missing gives the engine's placeholder sprite (logged once), so the game runs while the art
// is being drawn. The walk-cycle distances are the strides the art is drawn with (see
// assets/enemies/ART.md), kept here because they are part of how an animation reads, not of a
// picture.
//
// The art is probed when a template is made (once per scene build); copies share the sprites.
//
// An enemy object, as built:
//
//   "Enemy" (tag "Enemy")        SpriteRenderer (World; Effects for the air pool), CircleArea, Enemy
//     "Shadow"                   SpriteRenderer (Ground, in front of the tiles)
//     "HealthBar"                SpriteRenderer: the bar's back (WorldUi)
//       "Fill"                   SpriteRenderer: the fill (WorldUi)
//       "ResistAnchor"           where the badges go
//   "CanvasEnemyBadges"          the scene's one badge canvas (below the level's interface)
//     "BadgesEnemy"              UiRect, EnemyUiFollow: the enemy's row of iBadgeCount icons with
//                                their numbers, shown by the enemy (Enemy.goResist)

#include <cstdint>
#include <string>
#include <vector>

#include "enemies/EnemyInfo.h"
#include "enemies/EnemySpriteSet.h"
#include "platform/core/Template.h"

namespace engine {
class Canvas;
class Scene;
}  // namespace engine

class Pooler;

class EnemyTemplates {
 public:
  // Badge slots over each enemy: one per damage type, so every resistance can show.
  static constexpr int iBadgeCount = 4;
  // Radius of the enemy's trigger area, world units: what a turret's range has to reach.
  static constexpr float fColliderRadius = 0.3f;
  // Trigger filters (engine::TriggerArea::setFilter): enemies meet weapons — turret ranges, shots,
  // sprays, mines — and nothing else; enemies among themselves and weapons among themselves never
  // pair, so a crowded way or a cluster of ranges costs the trigger areas nothing. Areas left at the
  // engine's default filter (category 1, every mask bit) still meet both kinds.
  static constexpr std::uint32_t iEnemyCategory = 1u << 2;
  static constexpr std::uint32_t iEnemyMask = ~iEnemyCategory;
  static constexpr std::uint32_t iWeaponCategory = 1u << 1;
  static constexpr std::uint32_t iWeaponMask = 1u | iEnemyCategory;
  // Seconds a Humanoid body fades.
  static constexpr float fBodyFadeTime = 1.0f;
  // Seconds each explosion frame shows.
  static constexpr float fExplosionFrameTime = 0.05f;

  static constexpr const char* kBadgeCanvasName = "CanvasEnemyBadges";

  // The ground pool's enemy: a sprite set for every enemy type.
  static engine::Template Ground(Pooler* poolerExp = nullptr, Pooler* poolerExpBig = nullptr);
  // The air pool's enemy, a RobotA; no enemy type maps to main type Air, so it is not drawn from.
  static engine::Template Air(Pooler* poolerExp = nullptr, Pooler* poolerExpBig = nullptr);
  // A one-shot explosion (SpriteRenderer on the Effects layer and a SpriteAnim): the small one
  // for ponies, the big one for vehicles and tanks.
  static engine::Template Explosion(bool bBig);

  // The scene's canvas of enemy badges: the object "CanvasEnemyBadges", made on first use (the
  // first enemy copy). One canvas for all keeps the interface's layout work linear in the enemies.
  static engine::Canvas* BadgeCanvas(engine::Scene& scene);

  // The set of one type from the files `enemies/<sStem>_…`; the death poses only for Humanoids.
  static EnemySpriteSet LoadSpriteSet(EnemyInfo::EnemyTypes enemyType, const std::string& sStem,
                                      float fWalkCycleDistance);
  // `<sPrefix><n><sSuffix>` for n = 0, 1, … while the file exists; frame 0 alone (a placeholder)
  // when none does.
  static std::vector<engine::Sprite*> LoadFrames(const std::string& sPrefix, const std::string& sSuffix = "");
  // The file stem of a type: its name in snake case ("soldier_red"), RobotA as "robota".
  static std::string FileStem(EnemyInfo::EnemyTypes enemyType);
  // World units of one full walk cycle, as the type's art is drawn.
  static float WalkCycleDistance(EnemyInfo::EnemyTypes enemyType);
};
