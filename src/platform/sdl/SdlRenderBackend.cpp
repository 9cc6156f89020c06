/*
 * Draws a frame through an SDL_Renderer: the scene becomes a draw list, the atlas is brought up to
 * date with the pictures that list needs, then each camera's sprites and finally the UI are drawn.
 * Drawing has two stages. queue() stores a copy or fill with its bounds, and flush() issues them
 * in the order the batcher picks to save texture switches. Since a flush uses the clip rectangle
 * then in force, each camera flushes before the next sets its own. When art warming is on,
 * renderFrame() also starts the warmer for a new scale and tells the atlas what to leave to it.
 */
#include "platform/sdl/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/Canvas.h"
#include "platform/render/Sprite.h"
#include "platform/render/UiText.h"
#include "platform/render/ArtWarmUp.h"
#include "platform/render/Assets.h"
#include "platform/sdl/SdlArtWarmer.h"
#include "platform/sdl/SdlSpriteAtlas.h"
#include "platform/sdl/SdlTextCache.h"

namespace engine {
namespace {

// Clamps, then rounds to the nearest step: 0.5 becomes 127.5 and so 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

int px(float v) { return static_cast<int>(std::lround(v)); }

// A rectangle of screen space (y up) as SDL's integer rectangle (y down), snapped at its edges so
// that neighbours meet without gaps and unscaled pictures copy 1:1.
SDL_Rect toSdl(float x, float yUp, float w, float h, int outputHeight) {
  // Edges are rounded, not widths: x 10.4 with width 20.3 spans 10 to 31, and a neighbour starting
  // at 30.7 begins at 31 too. Vertically, on an output 100 high, a box from 10 to 30 up has its
  // top at 70 and its bottom at 90.
  const int x0 = px(x);
  const int x1 = px(x + w);
  const int top = outputHeight - px(yUp + h);
  const int bottom = outputHeight - px(yUp);
  return {x0, top, x1 - x0, bottom - top};
}

// The tint stays on the texture, and pictures on one page share it, so it has to be set again
// before every copy.
void setMod(SDL_Texture* t, Color c) {
  SDL_SetTextureColorMod(t, channel(c.r), channel(c.g), channel(c.b));
  SDL_SetTextureAlphaMod(t, channel(c.a));
}

}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, int outputWidth, int outputHeight)
    : renderer_(renderer),
      width_(outputWidth),
      height_(outputHeight),
      atlas_(std::make_unique<SdlSpriteAtlas>(renderer)),
      text_(std::make_unique<SdlTextCache>(renderer)) {
  queued_.reserve(4096);
}

SdlRenderBackend::~SdlRenderBackend() {
  // Order matters: the warmer's threads are joined first, and the atlas and text cache, both built
  // on the renderer, go before it.
  warmer_.reset();
  atlas_.reset();
  text_.reset();
  if (ownsRenderer_) {
    SDL_DestroyRenderer(renderer_);
    // Freed after the renderer, which draws into this surface's pixels.
    SDL_FreeSurface(surface_);
  }
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::createSoftware(int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    Log::error("Render", std::string("cannot create a software renderer: ") + SDL_GetError());
    // surface may be null here if its own creation failed; SDL_FreeSurface accepts that.
    SDL_FreeSurface(surface);
    return nullptr;
  }
  auto backend = std::make_unique<SdlRenderBackend>(renderer, width, height);
  // Only this path hands over ownership. A renderer passed to the constructor stays the caller's
  // to destroy.
  backend->surface_ = surface;
  backend->ownsRenderer_ = true;
  return backend;
}

void SdlRenderBackend::setWarmUp(bool on) {
  if (!on) {
    // Destroying the warmer joins its workers, so switching off can wait for the pictures they are
    // drawing.
    warmer_.reset();
  } else if (!warmer_) {
    warmer_ = std::make_unique<SdlArtWarmer>();
    // Zero stands for no scale warmed yet and lets the next frame start without waiting for the
    // size to settle.
    warmedScale_ = 0.0f;
  }
}

void SdlRenderBackend::setOutputSize(int width, int height) {
  width_ = width;
  height_ = height;
}

