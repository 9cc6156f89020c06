#pragma once
// DrawList: one frame's drawing, worked out once and independently of any back end — the sorted
// world sprites, the cameras that look at them and the UI in drawing order, all in screen pixels
// where a back end needs them. A back end (SdlRenderBackend, NullRenderBackend) builds it at the
// start of renderFrame() and turns it into draw calls; tests read it to check what would be drawn.
//
// World sprites are sorted back to front: sorting layer, then world z descending (smaller z in
// front), then creation order. A camera draws those of its layers that touch its view. The UI
// comes after every camera.
//
// The vectors keep their capacity between frames: building allocates nothing once the scene's
// counts are reached. The lists are valid until the next build.

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/Rect.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/UiLayout.h"

namespace engine {

class Sprite;
class UiText;

struct SpriteDraw {
  const Sprite* sprite = nullptr;
  Vec2 position{};  // world point of the pivot
  float z = 0.0f;
  float rotation = 0.0f;  // degrees, counter-clockwise
  Vec2 size{};            // world units, positive
  Vec2 pivot{};           // of the picture as drawn (mirrored along with a flip)
  Color color{};
  bool flipX = false;
  bool flipY = false;
  SortingLayer layer = SortingLayer::World;
  std::uint64_t order = 0;

  // Whether any part of it can show in the view (a bounding circle around the pivot).
  bool touches(const Rect& worldBounds) const;
};

struct CameraDraw {
  const Camera* camera = nullptr;
  CameraView view;
};

struct UiDraw {
  enum class Kind : std::uint8_t { Image, Fill, Text };
  Kind kind = Kind::Image;
  Rect rect;  // screen pixels; for images already fitted when preserveAspect
  Color color{};
  const Sprite* sprite = nullptr;  // Image
  float cropX = 1.0f;              // Image: the part of the picture drawn, from its left edge
  const UiText* text = nullptr;    // Text
  Vec2 pixelScale{1.0f, 1.0f};     // Text: screen pixels per canvas pixel
  float canvasScale = 1.0f;        // Text: the canvas's scale (fonts are rendered at it)
};

class DrawList {
 public:
  DrawList();

  void build(Vec2 screenSize);

  const std::vector<SpriteDraw>& sprites() const { return sprites_; }
  // Active, enabled cameras by depth, then creation order.
  const std::vector<CameraDraw>& cameras() const { return cameras_; }
  const std::vector<UiDraw>& ui() const { return ui_; }
  Vec2 screenSize() const { return screen_; }

 private:
  std::vector<SpriteDraw> sprites_;
  std::vector<CameraDraw> cameras_;
  std::vector<UiNode> nodes_;
  std::vector<UiDraw> ui_;
  Vec2 screen_{};
};

}  // namespace engine
