#pragma once
// CamUI: remembers the camera that draws the user interface, for the few places that convert
// between the canvas and the screen.
//
// A component on the UI camera's own object in every scene that has one (static `ins` and `cam`,
// both set at creation; `ins` is cleared when its scene goes, so it always means the current
// scene's).

#include "platform/core/Component.h"

namespace engine {
class Camera;
}

class CamUI : public engine::Component {
 public:
  static inline CamUI* ins = nullptr;

  // The camera component of this object; null if the object has none.
  engine::Camera* cam = nullptr;

 protected:
  void awake() override;
  void onDestroy() override;
};
