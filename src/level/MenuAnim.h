#pragma once
// MenuAnim: the slide of one panel of the user interface.
//
// Every panel enters and leaves the screen by sliding between the screen centre and a point just
// beyond one edge, decelerating towards the end. A slide activates its panel when it starts; a slide
// that leaves the centre deactivates the panel when it ends. The optional listener hears
// MenuAnimFinished() when the slide ends, before the panel is deactivated, and may start another
// slide from there. Positions are screen pixels (origin bottom-left, y up) of the panel's reference
// point; the panel is the UiRect of the same object. Runs on frame time.

#include "platform/core/Component.h"

namespace engine {
class UiRect;
}

// Listener of a slide.
class MenuAnimCallBack {
 public:
  virtual ~MenuAnimCallBack() = default;
  virtual void MenuAnimFinished() = 0;
};

class MenuAnim : public engine::Component {
 public:
  enum class MenuAnimTypes {
    None = -1,
    CenterToLeft = 0,
    RightToCenter = 1,
    BottomToCenter = 2,
    CenterToTop = 3,
    CenterToRight = 4,
    LeftToCenter = 5,
    TopToCenter = 6,
    CenterToBottom = 7,
  };

  float fAnimTimeTotal = 0.4f;
  float fAnimTimeRem = 0.0f;
  bool bAnimating = false;
  float fAnimStartX = 0.0f, fAnimStartY = 0.0f;
  float fAnimEndX = 0.0f, fAnimEndY = 0.0f;
  float fAnimX = 0.0f, fAnimY = 0.0f;
  bool bActiveOnAnimEnd = false;
  engine::UiRect* rectTr = nullptr;
  MenuAnimCallBack* menuAnimCallBack = nullptr;

  // Starts a slide, replacing any slide running on this panel (its listener is not called).
  void StartAnim(MenuAnimTypes menuAnimType, MenuAnimCallBack* callBack, float fAnimTimeTotalNew);
  void StartAnim(MenuAnimTypes menuAnimType, MenuAnimCallBack* callBack) {
    StartAnim(menuAnimType, callBack, 0.4f);
  }
  // Places the panel at a screen position (depth 0) / at the screen centre.
  void SetPos(float fX, float fY);
  void SetCenterPos();

  static const char* TypeName(MenuAnimTypes menuAnimType);

 protected:
  void update() override;

 private:
  engine::UiRect* Rect();
};