float SdlRenderBackend::rasterScale() const {
  const Vec2 ref = Canvas::kReferenceResolution;
  // The tighter axis decides, so the whole reference area fits. If the reference were 1920 by
  // 1080, an output of 1920 by 540 would give 0.5.
  return std::min(static_cast<float>(width_) / ref.x, static_cast<float>(height_) / ref.y);
}

void SdlRenderBackend::bind(SDL_Texture* texture) {
  // Only keeps the count of texture changes; SDL is given the texture with each copy.
  if (texture == bound_) return;
  bound_ = texture;
  ++stats_.textureSwitches;
}

void SdlRenderBackend::renderFrame(Engine& /*engine*/) {
  stats_ = {};
  // Forgets the last frame's texture, so the first copy of each frame counts as a switch.
  bound_ = nullptr;
  if (width_ <= 0 || height_ <= 0) return;  // a minimised window: nothing to draw, nothing to rasterise
  const float scale = rasterScale();
  if (warmer_) {
    // The first size at once; a new one once it has held for a moment, so that dragging the
    // window's edge does not start a warm-up at every size it passes.
    steadyFrames_ = scale == lastScale_ ? steadyFrames_ + 1 : 0;
    lastScale_ = scale;
    // Any change of scale puts steadyFrames_ back to 0, so a window being dragged keeps postponing
    // the start. Returning to the scale already warmed starts nothing.
    if (scale != warmedScale_ && (warmedScale_ == 0.0f || steadyFrames_ >= kSteadyFrames)) {
      warmedScale_ = scale;
      warmer_->start(Assets::root(), warmedScale_, atlas_->pictureLimit());
    }
    warmer_->reportDone();
  }
  // True while a warm-up runs, and also while one is still owed because the new scale has not
  // settled. Without a warmer it is false.
  atlas_->setLeaveUndrawnToWarmUp(warmer_ && (ArtWarmUp::busy() || scale != warmedScale_));
  list_.build({static_cast<float>(width_), static_cast<float>(height_)});
  // The pictures this frame draws, for the atlas to place those it has not placed yet.
  drawn_.clear();
  for (const CameraDraw& camera : list_.cameras()) {
    const LayerMask mask = camera.camera->layerMask();
    const Rect bounds = camera.view.worldBounds();
    for (const SpriteDraw& d : list_.sprites()) {
      // The same layer and bounds test as in drawSprites(). The two must agree, or a sprite would
      // be drawn whose picture the atlas was never asked to place. Sprites seen twice are listed
      // twice.
      if ((mask & layerBit(d.layer)) != 0 && d.touches(bounds)) drawn_.push_back(d.sprite->id());
    }
  }
  // Marks where the UI's pictures begin: entries before this index come from the cameras, those
  // from it on from the UI.
  const std::size_t uiFrom = drawn_.size();
  for (const UiDraw& d : list_.ui()) {
    if (d.kind == UiDraw::Kind::Image) drawn_.push_back(d.sprite->id());
  }
  stats_.imagesRasterised = atlas_->sync(rasterScale(), drawn_, uiFrom);
  stats_.imagesFromCache = atlas_->lastFromCache();
  stats_.imagesDrawnAnew = atlas_->lastDrawnAnew();
  stats_.pageBytes = atlas_->pageBytes();

  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  for (const CameraDraw& camera : list_.cameras()) drawSprites(camera);
  // Lifts the last camera's clip, which would otherwise cut the UI to that camera's viewport.
  SDL_RenderSetClipRect(renderer_, nullptr);
  drawUi();
  text_->endFrame();
  stats_.textPageBytes = text_->pageBytes();
}

// queued_ and the batcher grow by one entry together, so an index from the batcher names the same
// entry in queued_. They must also be cleared together. Fills have no texture and are added as
// null.
void SdlRenderBackend::queue(const Queued& q, const Rect& bounds) {
  queued_.push_back(q);
  batcher_.add(q.kind == Queued::Kind::Fill ? nullptr : q.texture, bounds);
}

