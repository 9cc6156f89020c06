/*
 * Holds the lists in one static object built on first use. A sprite renderer carries its own
 * index, so it leaves without a search, while cameras and canvases are searched for and erased in
 * place, which keeps their order. UI rectangles wait in a pending list until rectOf() files them
 * by object, just before it looks one up.
 */
#include "platform/render/RenderRegistry.h"

#include <algorithm>
#include <unordered_map>

#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UiRect.h"

namespace engine {
namespace {

struct Lists {
  std::vector<SpriteRenderer*> sprites;
  std::vector<Camera*> cameras;
  std::vector<Canvas*> canvases;
  // A UiRect is constructed before its object is attached to it, so it waits here until the next
  // look-up files it under its object.
  std::vector<UiRect*> pendingRects;
  std::unordered_map<const GameObject*, UiRect*> rects;
  std::uint64_t creationOrder = 0;

  Lists() {
    sprites.reserve(4096);
    rects.reserve(1024);
  }
};

Lists& lists() {
  static Lists l;
  return l;
}

}  // namespace

void RenderRegistry::add(SpriteRenderer* renderer) {
  auto& v = lists().sprites;
  renderer->registrySlot_ = static_cast<int>(v.size());
  v.push_back(renderer);
}

void RenderRegistry::remove(SpriteRenderer* renderer) {
  auto& v = lists().sprites;
  const auto slot = static_cast<std::size_t>(renderer->registrySlot_);
  if (renderer->registrySlot_ < 0 || slot >= v.size() || v[slot] != renderer) return;
  v[slot] = v.back();
  // With A, B, C in slots 0 to 2, removing A puts C in slot 0 and must rewrite C's index. If the
  // renderer is itself the last entry, this line writes its own slot back, so the reset to -1 has
  // to come afterwards.
  v[slot]->registrySlot_ = static_cast<int>(slot);
  v.pop_back();
  renderer->registrySlot_ = -1;
}

void RenderRegistry::add(Camera* camera) { lists().cameras.push_back(camera); }
void RenderRegistry::remove(Camera* camera) { std::erase(lists().cameras, camera); }
void RenderRegistry::add(Canvas* canvas) { lists().canvases.push_back(canvas); }
void RenderRegistry::remove(Canvas* canvas) { std::erase(lists().canvases, canvas); }

void RenderRegistry::add(UiRect* rect) { lists().pendingRects.push_back(rect); }

void RenderRegistry::remove(UiRect* rect) {
  Lists& l = lists();
  std::erase(l.pendingRects, rect);
  if (rect->registeredObject_ != nullptr) {
    auto it = l.rects.find(rect->registeredObject_);
    // A second UiRect filed for the same object replaces the first in the map, so the entry goes
    // only while it still names this one.
    if (it != l.rects.end() && it->second == rect) l.rects.erase(it);
  }
}

const std::vector<SpriteRenderer*>& RenderRegistry::spriteRenderers() { return lists().sprites; }
const std::vector<Camera*>& RenderRegistry::cameras() { return lists().cameras; }
const std::vector<Canvas*>& RenderRegistry::canvases() { return lists().canvases; }

void RenderRegistry::fileRects() {
  Lists& l = lists();
  for (UiRect* r : l.pendingRects) {
    r->registeredObject_ = r->gameObject();
    l.rects[r->registeredObject_] = r;
  }
  l.pendingRects.clear();
}

UiRect* RenderRegistry::rectOf(const GameObject* object) {
  Lists& l = lists();
  // Filing here, not in add(), gives the rectangle's object time to be attached.
  if (!l.pendingRects.empty()) fileRects();
  auto it = l.rects.find(object);
  return it == l.rects.end() ? nullptr : it->second;
}

Canvas* RenderRegistry::canvasOf(const GameObject* object) {
  for (Canvas* c : lists().canvases) {
    if (c->gameObject() == object) return c;
  }
  return nullptr;
}

// The first number is 1, and removals never free one for reuse.
std::uint64_t RenderRegistry::nextCreationOrder() { return ++lists().creationOrder; }

}  // namespace engine
