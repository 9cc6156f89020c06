/*
 * Computes where an element lies from its anchors, pivot, offset and size delta, by recursion up
 * the parent chain. resolveParent() finds what the element hangs from, parentFrame() gets the
 * frame of that, and frameIn() places the element inside it. Nothing is cached, so a query walks
 * up the chain each time. The setters for size and position solve the same equations backwards, so
 * what they store depends on the screen size, anchors and parent at the time of the call.
 */
#include "platform/render/UiRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/RenderRegistry.h"

namespace engine {
namespace {

Vec2 lerp(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

float safeDiv(float a, float b) { return std::fabs(b) > 1e-12f ? a / b : 0.0f; }

UiFrame rootFrame(Vec2 size) {
  UiFrame f;
  f.rectMin = size * -0.5f;
  f.rectMax = size * 0.5f;
  return f;
}

}  // namespace

Rect UiFrame::canvasRect() const {
  const Vec2 a = toCanvas(rectMin);
  const Vec2 b = toCanvas(rectMax);
  return Rect::fromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});
}

UiRect::UiRect() { RenderRegistry::add(this); }

UiRect::~UiRect() { RenderRegistry::remove(this); }

void UiRect::stretchToParent() {
  anchorMin_ = {0.0f, 0.0f};
  anchorMax_ = {1.0f, 1.0f};
  sizeDelta_ = {};
  anchoredPosition_ = {};
}

// Sets at most one of the two, and neither when no ancestor has a canvas or a rectangle. The
// canvas is tested first, so an object carrying both counts as the canvas.
void UiRect::resolveParent(UiRect*& parent, Canvas*& canvas) const {
  parent = nullptr;
  canvas = nullptr;
  for (const GameObject* a = gameObject()->parent(); a != nullptr; a = a->parent()) {
    if (Canvas* c = RenderRegistry::canvasOf(a)) {
      canvas = c;
      return;
    }
    if (UiRect* r = RenderRegistry::rectOf(a)) {
      parent = r;
      return;
    }
  }
}

UiFrame UiRect::parentFrame(Vec2 screen, float& canvasScale) const {
  UiRect* parent = nullptr;
  Canvas* canvas = nullptr;
  resolveParent(parent, canvas);
  if (parent) return parent->frame(screen, &canvasScale);
  if (canvas) {
    canvasScale = canvas->scaleFactor(screen);
    return rootFrame(canvas->size(screen));
  }
  const Vec2 ref = Canvas::kReferenceResolution;
  canvasScale = std::min(screen.x / ref.x, screen.y / ref.y);
  // A screen with a zero side gives scale 0, which the division below could not take.
  if (canvasScale <= 0.0f) canvasScale = 1.0f;
  return rootFrame(screen / canvasScale);
}

// The point that anchoredPosition_ is measured from. With a parent spanning -400 to 400, anchors 0
// and 1 and pivot 0.25, x is -200; with equal anchors the pivot makes no difference.
Vec2 UiRect::anchorReference(const UiFrame& parent) const {
  const Vec2 size = parent.rectMax - parent.rectMin;
  const Vec2 aMin = parent.rectMin + mulComponents(anchorMin_, size);
  const Vec2 aMax = parent.rectMin + mulComponents(anchorMax_, size);
  return lerp(aMin, aMax, pivot_);
}

UiFrame UiRect::frameIn(const UiFrame& parent) const {
  const Vec2 parentSize = parent.rectMax - parent.rectMin;
  // With anchors 0 and 1 across a parent 800 wide, a size delta of -20 gives a width of 780.
  const Vec2 size = mulComponents(anchorMax_ - anchorMin_, parentSize) + sizeDelta_;
  const Vec2 pivotPos = anchorReference(parent) + anchoredPosition_;
  UiFrame f;
  f.origin = parent.toCanvas(pivotPos);
  f.scale = mulComponents(parent.scale, transform().localScale());
  // The rectangle is stored relative to the pivot, which is therefore local (0, 0) and stays in
  // place when the scale changes.
  f.rectMin = -mulComponents(pivot_, size);
  f.rectMax = mulComponents(Vec2{1.0f, 1.0f} - pivot_, size);
  return f;
}

UiFrame UiRect::frame(Vec2 screen, float* canvasScale) const {
  float scale = 1.0f;
  const UiFrame parent = parentFrame(screen, scale);
  if (canvasScale) *canvasScale = scale;
  return frameIn(parent);
}

Vec2 UiRect::rectSize() const {
  const UiFrame f = frame(currentScreenSize());
  return f.rectMax - f.rectMin;
}

void UiRect::setRectSize(Vec2 size) {
  float scale = 1.0f;
  const UiFrame parent = parentFrame(currentScreenSize(), scale);
  sizeDelta_ = size - mulComponents(anchorMax_ - anchorMin_, parent.rectMax - parent.rectMin);
}

Vec2 UiRect::localPosition() const {
  float scale = 1.0f;
  return anchorReference(parentFrame(currentScreenSize(), scale)) + anchoredPosition_;
}

void UiRect::setLocalPosition(Vec2 p) {
  float scale = 1.0f;
  anchoredPosition_ = p - anchorReference(parentFrame(currentScreenSize(), scale));
}

Vec2 UiRect::screenPosition() const {
  const Vec2 screen = currentScreenSize();
  float scale = 1.0f;
  const UiFrame f = frame(screen, &scale);
  return screen * 0.5f + f.origin * scale;
}

void UiRect::setScreenPosition(Vec2 p) {
  const Vec2 screen = currentScreenSize();
  float scale = 1.0f;
  const UiFrame parent = parentFrame(screen, scale);
  // Undoes screenPosition(): first the centre offset and canvas scale, then the parent's origin
  // and scale, and last the anchor point.
  const Vec2 canvasPoint = (p - screen * 0.5f) / scale;
  const Vec2 d = canvasPoint - parent.origin;
  // On an axis where the parent's scale is zero, the result is 0 instead of an infinite offset
  // that would be stored.
  const Vec2 pivotPos{safeDiv(d.x, parent.scale.x), safeDiv(d.y, parent.scale.y)};
  anchoredPosition_ = pivotPos - anchorReference(parent);
}

Rect UiRect::screenRect() const {
  const Vec2 screen = currentScreenSize();
  float scale = 1.0f;
  const Rect c = frame(screen, &scale).canvasRect();
  return {screen.x * 0.5f + c.x * scale, screen.y * 0.5f + c.y * scale, c.width * scale, c.height * scale};
}

Canvas* UiRect::canvas() const {
  for (const GameObject* a = gameObject()->parent(); a != nullptr; a = a->parent()) {
    if (Canvas* c = RenderRegistry::canvasOf(a)) return c;
  }
  return nullptr;
}

UiRect* UiRect::parentRect() const {
  UiRect* parent = nullptr;
  Canvas* canvas = nullptr;
  resolveParent(parent, canvas);
  return parent;
}

}  // namespace engine
