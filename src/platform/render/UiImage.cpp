/*
 * Links an image to its object's rectangle and resolves what is drawn from its own values and its
 * button's look.
 */
#include "platform/render/UiImage.h"

#include "platform/core/GameObject.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/UiButton.h"
#include "platform/render/UiRect.h"

namespace engine {

void UiImage::awake() {
  rect_ = RenderRegistry::rectOf(gameObject());
  if (!rect_) rect_ = gameObject()->addComponent<UiRect>();
  rect_->image_ = this;
}

const Sprite* UiImage::drawnSprite() const {
  if (lookOwner_) {
    if (const Sprite* s = lookOwner_->lookSprite()) return s;
  }
  return sprite_;
}

Color UiImage::drawnColor() const {
  if (!lookOwner_) return color_;
  const Color t = lookOwner_->lookTint();
  // Component by component, so alpha 0.5 under a tint alpha of 0.5 draws at 0.25.
  return {color_.r * t.r, color_.g * t.g, color_.b * t.b, color_.a * t.a};
}

}  // namespace engine