// A copy's bounds for the batcher: its pixels and one more all round.
static Rect copyBounds(int x, int y, int w, int h) {
  // For example, a copy at (10, 20) of 30 by 40 gets the bounds (9, 19) of 32 by 42.
  return {static_cast<float>(x - 1), static_cast<float>(y - 1), static_cast<float>(w + 2), static_cast<float>(h + 2)};
}

void SdlRenderBackend::flush() {
  for (const int i : batcher_.order()) {
    const Queued& q = queued_[static_cast<std::size_t>(i)];
    const SDL_Rect dst{q.x, q.y, q.w, q.h};
    switch (q.kind) {
      case Queued::Kind::Fill:
        // Set for each fill, because clearing the frame or a camera's background leaves the
        // renderer in a mode that would ignore the fill's alpha.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, channel(q.color.r), channel(q.color.g), channel(q.color.b),
                               channel(q.color.a));
        SDL_RenderFillRect(renderer_, &dst);
        break;
      case Queued::Kind::Copy: {
        const SDL_Rect src{q.srcX, q.srcY, q.srcW, q.srcH};
        bind(q.texture);
        setMod(q.texture, q.color);
        SDL_RenderCopy(renderer_, q.texture, &src, &dst);
        break;
      }
      case Queued::Kind::Turned: {
        const SDL_Rect src{q.srcX, q.srcY, q.srcW, q.srcH};
        const SDL_FRect fdst{q.fx, q.fy, q.fw, q.fh};
        // SDL takes this point relative to the destination's top left corner, not to the screen.
        const SDL_FPoint centre{q.cx, q.cy};
        bind(q.texture);
        setMod(q.texture, q.color);
        SDL_RenderCopyExF(renderer_, q.texture, &src, &fdst, q.angle, &centre, static_cast<SDL_RendererFlip>(q.flip));
        break;
      }
    }
  }
  queued_.clear();
  batcher_.clear();
}

