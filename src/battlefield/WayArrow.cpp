/*
 * Runs a marker sprite along a way and animates it for the direction it faces. StartGame resets
 * the walk and places the arrow on point 0; each update then takes one step, and on passing a
 * point either snaps to it and turns, or deactivates the arrow at the last one. The direction
 * stored by the placement selects both the face and its list of glint frames, so it has to be
 * current before the sprite is refreshed.
 */
#include "battlefield/WayArrow.h"

#include <filesystem>
#include <string>

#include "battlefield/Way.h"
#include "battlefield/WayWalker.h"
#include "level/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Assets.h"
#include "platform/render/SpriteRenderer.h"

namespace {

// Every frame `<prefix><n>` the art has, n from 0; at least frame 0 (the placeholder while the
// art is missing).
std::vector<const engine::Sprite*> ArtFrames(const std::string& sPrefix) {
  std::vector<const engine::Sprite*> listFrame;
  // Numbering must have no gaps: with frames 0, 1 and 3 on disk, only 0 and 1 are loaded.
  for (int n = 0;; ++n) {
    const std::string sName = sPrefix + std::to_string(n);
    if (!std::filesystem::exists(engine::Assets::resolve(sName))) break;
    listFrame.push_back(engine::Assets::sprite(sName));
  }
  // Keeps the list non-empty, which the front() calls in ArrowTemplate rely on.
  if (listFrame.empty()) listFrame.push_back(engine::Assets::sprite(sPrefix + "0"));
  return listFrame;
}

}  // namespace

void WayArrow::awake() {
  if (!spriteRenderer) spriteRenderer = gameObject()->getComponent<engine::SpriteRenderer>();
}

void WayArrow::StartGame(float fSpeedNew, Way* wayNew) {
  if (!spriteRenderer) spriteRenderer = gameObject()->getComponent<engine::SpriteRenderer>();
  if (!wayNew || !wayNew->IsWalkable()) {
    engine::Log::write("WayArrow->StartGame : invalid way");
    // Drops the way of an earlier run, so update does nothing if the object is activated again
    // without a valid start.
    way = nullptr;
    gameObject()->setActive(false);
    return;
  }
  way = wayNew;
  fSpeed = fSpeedNew;
  // Point 0 is the first target although the arrow already stands on it. The first step forward
  // leads away from it and so counts as passing it, which puts the arrow back on point 0 and makes
  // point 1 the target.
  iPointTarget = 0;
  // A reused arrow starts its glint afresh; this has to precede the placement below, which already
  // draws a frame.
  iGlintNo_ = 0;
  fGlintTime_ = 0.0f;
  UpdatePositionForNewPoint(0);
}

void WayArrow::RemoveFromGame(bool /*bEndOfWay*/) { gameObject()->setActive(false); }

void WayArrow::UpdatePositionForNewPoint(int iPoint) {
  vForward = WayWalker::PlaceOnPoint(transform(), *way, iPoint);
  UpdateSprite();
}

void WayArrow::update() {
  // Returning here freezes the glint along with the walk.
  if (Level::ins && Level::ins->bPaused) return;
  if (!way) return;
  const float dt = engine::Time::deltaTime();

  if (WayWalker::Step(transform(), *way, iPointTarget, vForward, fSpeed * dt)) {
    if (iPointTarget >= way->GetLastIndex()) {
      RemoveFromGame(false);
      return;
    }
    // Placed on the point just passed, then aimed at the next. On a way of three points the
    // targets are 0, 1 and 2, and passing 2 ends the run above.
    UpdatePositionForNewPoint(iPointTarget);
    iPointTarget += 1;
  }

  const std::vector<const engine::Sprite*>* listFrame = FaceFrames();
  if (listFrame && listFrame->size() > 1 && fGlintFrameTime > 0.0f) {
    fGlintTime_ += dt;
    if (fGlintTime_ >= fGlintFrameTime) {
      // Subtracting keeps the remainder, so the pace does not drift: 0.13 s at 0.12 s per frame
      // carries 0.01 s over. At most one frame is advanced per update.
      fGlintTime_ -= fGlintFrameTime;
      iGlintNo_ = (iGlintNo_ + 1) % static_cast<int>(listFrame->size());
      UpdateSprite();
    }
  }
}

const std::vector<const engine::Sprite*>* WayArrow::FaceFrames() const {
  switch (WayWalker::GetFace(vForward)) {
    case WayWalker::Faces::Right: return &listSpriteRight;
    case WayWalker::Faces::Left: return &listSpriteLeft;
    case WayWalker::Faces::Top: return &listSpriteTop;
    case WayWalker::Faces::Bottom: return &listSpriteBottom;
  }
  return nullptr;
}

void WayArrow::UpdateSprite() {
  if (!spriteRenderer) return;
  const engine::Sprite* sprite = nullptr;
  switch (WayWalker::GetFace(vForward)) {
    case WayWalker::Faces::Right: sprite = spriteRight; break;
    case WayWalker::Faces::Left: sprite = spriteLeft; break;
    case WayWalker::Faces::Top: sprite = spriteTop; break;
    case WayWalker::Faces::Bottom: sprite = spriteBottom; break;
  }
  const std::vector<const engine::Sprite*>* listFrame = FaceFrames();
  // Glint frames take precedence over the single face sprite. The frame number survives a turn, so
  // it is wrapped to the new face's list: number 3 on a face with 2 frames shows frame 1.
  if (listFrame && !listFrame->empty()) sprite = (*listFrame)[static_cast<std::size_t>(iGlintNo_) % listFrame->size()];
  spriteRenderer->setSprite(sprite);
}

engine::Template WayArrow::ArrowTemplate() {
  const std::vector<const engine::Sprite*> listRight = ArtFrames("ways/arrow_right_");
  const std::vector<const engine::Sprite*> listLeft = ArtFrames("ways/arrow_left_");
  const std::vector<const engine::Sprite*> listTop = ArtFrames("ways/arrow_top_");
  const std::vector<const engine::Sprite*> listBottom = ArtFrames("ways/arrow_bottom_");
  // Captures by value, because the lambda can run after the local lists are gone.
  return engine::Template("WayArrow", [=](engine::GameObject& go) {
    auto* sr = go.addComponent<engine::SpriteRenderer>(listRight.front(), engine::SortingLayer::Ground);
    auto* arrow = go.addComponent<WayArrow>();
    arrow->spriteRenderer = sr;
    arrow->listSpriteRight = listRight;
    arrow->listSpriteLeft = listLeft;
    arrow->listSpriteTop = listTop;
    arrow->listSpriteBottom = listBottom;
    arrow->spriteRight = listRight.front();
    arrow->spriteLeft = listLeft.front();
    arrow->spriteTop = listTop.front();
    arrow->spriteBottom = listBottom.front();
  });
}
