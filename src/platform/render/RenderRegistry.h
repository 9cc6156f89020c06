#pragma once
// RenderRegistry: the drawing layer's lists of what exists — sprite renderers, cameras, canvases
// and UI rectangles — so that drawing and UI input never search the scenes or ask objects for
// their components by type.
//
// The components enter themselves when they are constructed and leave in their destructors, so
// the lists hold exactly the live components of every scene (active or not; the readers check).
// One engine exists at a time and every component dies with its engine, so the lists are
// process-wide. Read by DrawList, UiLayout, Camera::main() and the UI components; game code has
// no reason to use it. Game thread only.

#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class Canvas;
class GameObject;
class SpriteRenderer;
class UiRect;

class RenderRegistry {
 public:
  static void add(SpriteRenderer* renderer);
  static void remove(SpriteRenderer* renderer);
  static void add(Camera* camera);
  static void remove(Camera* camera);
  static void add(Canvas* canvas);
  static void remove(Canvas* canvas);
  static void add(UiRect* rect);
  static void remove(UiRect* rect);

  // In no particular order (removal swaps the last one in); DrawList sorts.
  static const std::vector<SpriteRenderer*>& spriteRenderers();
  // In creation order.
  static const std::vector<Camera*>& cameras();
  static const std::vector<Canvas*>& canvases();

  // The UiRect or Canvas on exactly this object, or nullptr.
  static UiRect* rectOf(const GameObject* object);
  static Canvas* canvasOf(const GameObject* object);

  static std::uint64_t nextCreationOrder();

 private:
  static void fileRects();
};

}  // namespace engine
