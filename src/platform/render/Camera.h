#pragma once
// Camera: an orthographic view of the world, looking down the z axis from its object's position.
//
// orthographicSize is half the view's height in world units (5 shows the 10-unit-high battlefield).
// The aspect (width ÷ height) follows the screen until the game fixes it — the level fixes it to
// 2048 ÷ 1280 = 1.6 whatever the window — and then the view is letterboxed or pillarboxed: it
// fills the largest centred rectangle of that aspect inside the screen (the viewport), and the
// bars around it are left black. The camera's rotation and scale are not used.
//
// Screen pixels are the output's (the window's drawable) pixels, origin bottom-left, y up — the
// same as touches and the mouse. The conversions below use the engine's screen size
// (Input::screenWidth()/screenHeight(), which back ends keep equal to their output size); a
// back end passes its own output size to view().
//
// Owned by its object; any number may exist. Each frame every active, enabled camera draws the
// layers of its mask into its viewport, cameras with a smaller depth first. A camera that clears
// fills its viewport with its background colour first. Camera::main() is the one the game means
// by "the camera".

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Rect.h"
#include "platform/render/SortingLayer.h"

namespace engine {

// A camera's mapping for one screen size: a value, valid until the camera or the screen changes.
struct CameraView {
  Rect viewport;               // screen pixels, whole numbers
  Vec2 center{};               // world point at the viewport's centre
  float pixelsPerUnit = 1.0f;  // screen pixels per world unit

  Vec2 worldToScreen(Vec2 world) const { return viewport.center() + (world - center) * pixelsPerUnit; }
  Vec2 screenToWorld(Vec2 screen) const { return center + (screen - viewport.center()) / pixelsPerUnit; }
  // The world rectangle the viewport shows.
  Rect worldBounds() const {
    const Vec2 half = viewport.size() / (2.0f * pixelsPerUnit);
    return Rect::fromMinMax(center - half, center + half);
  }
};

class Camera : public Component {
 public:
  static constexpr const char* kMainTag = "MainCamera";

  Camera();
  ~Camera() override;

  // The first active, enabled camera tagged "MainCamera"; else the first active, enabled camera;
  // else nullptr.
  static Camera* main();

  float orthographicSize() const { return orthographicSize_; }
  void setOrthographicSize(float halfHeight) { orthographicSize_ = halfHeight; }

  // The fixed aspect, or the screen's while none is fixed.
  float aspect() const;
  void setAspect(float widthOverHeight) { fixedAspect_ = widthOverHeight; }
  void resetAspect() { fixedAspect_ = 0.0f; }
  bool hasFixedAspect() const { return fixedAspect_ > 0.0f; }

  LayerMask layerMask() const { return layerMask_; }
  void setLayerMask(LayerMask mask) { layerMask_ = mask; }
  int depth() const { return depth_; }
  void setDepth(int depth) { depth_ = depth; }
  bool clearsBackground() const { return clears_; }
  void setClearsBackground(bool clears) { clears_ = clears; }
  Color backgroundColor() const { return background_; }
  void setBackgroundColor(Color color) { background_ = color; }

  // Screen pixel → world point (z 0), and world point → screen pixel. Points outside the viewport
  // convert as well (they lie on the bars or off screen).
  Vec3 screenToWorld(Vec2 screen) const;
  Vec2 worldToScreen(Vec3 world) const;
  Rect viewport() const;

  CameraView view(Vec2 screenSize) const;
  float aspectFor(Vec2 screenSize) const;

  std::uint64_t creationOrder() const { return creationOrder_; }

 private:
  float orthographicSize_ = 5.0f;
  float fixedAspect_ = 0.0f;
  LayerMask layerMask_ = kAllLayers;
  int depth_ = 0;
  bool clears_ = true;
  Color background_{0.0f, 0.0f, 0.0f, 1.0f};
  std::uint64_t creationOrder_;
};

// The engine's screen size in pixels (Input's), as the conversions of Camera and Canvas use it.
Vec2 currentScreenSize();

}  // namespace engine
