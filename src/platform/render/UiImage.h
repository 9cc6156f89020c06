#pragma once
// UiImage: a sprite stretched over its object's UiRect — a panel, an icon, a button's face. With
// no sprite it fills the rectangle with its colour (a dimming cover).
//
// The colour multiplies the picture. preserveAspect fits the sprite inside the rectangle without
// distorting it. fillAmount below 1 shows only that part of the picture from its left edge, cut
// off and not squeezed, over the same part of the rectangle (a progress bar's fill). A raycast target (the default) takes the pointer: it makes
// Ui::isPointerOverUi() true, and a cover drawn above a button keeps the button from being
// pressed; switch it off for pure decoration.
//
// When a UiButton uses this image as its face, what is drawn is the button's look for its state
// (tint and optional sprite, see UiButton.h) applied on top of sprite() and color().
//
// Owned by its object; drawn every frame while active and enabled, in hierarchy order, after the
// world. Adds a UiRect to its object if there is none.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Sprite;
class UiButton;
class UiRect;

class UiImage : public Component {
 public:
  explicit UiImage(const Sprite* sprite = nullptr) : sprite_(sprite) {}

  const Sprite* sprite() const { return sprite_; }
  void setSprite(const Sprite* sprite) { sprite_ = sprite; }
  Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }
  bool preserveAspect() const { return preserveAspect_; }
  void setPreserveAspect(bool preserve) { preserveAspect_ = preserve; }
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount) { fillAmount_ = amount < 0.0f ? 0.0f : amount > 1.0f ? 1.0f : amount; }
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool target) { raycastTarget_ = target; }

  // What is drawn now: sprite and colour with the owning button's look applied.
  const Sprite* drawnSprite() const;
  Color drawnColor() const;

  UiRect* rect() const { return rect_; }

 protected:
  void awake() override;

 private:
  friend class UiButton;

  const Sprite* sprite_;
  Color color_{};
  bool preserveAspect_ = false;
  float fillAmount_ = 1.0f;
  bool raycastTarget_ = true;
  UiRect* rect_ = nullptr;
  const UiButton* lookOwner_ = nullptr;
};

}  // namespace engine
