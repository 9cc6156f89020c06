#pragma once
// SortingLayer: the bands the world is drawn in, back to front. Within a band sprites are ordered
// by their object's world z (see SpriteRenderer.h). A camera picks the bands it draws with a
// LayerMask.

#include <cstdint>

namespace engine {

enum class SortingLayer : std::uint8_t { Ground, World, Effects, WorldUi };

using LayerMask = std::uint32_t;

constexpr LayerMask layerBit(SortingLayer layer) { return LayerMask{1} << static_cast<unsigned>(layer); }
constexpr LayerMask kAllLayers = layerBit(SortingLayer::Ground) | layerBit(SortingLayer::World) |
                                 layerBit(SortingLayer::Effects) | layerBit(SortingLayer::WorldUi);

}  // namespace engine
