#pragma once
// UiButton: a pressable UI element — its object's UiRect is the area that takes the pointer.
//
// The game binds one handler per button with the number it wants back (a level button bound
// with its level's index, a row button with its row): bind(handler, number). A click is a press
// (mouse button or finger going down) on the button and the release over the same button; the
// handler then runs once, with that number, in the frame's UI phase (Ui::processFrame, after
// update()). Press on one button and release on another clicks neither. A button that is not
// interactable, or not active and enabled, neither clicks nor blocks the pointer: what lies
// below it gets the press. Tests and bots press buttons through InputState like a player, or
// call click() directly.
//
// Looks: while a pointer that went down on the button is still down over it, the button is
// pressed. The face (targetImage: the UiImage on the same object unless set otherwise) is drawn
// with the tint of the state — normal, pressed, or disabled when not interactable — multiplying
// the image's own colour, and with the state's sprite when one is set (pressedSprite,
// disabledSprite; none keeps the image's).
//
// Owned by its object; the face must live as long as the button (same object or a child).
// Adds a UiRect to its object if there is none. Game thread only.

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Sprite;
class UiImage;
class UiRect;

class UiButton : public Component {
 public:
  using Handler = std::function<void(int number)>;

  UiButton() = default;
  ~UiButton() override;

  void bind(Handler handler, int number = 0);
  int number() const { return number_; }
  bool hasHandler() const { return static_cast<bool>(handler_); }

  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable) { interactable_ = interactable; }
  // Interactable, active and enabled: the button takes presses.
  bool acceptsInput() const { return interactable_ && isActiveAndEnabled(); }

  // Runs the handler with the bound number if the button accepts input; true when it ran.
  bool click();
  bool isPressed() const { return pressed_; }

  UiImage* targetImage() const { return target_; }
  void setTargetImage(UiImage* image);
  Color normalTint() const { return normalTint_; }
  void setNormalTint(Color c) { normalTint_ = c; }
  Color pressedTint() const { return pressedTint_; }
  void setPressedTint(Color c) { pressedTint_ = c; }
  Color disabledTint() const { return disabledTint_; }
  void setDisabledTint(Color c) { disabledTint_ = c; }
  const Sprite* pressedSprite() const { return pressedSprite_; }
  void setPressedSprite(const Sprite* s) { pressedSprite_ = s; }
  const Sprite* disabledSprite() const { return disabledSprite_; }
  void setDisabledSprite(const Sprite* s) { disabledSprite_ = s; }

  // The look of the current state, as the face draws it.
  Color lookTint() const;
  const Sprite* lookSprite() const;

  UiRect* rect() const { return rect_; }

 protected:
  void awake() override;

 private:
  friend class Ui;

  Handler handler_;
  int number_ = 0;
  bool interactable_ = true;
  bool pressed_ = false;
  UiImage* target_ = nullptr;
  bool targetChosen_ = false;
  Color normalTint_{1.0f, 1.0f, 1.0f, 1.0f};
  Color pressedTint_{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledTint_{0.78f, 0.78f, 0.78f, 0.5f};
  const Sprite* pressedSprite_ = nullptr;
  const Sprite* disabledSprite_ = nullptr;
  UiRect* rect_ = nullptr;
};

}  // namespace engine
