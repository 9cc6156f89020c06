/*
 * Registers each camera for as long as it lives and derives its screen mapping on demand. The
 * conversions and viewport() all go through view(), which fits the aspect into the screen and
 * takes the centre from the object's position, so no mapping is cached that could go stale.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderRegistry.h"

namespace engine {

Vec2 currentScreenSize() {
  if (!Engine::exists()) return {2048.0f, 1280.0f};
  const InputState& in = Engine::current().input();
  // At least 1 pixel each way, so the divisions by screen size stay finite.
  return {static_cast<float>(in.screenWidth() > 0 ? in.screenWidth() : 1),
          static_cast<float>(in.screenHeight() > 0 ? in.screenHeight() : 1)};
}

Camera::Camera() : creationOrder_(RenderRegistry::nextCreationOrder()) { RenderRegistry::add(this); }

Camera::~Camera() { RenderRegistry::remove(this); }

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : RenderRegistry::cameras()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->gameObject()->tag() == kMainTag) return c;
    // Only a fallback: a tagged camera may still follow.
    if (!first) first = c;
  }
  return first;
}

float Camera::aspectFor(Vec2 screen) const {
  if (fixedAspect_ > 0.0f) return fixedAspect_;
  return screen.y > 0.0f ? screen.x / screen.y : 1.0f;
}

float Camera::aspect() const { return aspectFor(currentScreenSize()); }

CameraView Camera::view(Vec2 screen) const {
  const float a = aspectFor(screen);
  Rect vp;
  // On 1920 x 1080 with aspect 1.6, 1080 * 1.6 = 1728 is narrower than 1920, so the viewport is
  // 1728 x 1080 at x = 96.
  if (screen.x > screen.y * a) {  // wider than the view: bars left and right
    vp.height = screen.y;
    vp.width = std::round(screen.y * a);
  } else {  // taller: bars above and below
    vp.width = screen.x;
    vp.height = std::round(screen.x / a);
  }
  vp.x = std::floor((screen.x - vp.width) * 0.5f);
  vp.y = std::floor((screen.y - vp.height) * 0.5f);
  CameraView v;
  v.viewport = vp;
  v.center = transform().position().xy();
  // The size is half the height: 1080 pixels at size 5 give 108 per unit.
  v.pixelsPerUnit = vp.height / (2.0f * (orthographicSize_ > 0.0f ? orthographicSize_ : 1.0f));
  return v;
}

Vec3 Camera::screenToWorld(Vec2 screen) const { return Vec3{view(currentScreenSize()).screenToWorld(screen), 0.0f}; }

Vec2 Camera::worldToScreen(Vec3 world) const { return view(currentScreenSize()).worldToScreen(world.xy()); }

Rect Camera::viewport() const { return view(currentScreenSize()).viewport; }

}  // namespace engine
