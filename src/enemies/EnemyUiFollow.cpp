#include "enemies/EnemyUiFollow.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/UiRect.h"

void EnemyUiFollow::awake() {
  if (!canvas) canvas = gameObject()->getComponent<engine::Canvas>();
}

void EnemyUiFollow::onEnable() {
  // The scene's camera is there long before the first enemy walks; asked once per activation, not
  // per frame.
  camera_ = engine::Camera::main();
}

void EnemyUiFollow::Follow() {
  if (!camera_ || !canvas || !rect) return;
  rect->setAnchoredPosition(canvas->worldToCanvas(*camera_, transform().position()));
}
