#include "enemies/EnemyUiFollow.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/UiRect.h"

void EnemyUiFollow::onEnable() {
  // The scene's camera is there long before the first enemy walks; asked once per showing, not
  // per frame. Placed at once, so a row never shows a frame at its last enemy's spot.
  camera_ = engine::Camera::main();
  Follow();
}

void EnemyUiFollow::Follow() {
  if (!camera_ || !canvas || !rect || !anchor) return;
  rect->setAnchoredPosition(canvas->worldToCanvas(*camera_, anchor->position()));
}
