/*
 * Turns one-line layout requests into scene objects with the matching component attached. The UI
 * calls build on each other: text and image start from panel, which makes the object and its
 * rectangle, and button starts from image, so a change to panel's placement reaches them all.
 * These calls find the scene through their parent, which therefore must not be null; mainCamera,
 * canvas and sprite are handed the scene itself.
 */
#include "scenes/SceneKit.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UiButton.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiRect.h"

namespace scenes::kit {

// The orthographic size is half the visible height, so the default of 5 shows 10 world units from
// bottom to top.
engine::Camera* mainCamera(engine::Scene& scene, float halfHeight) {
  engine::GameObject* go = scene.createObject("Main Camera");
  go->setTag("MainCamera");
  auto* cam = go->addComponent<engine::Camera>();
  cam->setOrthographicSize(halfHeight);
  return cam;
}

engine::GameObject* canvas(engine::Scene& scene, std::string name, int sortOrder) {
  engine::GameObject* go = scene.createObject(std::move(name));
  go->addComponent<engine::Canvas>()->setSortOrder(sortOrder);
  return go;
}

engine::UiRect* panel(engine::GameObject* parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size) {
  engine::GameObject* go = parent->scene()->createObject(std::move(name), parent);
  auto* rect = go->addComponent<engine::UiRect>();
  // Both anchors go to the same point, so the element does not stretch with its parent and the
  // size delta below is its full size.
  rect->setAnchors(anchor, anchor);
  rect->setAnchoredPosition(pos);
  rect->setSizeDelta(size);
  return rect;
}

engine::UiRect* fill(engine::GameObject* parent, std::string name) {
  engine::GameObject* go = parent->scene()->createObject(std::move(name), parent);
  auto* rect = go->addComponent<engine::UiRect>();
  rect->stretchToParent();
  return rect;
}

engine::UiImage* image(engine::GameObject* parent, std::string name, std::string_view sprite, Vec2 anchor,
                       Vec2 pos, Vec2 size) {
  engine::UiRect* rect = panel(parent, std::move(name), anchor, pos, size);
  return rect->gameObject()->addComponent<engine::UiImage>(engine::Assets::sprite(sprite));
}

engine::UiText* text(engine::GameObject* parent, std::string name, std::string_view text, float fontSize,
                     Vec2 anchor, Vec2 pos, Vec2 size, engine::Color color, engine::FontStyle style,
                     engine::TextAlignment alignment) {
  engine::UiRect* rect = panel(parent, std::move(name), anchor, pos, size);
  auto* label = rect->gameObject()->addComponent<engine::UiText>(text, fontSize);
  label->setColor(color);
  label->setStyle(style);
  label->setAlignment(alignment);
  return label;
}

engine::UiButton* button(engine::GameObject* parent, std::string name, std::string_view sprite, Vec2 anchor,
                         Vec2 pos, Vec2 size, std::function<void(int)> handler, int number) {
  engine::UiImage* face = image(parent, std::move(name), sprite, anchor, pos, size);
  auto* btn = face->gameObject()->addComponent<engine::UiButton>();
  // The number is bound along with the handler, so one callback can serve many buttons: the stage
  // view's ten tiles share one and pass it 0 to 9.
  btn->bind(std::move(handler), number);
  return btn;
}

engine::SpriteRenderer* sprite(engine::Scene& scene, std::string name, std::string_view sprite, engine::Vec3 pos,
                               engine::SortingLayer layer, engine::GameObject* parent) {
  engine::GameObject* go = scene.createObject(std::move(name), parent);
  // Without a parent the local position is the world position as well.
  go->transform().setLocalPosition(pos);
  return go->addComponent<engine::SpriteRenderer>(engine::Assets::sprite(sprite), layer);
}

}  // namespace scenes::kit
