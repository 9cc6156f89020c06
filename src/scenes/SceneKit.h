#pragma once
// SceneKit: the few calls every scene builder uses to lay out its objects — a camera, a canvas,
// images, labels and buttons placed by anchor and canvas pixels, and sprites in the world.
//
// UI placement: `anchor` is the point of the parent's rectangle (0..1 each way, (0.5, 0.5) the
// centre) the element hangs from; `pos` the offset of the element's centre from it in canvas pixels
// (2048 × 1280 reference, y up); `size` its size in canvas pixels. Builders call these while the
// scene is being built; the returned components live as long as the scene.

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/render/Assets.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/UiText.h"

namespace engine {
class Camera;
class GameObject;
class Scene;
class SpriteRenderer;
class UiButton;
class UiImage;
class UiRect;
}  // namespace engine

namespace scenes::kit {

using engine::Vec2;

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kTopLeft{0.0f, 1.0f};
constexpr Vec2 kTopRight{1.0f, 1.0f};
constexpr Vec2 kBottomLeft{0.0f, 0.0f};
constexpr Vec2 kBottomRight{1.0f, 0.0f};
constexpr Vec2 kTop{0.5f, 1.0f};
constexpr Vec2 kBottom{0.5f, 0.0f};

// The main camera, tagged "MainCamera", showing `halfHeight` world units above and below its centre.
engine::Camera* mainCamera(engine::Scene& scene, float halfHeight = 5.0f);
// A canvas over the whole screen.
engine::GameObject* canvas(engine::Scene& scene, std::string name, int sortOrder = 0);
// An empty UI element (a group to show, hide or slide as one).
engine::UiRect* panel(engine::GameObject* parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size);
// A panel that fills its parent.
engine::UiRect* fill(engine::GameObject* parent, std::string name);
engine::UiImage* image(engine::GameObject* parent, std::string name, std::string_view sprite, Vec2 anchor,
                       Vec2 pos, Vec2 size);
engine::UiText* text(engine::GameObject* parent, std::string name, std::string_view text, float fontSize,
                     Vec2 anchor, Vec2 pos, Vec2 size, engine::Color color = {1, 1, 1, 1},
                     engine::FontStyle style = engine::FontStyle::Bold,
                     engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter);
// A button with its face; the handler gets `number`.
engine::UiButton* button(engine::GameObject* parent, std::string name, std::string_view sprite, Vec2 anchor,
                         Vec2 pos, Vec2 size, std::function<void(int)> handler, int number = 0);
// A sprite in the world at `pos` (world units, relative to `parent` when given; z is the depth,
// smaller in front).
engine::SpriteRenderer* sprite(engine::Scene& scene, std::string name, std::string_view sprite, engine::Vec3 pos,
                               engine::SortingLayer layer = engine::SortingLayer::World,
                               engine::GameObject* parent = nullptr);

}  // namespace scenes::kit