void SdlRenderBackend::drawSprites(const CameraDraw& camera) {
  const CameraView& v = camera.view;
  const SDL_Rect clip = toSdl(v.viewport.x, v.viewport.y, v.viewport.width, v.viewport.height, height_);
  SDL_RenderSetClipRect(renderer_, &clip);
  if (camera.camera->clearsBackground()) {
    const Color bg = camera.camera->backgroundColor();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // Written at once and not queued, so it lies behind all of this camera's sprites. Alpha is
    // fixed at 255: a background covers whatever earlier cameras drew in the viewport.
    SDL_SetRenderDrawColor(renderer_, channel(bg.r), channel(bg.g), channel(bg.b), 255);
    SDL_RenderFillRect(renderer_, &clip);
  }

  // The camera's sprites are queued back to front and drawn in the batcher's order.
  const LayerMask mask = camera.camera->layerMask();
  const Rect bounds = v.worldBounds();
  const float outH = static_cast<float>(height_);
  for (const SpriteDraw& d : list_.sprites()) {
    if ((mask & layerBit(d.layer)) == 0 || !d.touches(bounds)) continue;
    const SdlSpriteAtlas::Region& r = atlas_->region(*d.sprite);
    if (!r.texture) continue;
    const Vec2 at = v.worldToScreen(d.position);
    const float w = d.size.x * v.pixelsPerUnit;
    const float h = d.size.y * v.pixelsPerUnit;
    // at is where the pivot lands, and the pivot is a fraction of the size from the lower left.
    // With at.x 100, width 64 and pivot 0.5, the left edge is 68.
    const float left = at.x - d.pivot.x * w;
    const float bottomUp = at.y - d.pivot.y * h;
    Queued q;
    q.texture = r.texture;
    // A placeholder is drawn in the default colour, so the sprite's own tint does not reach it.
    q.color = r.placeholder ? Color{} : d.color;
    q.srcX = r.x;
    q.srcY = r.y;
    q.srcW = r.width;
    q.srcH = r.height;
    const bool flipped = d.flipX || d.flipY;
    if (d.rotation == 0.0f && !flipped) {
      // The far edges are placed where a neighbour of the same size and pivot would start, by the
      // same arithmetic, so that tiles laid side by side meet on one pixel at any scale: rounding
      // left + w and the neighbour's own left apart can leave a column of background between them.
      const Vec2 next = v.worldToScreen(d.position + d.size);
      const int x0 = px(left);
      // At 10.3 pixels per unit and pivot 0, a tile one unit wide at 1 spans 10.3 to 20.6, so 10
      // to 21; the tile at 2 starts from the same 20.6 and also rounds to 21.
      const int x1 = px(next.x - d.pivot.x * w);
      const int top = height_ - px(next.y - d.pivot.y * h);
      const int bottom = height_ - px(bottomUp);
      const SDL_Rect dst{x0, top, x1 - x0, bottom - top};
      q.kind = Queued::Kind::Copy;
      q.x = dst.x;
      q.y = dst.y;
      q.w = dst.w;
      q.h = dst.h;
      queue(q, copyBounds(dst.x, dst.y, dst.w, dst.h));
    } else {
      q.kind = Queued::Kind::Turned;
      q.fx = left;
      // The top edge is bottomUp + h measured from below; subtracting it from the output height
      // gives SDL's distance from the top. Turned pictures keep fractions, as they do not need to
      // meet neighbours on whole pixels.
      q.fy = outH - (bottomUp + h);
      q.fw = w;
      q.fh = h;
      q.cx = d.pivot.x * w;
      // The pivot counts from the bottom but SDL's centre from the top: pivot 0.25 at height 40
      // lies 30 down.
      q.cy = (1.0f - d.pivot.y) * h;
      q.flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
      // SDL turns clockwise on its y-down screen; ours turns counter-clockwise with y up.
      q.angle = -static_cast<double>(d.rotation);
      // Turned about its centre, the picture stays within the circle through its farthest corner.
      const float rx = std::max(q.cx, w - q.cx);
      const float ry = std::max(q.cy, h - q.cy);
      // For a picture of 60 by 80 turned about its middle, the farthest corner is 50 away; with 2
      // pixels to spare the radius is 52 and the bounds are 104 square, whatever the angle.
      const float radius = std::sqrt(rx * rx + ry * ry) + 2.0f;
      queue(q, {q.fx + q.cx - radius, q.fy + q.cy - radius, 2.0f * radius, 2.0f * radius});
    }
    ++stats_.spritesDrawn;
  }
  // Has to happen before the next camera changes the clip rectangle, which applies when the copies
  // are issued.
  flush();
}

void SdlRenderBackend::drawUi() {
  // Labels are fetched from the text cache while queuing; should the cache have to empty a page
  // meanwhile, a label queued earlier may have lost its pixels, so the UI is queued again and
  // drawn label by label in its own order.
  const int evictions = text_->evictions();
  // If no page was emptied during this pass, every queued cell still holds its label and the batch
  // can be drawn as it is.
  queueUi(true);
  if (text_->evictions() == evictions) {
    flush();
    return;
  }
  // Nothing of the first pass has been drawn yet, so dropping it leaves no trace on the output.
  queued_.clear();
  batcher_.clear();
  queueUi(false);
}

