/*
 * Turns the registered renderers, cameras and UI nodes into flat lists of plain records for one
 * screen size. build() refills every list from scratch: it filters and sorts sprites and cameras,
 * then lets UiLayout fill nodes_ and makes up to two UI draws from each node. The records keep
 * pointers to sprites, cameras and texts, so those must outlive the use of the list.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiRect.h"
#include "platform/render/UiText.h"

namespace engine {
namespace {

bool drawnBefore(const SpriteDraw& a, const SpriteDraw& b) {
  if (a.layer != b.layer) return a.layer < b.layer;
  if (a.z != b.z) return a.z > b.z;
  // Creation order settles ties, since std::sort promises no order for equal elements.
  return a.order < b.order;
}

Rect fitted(const Rect& r, Vec2 pictureSize) {
  // An empty picture or rectangle keeps the rectangle as it is, which also avoids dividing by
  // zero. Otherwise a 50 × 50 picture in a 200 × 100 rectangle takes the scale min(4, 2) = 2 and
  // becomes 100 × 100, moved 50 to the right.
  if (pictureSize.x <= 0.0f || pictureSize.y <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return r;
  const float s = std::min(r.width / pictureSize.x, r.height / pictureSize.y);
  const Vec2 size = pictureSize * s;
  return {r.x + (r.width - size.x) * 0.5f, r.y + (r.height - size.y) * 0.5f, size.x, size.y};
}

}  // namespace

bool SpriteDraw::touches(const Rect& b) const {
  const float r = size.length();  // covers the picture for any pivot inside it, at any rotation
  return position.x + r >= b.x && position.x - r <= b.x + b.width && position.y + r >= b.y &&
         position.y - r <= b.y + b.height;
}

DrawList::DrawList() {
  sprites_.reserve(4096);
  cameras_.reserve(8);
  nodes_.reserve(512);
  ui_.reserve(512);
}

void DrawList::build(Vec2 screen) {
  screen_ = screen;
  sprites_.clear();
  for (SpriteRenderer* sr : RenderRegistry::spriteRenderers()) {
    if (!sr->visible() || !sr->sprite() || !sr->isActiveAndEnabled()) continue;
    const Transform& t = sr->transform();
    const Vec3 p = t.position();
    const Vec2 scale = t.lossyScale();
    const Sprite& sprite = *sr->sprite();
    SpriteDraw d;
    d.sprite = &sprite;
    d.position = p.xy();
    d.z = p.z;
    d.rotation = t.rotation();
    d.size = mulComponents(sprite.worldSize(), Vec2{std::fabs(scale.x), std::fabs(scale.y)});
    // A negative scale mirrors the picture, so together with a set flip it cancels out; the size
    // above takes the absolute scale because the sign is used up here.
    d.flipX = sr->flipX() != (scale.x < 0.0f);
    d.flipY = sr->flipY() != (scale.y < 0.0f);
    d.pivot = sprite.pivot();
    // The pivot mirrors with the picture: 0.25 from one side becomes 0.75.
    if (d.flipX) d.pivot.x = 1.0f - d.pivot.x;
    if (d.flipY) d.pivot.y = 1.0f - d.pivot.y;
    d.color = sr->color();
    d.layer = sr->sortingLayer();
    d.order = sr->creationOrder();
    sprites_.push_back(d);
  }
  std::sort(sprites_.begin(), sprites_.end(), drawnBefore);

  cameras_.clear();
  for (const Camera* c : RenderRegistry::cameras()) {
    if (c->isActiveAndEnabled()) cameras_.push_back({c, c->view(screen)});
  }
  // Not stable_sort: that one takes a heap buffer every call.
  std::sort(cameras_.begin(), cameras_.end(), [](const CameraDraw& a, const CameraDraw& b) {
    return a.camera->depth() != b.camera->depth() ? a.camera->depth() < b.camera->depth()
                                                  : a.camera->creationOrder() < b.camera->creationOrder();
  });

  UiLayout::build(screen, nodes_);
  ui_.clear();
  for (const UiNode& n : nodes_) {
    // The image goes in before the same node's text, so the text lies on top.
    if (const UiImage* img = n.rect->image(); img && img->enabled()) {
      UiDraw d;
      d.rect = n.screenRect;
      d.color = img->drawnColor();
      d.sprite = img->drawnSprite();
      d.kind = d.sprite ? UiDraw::Kind::Image : UiDraw::Kind::Fill;
      if (d.sprite && img->preserveAspect()) d.rect = fitted(d.rect, d.sprite->nominalSize());
      if (d.sprite && img->fillAmount() < 1.0f) {
        // Cropping follows the fitting, so it cuts the fitted picture: 100 pixels wide at a fill
        // of 0.25 leaves 25. A plain fill without a sprite ignores the fill amount.
        d.cropX = img->fillAmount();
        d.rect.width *= d.cropX;
      }
      if (d.cropX > 0.0f) ui_.push_back(d);
    }
    if (const UiText* txt = n.rect->text(); txt && txt->enabled() && !txt->text().empty()) {
      UiDraw d;
      d.kind = UiDraw::Kind::Text;
      d.rect = n.screenRect;
      d.color = txt->color();
      d.text = txt;
      d.pixelScale = n.pixelScale;
      d.canvasScale = n.canvasScale;
      ui_.push_back(d);
    }
  }
}

}  // namespace engine
