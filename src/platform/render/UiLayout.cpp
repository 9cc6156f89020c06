/*
 * Flattens the active objects below each enabled canvas into one list of UiNodes, and finds in
 * such a list the button that takes a point. build() sorts the canvases and starts a Walk at each
 * with a root frame centred on the canvas origin; the walk recurses through the children, deriving
 * each frame from its parent's. hitTest() reads the list from the back, so the order in which
 * nodes are appended decides who gets a press.
 */
#include "platform/render/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Canvas.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/UiButton.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiRect.h"
#include "platform/render/UiText.h"

namespace engine {
namespace {

struct Walk {
  Vec2 screen;
  float canvasScale;
  std::vector<UiNode>& out;

  Rect toScreen(const Rect& c) const {
    // Canvas space has its origin at the screen's centre: on a 1920 wide screen at scale 2, x =
    // -100 becomes 960 - 200 = 760.
    return {screen.x * 0.5f + c.x * canvasScale, screen.y * 0.5f + c.y * canvasScale, c.width * canvasScale,
            c.height * canvasScale};
  }

  void children(const GameObject& parent, const UiFrame& frame, UiButton* button) {
    const std::vector<GameObject*>& kids = parent.children();
    for (std::size_t i = 0; i < kids.size(); ++i) {
      const GameObject* child = kids[i];
      // A nested canvas is skipped with all below it, because build() walks it as a root of its
      // own; descending here would list its elements twice.
      if (!child->activeInHierarchy() || RenderRegistry::canvasOf(child) != nullptr) continue;
      UiRect* rect = RenderRegistry::rectOf(child);
      if (!rect) {  // a plain grouping object: its children lay out against our frame
        children(*child, frame, button);
        continue;
      }
      const UiFrame f = rect->frameIn(frame);
      UiButton* own = rect->button();
      UiButton* enclosing = own ? own : button;
      UiNode node;
      node.rect = rect;
      node.screenRect = toScreen(f.canvasRect());
      node.pixelScale = Vec2{std::fabs(f.scale.x), std::fabs(f.scale.y)} * canvasScale;
      node.canvasScale = canvasScale;
      node.button = enclosing;
      out.push_back(node);
      children(*child, f, enclosing);
    }
  }
};

std::vector<Canvas*>& sortedCanvases() {
  static std::vector<Canvas*> v;
  return v;
}

bool isRaycastTarget(const UiRect& rect) {
  if (const UiImage* img = rect.image(); img && img->enabled() && img->raycastTarget()) return true;
  if (const UiText* txt = rect.text(); txt && txt->enabled() && txt->raycastTarget()) return true;
  if (rect.button() != nullptr) return true;
  return false;
}

}  // namespace

void UiLayout::build(Vec2 screen, std::vector<UiNode>& out) {
  out.clear();
  std::vector<Canvas*>& canvases = sortedCanvases();
  canvases.clear();
  for (Canvas* c : RenderRegistry::canvases()) {
    if (c->isActiveAndEnabled()) canvases.push_back(c);
  }
  std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    // std::sort is not stable, so equal sort orders need the creation order to keep the drawing
    // order fixed.
    return a->sortOrder() != b->sortOrder() ? a->sortOrder() < b->sortOrder() : a->creationOrder() < b->creationOrder();
  });
  for (Canvas* c : canvases) {
    Walk walk{screen, c->scaleFactor(screen), out};
    const Vec2 size = c->size(screen);
    UiFrame root;
    root.rectMin = size * -0.5f;
    root.rectMax = size * 0.5f;
    walk.children(*c->gameObject(), root, nullptr);
  }
}

UiHit UiLayout::hitTest(const std::vector<UiNode>& nodes, Vec2 p) {
  UiHit hit;
  for (std::size_t i = nodes.size(); i-- > 0;) {
    const UiNode& n = nodes[i];
    if (!n.screenRect.contains(p) || !isRaycastTarget(*n.rect)) continue;
    hit.overUi = true;
    if (n.button) {
      if (n.button->acceptsInput()) {
        hit.button = n.button;
        return hit;
      }
      // The point stays over the UI, but the search goes on to what lies below this button.
      continue;
    }
    return hit;
  }
  return hit;
}

}  // namespace engine