void SdlRenderBackend::queueUi(bool batched) {
  // Reset here and not in renderFrame(), because a second pass in the same frame would otherwise
  // count every element twice.
  stats_.uiImagesDrawn = 0;
  stats_.textsDrawn = 0;
  auto emit = [&](const Queued& q, const Rect& b) {
    queue(q, b);
    // Flushing after each element issues a label's copy before the next lookup can empty its page,
    // at the price of more texture switches.
    if (!batched) flush();
  };
  for (const UiDraw& d : list_.ui()) {
    switch (d.kind) {
      case UiDraw::Kind::Fill: {
        const SDL_Rect dst = toSdl(d.rect.x, d.rect.y, d.rect.width, d.rect.height, height_);
        Queued q;
        q.kind = Queued::Kind::Fill;
        q.color = d.color;
        q.x = dst.x;
        q.y = dst.y;
        q.w = dst.w;
        q.h = dst.h;
        emit(q, copyBounds(dst.x, dst.y, dst.w, dst.h));
        ++stats_.uiImagesDrawn;
        break;
      }
      case UiDraw::Kind::Image: {
        const SdlSpriteAtlas::Region& r = atlas_->region(*d.sprite);
        if (!r.texture) break;
        const SDL_Rect dst = toSdl(d.rect.x, d.rect.y, d.rect.width, d.rect.height, height_);
        Queued q;
        q.kind = Queued::Kind::Copy;
        q.texture = r.texture;
        q.color = r.placeholder ? Color{} : d.color;
        q.srcX = r.x;
        q.srcY = r.y;
        // Keeps the left part of the picture: width 200 with cropX 0.25 takes 50 source pixels.
        // They are stretched over all of d.rect, which is not narrowed here.
        q.srcW = d.cropX < 1.0f ? static_cast<int>(std::lround(static_cast<float>(r.width) * d.cropX)) : r.width;
        q.srcH = r.height;
        // A crop that rounds to nothing draws nothing and is not counted.
        if (q.srcW <= 0) break;
        q.x = dst.x;
        q.y = dst.y;
        q.w = dst.w;
        q.h = dst.h;
        emit(q, copyBounds(dst.x, dst.y, dst.w, dst.h));
        ++stats_.uiImagesDrawn;
        break;
      }
      case UiDraw::Kind::Text: {
        const UiText& t = *d.text;
        // Text is rendered at the canvas's scale only, and at least 1 pixel high; the elements'
        // own scaling is applied to the finished cell.
        const int size = std::max(1, px(t.fontSize() * d.canvasScale));
        const Vec2 contentScale = d.pixelScale / d.canvasScale;  // the elements' own scales
        // The wrap width is in the cell's pixels, before contentScale stretches it: a box 300 wide
        // at content scale 1.5 wraps at 200. Zero means no wrapping, and is also used when the
        // scale is not positive, which avoids dividing by it.
        const int wrap = t.wrap() && contentScale.x > 0.0f ? std::max(1, px(d.rect.width / contentScale.x)) : 0;
        const SdlTextCache::Cell* c = text_->get(t, size, wrap, stats_.textRenders);
        if (!c) break;
        const float w = static_cast<float>(c->width) * contentScale.x;
        const float h = static_cast<float>(c->height) * contentScale.y;
        // Alignments are numbered in rows of three from the upper left: 5 gives column 2 and row
        // 1, so right and middle.
        const int column = static_cast<int>(t.alignment()) % 3;
        const int row = static_cast<int>(t.alignment()) / 3;  // 0 upper, 1 middle, 2 lower
        // Text wider than its box is not shrunk or cut: left-aligned it runs over on the right,
        // right-aligned on the left, and centred on both sides equally.
        const float x = column == 0   ? d.rect.x
                        : column == 1 ? d.rect.x + (d.rect.width - w) * 0.5f
                                      : d.rect.x + d.rect.width - w;
        const float y = row == 2   ? d.rect.y
                        : row == 1 ? d.rect.y + (d.rect.height - h) * 0.5f
                                   : d.rect.y + d.rect.height - h;
        const SDL_Rect dst = toSdl(x, y, w, h, height_);
        Queued q;
        q.kind = Queued::Kind::Copy;
        q.texture = c->texture;
        q.color = d.color;
        q.srcX = c->x;
        q.srcY = c->y;
        q.srcW = c->width;
        q.srcH = c->height;
        q.x = dst.x;
        q.y = dst.y;
        q.w = dst.w;
        q.h = dst.h;
        emit(q, copyBounds(dst.x, dst.y, dst.w, dst.h));
        ++stats_.textsDrawn;
        break;
      }
    }
  }
}

// Reads back what the renderer has drawn, so it belongs after renderFrame() and before the frame
// is presented; SDL does not promise the contents afterwards. The chain below stops at the first
// step that fails, and that step's error is the one logged.
bool SdlRenderBackend::saveScreenshot(const std::filesystem::path& png) {
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok = shot != nullptr &&
            SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
            IMG_SavePNG(shot, png.string().c_str()) == 0;
  if (!ok) Log::error("Render", "cannot save the screenshot " + png.string() + ": " + SDL_GetError());
  SDL_FreeSurface(shot);
  return ok;
}

}  // namespace engine
