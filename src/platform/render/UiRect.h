#pragma once
// UiRect: the rectangle of a UI element, laid out against its parent's rectangle by anchors, a
// pivot, a position and a size delta.
//
//   anchorMin, anchorMax  corners of the anchor rectangle, as fractions (0..1) of the parent's
//                         rectangle; equal corners anchor to a point, different ones stretch.
//   pivot                 the element's reference point, as fractions of its own rectangle.
//   anchoredPosition      where the pivot lies relative to the anchor rectangle's point at the
//                         pivot fractions (for point anchors: relative to the anchor), canvas px.
//   sizeDelta             the rectangle's size minus the anchor rectangle's size, canvas px (for
//                         point anchors simply the size).
//
// The parent is the nearest ancestor with a UiRect, or the canvas (its whole screen area) when
// there is none between the element and its canvas. The object's transform contributes only its
// local scale, applied around the pivot and inherited by the children (a hover menu at half size);
// the transform's position and rotation are not used by the UI. Defaults: point anchors at the
// parent's centre, pivot centre, position 0, size 100 × 100.
//
// The menu slides place panels by the screen pixel position of their reference point:
// screenPosition()/setScreenPosition() (origin bottom-left, y up). localPosition() is the pivot
// relative to the parent's pivot in canvas pixels (for an element right under the canvas: a
// canvas point, see Canvas.h).
//
// Owned by its object; UiImage, UiText and UiButton add one to their object when it has none.
// Every query computes from the current values up the parent chain, so it is right at any time,
// also while a scene is being built. Game thread only.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Rect.h"

namespace engine {

class Canvas;
class GameObject;
class UiButton;
class UiImage;
class UiText;

// Component-wise product: a size in fractions, a scale applied to a point.
inline constexpr Vec2 mulComponents(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// An element's placement in canvas space: its pivot, its accumulated scale and its own rectangle
// around the pivot before scaling.
struct UiFrame {
  Vec2 origin{};
  Vec2 scale{1.0f, 1.0f};
  Vec2 rectMin{};
  Vec2 rectMax{};

  Vec2 toCanvas(Vec2 local) const { return origin + mulComponents(scale, local); }
  // The scaled rectangle in canvas pixels (corners ordered even under a negative scale).
  Rect canvasRect() const;
};

class UiRect : public Component {
 public:
  UiRect();
  ~UiRect() override;

  Vec2 anchorMin() const { return anchorMin_; }
  void setAnchorMin(Vec2 a) { anchorMin_ = a; }
  Vec2 anchorMax() const { return anchorMax_; }
  void setAnchorMax(Vec2 a) { anchorMax_ = a; }
  void setAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
  }
  Vec2 pivot() const { return pivot_; }
  void setPivot(Vec2 p) { pivot_ = p; }
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  void setAnchoredPosition(Vec2 p) { anchoredPosition_ = p; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  void setSizeDelta(Vec2 d) { sizeDelta_ = d; }
  // Fills the parent: anchors at its corners, no size delta, no offset.
  void stretchToParent();

  // Size of the rectangle in canvas pixels before scaling; setting it adjusts sizeDelta.
  Vec2 rectSize() const;
  void setRectSize(Vec2 size);

  Vec2 localPosition() const;
  void setLocalPosition(Vec2 p);
  Vec2 screenPosition() const;
  void setScreenPosition(Vec2 p);
  // The scaled rectangle in screen pixels.
  Rect screenRect() const;
  bool containsScreenPoint(Vec2 p) const { return screenRect().contains(p); }

  // The canvas this element belongs to (nullptr when it is under none: then it is laid out
  // against a full-screen reference canvas but not drawn), and the parent rectangle.
  Canvas* canvas() const;
  UiRect* parentRect() const;
  // The UI components on the same object.
  UiImage* image() const { return image_; }
  UiText* text() const { return text_; }
  UiButton* button() const { return button_; }

  // Placement for a given screen size; `canvasScale` receives the canvas's scale factor.
  UiFrame frame(Vec2 screenSize, float* canvasScale = nullptr) const;
  // This element's frame inside a given parent frame (the layout's one step).
  UiFrame frameIn(const UiFrame& parent) const;

 private:
  friend class RenderRegistry;
  friend class UiImage;
  friend class UiText;
  friend class UiButton;

  void resolveParent(UiRect*& parent, Canvas*& canvas) const;
  UiFrame parentFrame(Vec2 screen, float& canvasScale) const;
  Vec2 anchorReference(const UiFrame& parent) const;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{};
  Vec2 sizeDelta_{100.0f, 100.0f};
  UiImage* image_ = nullptr;
  UiText* text_ = nullptr;
  UiButton* button_ = nullptr;
  const GameObject* registeredObject_ = nullptr;
};

}  // namespace engine
