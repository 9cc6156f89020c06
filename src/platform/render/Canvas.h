#pragma once
// Canvas: the root of a user interface laid over the whole screen.
//
// UI elements are objects below the canvas's object with a UiRect (and a UiImage, UiText or
// UiButton). They are laid out in canvas pixels of a 2048 × 1280 reference screen, and the canvas
// maps those to the real screen:
//
//   scale factor = min(screen width ÷ 2048, screen height ÷ 1280)
//
// so the reference rectangle always fits the screen whole and coincides with the letterboxed
// view of a camera fixed to the 1.6 aspect (128 canvas pixels per world unit in any window shape;
// on a 1.6 screen nothing is cut or added). The canvas itself covers the whole screen: on a screen
// of another shape it is larger than 2048 × 1280 along the long side, and anchors at its edges
// follow the screen's edges.
//
// Canvas coordinates have their origin at the screen's centre, x right, y up, in canvas pixels;
// canvas ↔ screen conversions are below. The canvas object needs no UiRect (one would be ignored).
//
// Owned by its object, usually a root object of a scene. Canvases draw after the world, in
// ascending sortOrder (then creation order); within one, elements draw in hierarchy order.
// Nested canvases are not supported: a canvas below another draws on its own, not as part of it.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Camera;

class Canvas : public Component {
 public:
  static constexpr Vec2 kReferenceResolution{2048.0f, 1280.0f};

  Canvas();
  ~Canvas() override;

  int sortOrder() const { return sortOrder_; }
  void setSortOrder(int order) { sortOrder_ = order; }
  Vec2 referenceResolution() const { return reference_; }
  void setReferenceResolution(Vec2 reference) { reference_ = reference; }

  // Screen pixels per canvas pixel, and the canvas's size in canvas pixels, for the engine's
  // screen (Input's size) or a given one.
  float scaleFactor() const;
  float scaleFactor(Vec2 screenSize) const;
  Vec2 size() const;
  Vec2 size(Vec2 screenSize) const;

  Vec2 canvasToScreen(Vec2 canvasPoint) const;
  Vec2 screenToCanvas(Vec2 screenPoint) const;
  // The canvas point over a world point, as `camera` shows it.
  Vec2 worldToCanvas(const Camera& camera, Vec3 world) const;

  std::uint64_t creationOrder() const { return creationOrder_; }

 private:
  Vec2 reference_ = kReferenceResolution;
  int sortOrder_ = 0;
  std::uint64_t creationOrder_;
};

}  // namespace engine
