#pragma once
// WayArrow: a marker that runs along a ground way when a wave is announced, so the player sees
// where the enemies will come from.
//
// A component of a pooled object (Level.poolerWayArrow; the template is ArrowTemplate()). The wave
// manager takes one arrow per ground way of the wave, activates it and calls StartGame(8, way);
// the arrow walks the way by the walkers' rule (WayWalker.h) and deactivates itself at the exit,
// which returns it to its pool. It stands still while the level is paused.
//
// It shows one face per direction. Each face may come with a few glint frames (`listSpriteRight`
// …), shown in turn on game time while the arrow runs; the face's first frame is `spriteRight` …
// so an arrow with no glint frames simply shows its faces.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

class Way;

class WayArrow : public engine::Component {
 public:
  Way* way = nullptr;
  // The arrow's face for each direction (template data).
  const engine::Sprite* spriteRight = nullptr;
  const engine::Sprite* spriteLeft = nullptr;
  const engine::Sprite* spriteTop = nullptr;
  const engine::Sprite* spriteBottom = nullptr;
  // Optional glint frames of each face, the face itself first (template data).
  std::vector<const engine::Sprite*> listSpriteRight;
  std::vector<const engine::Sprite*> listSpriteLeft;
  std::vector<const engine::Sprite*> listSpriteTop;
  std::vector<const engine::Sprite*> listSpriteBottom;
  // Seconds of game time per glint frame.
  float fGlintFrameTime = 0.12f;

  // Unit direction of the current segment, z = 0.
  engine::Vec3 vForward{};
  // World units per second.
  float fSpeed = 0.0f;
  // Index of the way point being walked to.
  int iPointTarget = 0;
  // The arrow's sprite; the template sets it, else it is looked up at awake.
  engine::SpriteRenderer* spriteRenderer = nullptr;

  // Starts the arrow at the first point of the way; it leaves point 0 in its first frame. A
  // missing way, or one with fewer than two points, logs
  // "WayArrow->StartGame : invalid way" and the arrow goes back to its pool at once.
  void StartGame(float fSpeedNew, Way* wayNew);
  float GetCurrentSpeed() const { return fSpeed; }
  // Deactivates the arrow (back to its pool). bEndOfWay is kept for symmetry with the enemies'
  // call; an arrow has nothing to settle either way.
  void RemoveFromGame(bool bEndOfWay);
  // Puts the arrow on way point iPoint, facing the next one.
  void UpdatePositionForNewPoint(int iPoint);

  // The template of the way-arrow pool: one sprite lying on the road (Ground layer, in front of
  // the tiles) with the four faces of `ways/arrow_<dir>_<n>` and their glint frames.
  static engine::Template ArrowTemplate();

 protected:
  void awake() override;
  void update() override;

 private:
  void UpdateSprite();
  const std::vector<const engine::Sprite*>* FaceFrames() const;

  int iGlintNo_ = 0;
  float fGlintTime_ = 0.0f;
};
