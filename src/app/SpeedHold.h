#pragma once
// SpeedHold: keeps a level running at a chosen time scale while it is in play (--speed N), for
// headless balance runs. Menus still run at scale 1, as the level controller sets them.

#include "platform/core/Component.h"

namespace app {

class SpeedHold : public engine::Component {
 public:
  explicit SpeedHold(float speed) : speed_(speed) {}

 protected:
  void update() override;

 private:
  float speed_;
};

}  // namespace app
