/*
 * Finds the camera once on waking, so later readers skip the lookup.
 */
#include "level/CamUI.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

void CamUI::awake() {
  ins = this;
  cam = gameObject()->getComponent<engine::Camera>();
}

void CamUI::onDestroy() {
  if (ins == this) ins = nullptr;
}
