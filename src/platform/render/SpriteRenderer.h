#pragma once
// SpriteRenderer: draws one sprite in the world at its object's transform.
//
// The object's world position is where the sprite's pivot lands; the transform's rotation (about
// the view axis, counter-clockwise) and scale apply around that pivot. The sprite's world size is
// its nominal pixel size ÷ its pixels-per-unit × the transform's scale; a negative scale mirrors
// like a flip.
//
// Draw order, back to front: by sorting layer (Ground, World, Effects, WorldUi), then within a
// layer by the object's world z — smaller z in front, as Level.GetFixedPosZ expects — and at equal
// z in creation order (the later one in front).
//
// Owned by its object. Every camera whose mask includes the layer draws it each frame while the
// object is active, the component enabled, visible() true and a sprite set; there is nothing to
// call. Setters may be called at any time; they count from the next drawn frame.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/SortingLayer.h"

namespace engine {

class Sprite;

class SpriteRenderer : public Component {
 public:
  explicit SpriteRenderer(const Sprite* sprite = nullptr, SortingLayer layer = SortingLayer::World);
  ~SpriteRenderer() override;

  const Sprite* sprite() const { return sprite_; }
  void setSprite(const Sprite* sprite) { sprite_ = sprite; }
  // Multiplies the picture; alpha 0 is invisible (but still sorted and counted as drawn).
  Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }
  bool flipX() const { return flipX_; }
  void setFlipX(bool flip) { flipX_ = flip; }
  bool flipY() const { return flipY_; }
  void setFlipY(bool flip) { flipY_ = flip; }
  bool visible() const { return visible_; }
  void setVisible(bool visible) { visible_ = visible; }
  SortingLayer sortingLayer() const { return layer_; }
  void setSortingLayer(SortingLayer layer) { layer_ = layer; }

  // Creation order among all sprite renderers: the tie-break at equal z.
  std::uint64_t creationOrder() const { return creationOrder_; }

 private:
  friend class RenderRegistry;

  const Sprite* sprite_;
  Color color_{};
  SortingLayer layer_;
  bool flipX_ = false;
  bool flipY_ = false;
  bool visible_ = true;
  std::uint64_t creationOrder_;
  int registrySlot_ = -1;
};

}  // namespace engine
