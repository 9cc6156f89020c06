/*
 * Converts between screen pixels and canvas pixels through one scale factor, and keeps each canvas
 * entered in RenderRegistry from its constructor to its destructor.
 */
#include "platform/render/Canvas.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/RenderRegistry.h"

namespace engine {

Canvas::Canvas() : creationOrder_(RenderRegistry::nextCreationOrder()) { RenderRegistry::add(this); }

Canvas::~Canvas() { RenderRegistry::remove(this); }

float Canvas::scaleFactor(Vec2 screen) const {
  const float s = std::min(screen.x / reference_.x, screen.y / reference_.y);
  // A screen with a zero side gives 0 here; returning 1 instead keeps size() and screenToCanvas()
  // from dividing by zero.
  return s > 0.0f ? s : 1.0f;
}

float Canvas::scaleFactor() const { return scaleFactor(currentScreenSize()); }

Vec2 Canvas::size(Vec2 screen) const { return screen / scaleFactor(screen); }

Vec2 Canvas::size() const { return size(currentScreenSize()); }

Vec2 Canvas::canvasToScreen(Vec2 p) const {
  const Vec2 screen = currentScreenSize();
  return screen * 0.5f + p * scaleFactor(screen);
}

Vec2 Canvas::screenToCanvas(Vec2 p) const {
  const Vec2 screen = currentScreenSize();
  return (p - screen * 0.5f) / scaleFactor(screen);
}

Vec2 Canvas::worldToCanvas(const Camera& camera, Vec3 world) const {
  return screenToCanvas(camera.worldToScreen(world));
}

}  // namespace engine
