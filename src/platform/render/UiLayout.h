#pragma once
// UiLayout: the user interface of a frame flattened into drawing order — every active element of
// every enabled canvas, parents before children, siblings in order, canvases by sortOrder — with
// its rectangle on the screen, and the hit test over that list.
//
// Built on demand by Ui (input) and DrawList (drawing); a list is valid until the UI or the
// screen changes, so users rebuild it where they need it rather than keep it.

#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Rect.h"

namespace engine {

class UiButton;
class UiRect;

struct UiNode {
  UiRect* rect = nullptr;
  Rect screenRect;              // screen pixels, origin bottom-left
  Vec2 pixelScale{1.0f, 1.0f};  // screen pixels per canvas pixel of the element's content
  float canvasScale = 1.0f;     // the canvas's own scale factor (without the elements' scales)
  UiButton* button = nullptr;   // the button on this element or its nearest ancestor
};

struct UiHit {
  bool overUi = false;         // some raycast target lies under the point
  UiButton* button = nullptr;  // the topmost button that takes it, if it is not covered
};

class UiLayout {
 public:
  static void build(Vec2 screenSize, std::vector<UiNode>& out);
  // The topmost raycast target under `screenPoint` decides: a part of a button that accepts
  // input gives that button; a part of a button that does not is passed through; anything else
  // (a cover, a panel) stops the search with no button.
  static UiHit hitTest(const std::vector<UiNode>& nodes, Vec2 screenPoint);
};

}  // namespace engine
