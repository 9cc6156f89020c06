/*
 * Takes a creation number and enters the renderer in RenderRegistry when constructed, and takes it
 * out when destroyed.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/render/RenderRegistry.h"

namespace engine {

SpriteRenderer::SpriteRenderer(const Sprite* sprite, SortingLayer layer)
    : sprite_(sprite), layer_(layer), creationOrder_(RenderRegistry::nextCreationOrder()) {
  RenderRegistry::add(this);
}

SpriteRenderer::~SpriteRenderer() { RenderRegistry::remove(this); }

}  // namespace engine
