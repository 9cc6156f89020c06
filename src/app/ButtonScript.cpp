#include "app/ButtonScript.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Excerpt.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UiButton.h"
#include "platform/render/UiRect.h"

namespace app {
namespace {
constexpr float kSettleSeconds = 0.5f;
constexpr float kGiveUpSeconds = 20.0f;
constexpr float kStillPixels = 0.5f;

// The screen point of a world object with a sprite, when it is active and in view.
bool worldPoint(engine::GameObject* go, engine::Vec2& at) {
  if (!go || !go->activeInHierarchy() || !go->getComponent<engine::SpriteRenderer>()) return false;
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  at = cam->worldToScreen(go->transform().position());
  const engine::InputState& input = engine::Input::state();
  return at.x >= 0.0f && at.y >= 0.0f && at.x < static_cast<float>(input.screenWidth()) &&
         at.y < static_cast<float>(input.screenHeight());
}
}  // namespace

void ButtonScript::update() {
  if (done()) return;
  engine::InputState& input = engine::Input::state();
  engine::SceneManager& scenes = engine::Engine::current().scenes();
  engine::Scene* scene = scenes.activeScene();
  engine::GameObject* go = scene ? scene->find(buttons_[next_]) : nullptr;
  // Panels that outlive the scenes (advertisements, video results) are in the persistent scene.
  if (!go) go = scenes.persistentScene().find(buttons_[next_]);
  engine::UiButton* button = go ? go->getComponent<engine::UiButton>() : nullptr;

  if (go) seen_ = true;
  engine::Vec2 worldAt{};
  const bool bWorld = !button && worldPoint(go, worldAt);

  if (pointerDown_) {
    // Up where it went down, as a finger that stays put.
    input.mouseUp(engine::MouseButton::Left, downAt_);
    pointerDown_ = false;
    ++next_;
    waitedSeconds_ = readySeconds_ = 0.0f;
    seen_ = false;
    return;
  }

  if (!hold_ || !hold_()) waitedSeconds_ += engine::Time::unscaledDeltaTime();
  if (bWorld) {
    readySeconds_ += engine::Time::unscaledDeltaTime();
    if (readySeconds_ < kSettleSeconds) return;
    input.mouseDown(engine::MouseButton::Left, worldAt);
    downAt_ = worldAt;
    pointerDown_ = true;
    return;
  }
  if (!button || !button->acceptsInput()) {
    readySeconds_ = 0.0f;
    if (waitedSeconds_ > kGiveUpSeconds) {
      engine::Log::error("Press", "no button " + engine::Excerpt(buttons_[next_]) + " to press; skipping it");
      if (!seen_) missing_.push_back(buttons_[next_]);
      ++next_;
      ++skipped_;
      waitedSeconds_ = 0.0f;
      seen_ = false;
    }
    return;
  }
  // A panel still sliding in moves its buttons: the settle time counts only while the button
  // stays put, or at a few frames a second (a slow window) down and up would land apart.
  const engine::Vec2 at = button->rect()->screenRect().center();
  if (std::abs(at.x - lastAt_.x) > kStillPixels || std::abs(at.y - lastAt_.y) > kStillPixels) readySeconds_ = 0.0f;
  lastAt_ = at;
  readySeconds_ += engine::Time::unscaledDeltaTime();
  if (readySeconds_ < kSettleSeconds) return;
  input.mouseDown(engine::MouseButton::Left, at);
  downAt_ = at;
  pointerDown_ = true;
}

std::vector<std::string> ButtonScript::Missing() const {
  std::vector<std::string> list = missing_;
  if (!done() && !seen_) list.push_back(buttons_[next_]);
  return list;
}

}  // namespace app
