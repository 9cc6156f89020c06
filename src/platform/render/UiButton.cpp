#include "platform/render/UiButton.h"

#include "platform/core/GameObject.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/Ui.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiRect.h"

namespace engine {

// The face dies with the button (same object or a child), so neither tells the other.
UiButton::~UiButton() { Ui::forget(this); }

void UiButton::awake() {
  rect_ = RenderRegistry::rectOf(gameObject());
  if (!rect_) rect_ = gameObject()->addComponent<UiRect>();
  rect_->button_ = this;
  if (!targetChosen_) setTargetImage(gameObject()->getComponent<UiImage>());
}

void UiButton::bind(Handler handler, int number) {
  handler_ = std::move(handler);
  number_ = number;
}

bool UiButton::click() {
  if (!acceptsInput() || !handler_) return false;
  // A copy: the handler may bind the button anew while it runs.
  const Handler handler = handler_;
  handler(number_);
  return true;
}

void UiButton::setTargetImage(UiImage* image) {
  if (target_ && target_->lookOwner_ == this) target_->lookOwner_ = nullptr;
  target_ = image;
  targetChosen_ = true;
  if (target_) target_->lookOwner_ = this;
}

Color UiButton::lookTint() const {
  if (!interactable_) return disabledTint_;
  return pressed_ ? pressedTint_ : normalTint_;
}

const Sprite* UiButton::lookSprite() const {
  if (!interactable_) return disabledSprite_;
  return pressed_ ? pressedSprite_ : nullptr;
}

}  // namespace engine
