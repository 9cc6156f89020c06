/*
 * Turns labels into textures on demand and keeps the bookkeeping that decides when their space can
 * be used again. get() looks up the label's entry by id and returns its cell if nothing changed;
 * otherwise it releases the old cell, renders with a cached font and asks allocate() for room.
 * Entries refer to pages by index, and each page counts its live labels and their area, so
 * release(), emptyPage() and tidyPages() must keep both sides in step. endFrame() advances the
 * frame counter by which idle entries are found.
 */
#include "platform/sdl/SdlTextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/Assets.h"
#include "platform/render/UiText.h"

namespace engine {
namespace {

// Only the horizontal part matters here, as it sets how wrapped lines sit against each other;
// whatever is neither left nor right is centred.
int wrappedAlign(TextAlignment a) {
  switch (a) {
    case TextAlignment::UpperLeft:
    case TextAlignment::MiddleLeft:
    case TextAlignment::LowerLeft:
      return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlignment::UpperRight:
    case TextAlignment::MiddleRight:
    case TextAlignment::LowerRight:
      return TTF_WRAPPED_ALIGN_RIGHT;
    default:
      return TTF_WRAPPED_ALIGN_CENTER;
  }
}

// Writes the label with a transparent one-pixel frame around it, so that a scaled draw, which
// samples just past the cell, never picks up an older label's pixels.
void upload(SDL_Texture* page, SDL_Surface* label, const PackedRect& at) {
  SDL_Surface* framed = SDL_CreateRGBSurfaceWithFormat(0, label->w + 2, label->h + 2, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!framed) return;
  // Without this the blit would blend the label into the empty surface instead of copying its
  // colour and alpha unchanged.
  SDL_SetSurfaceBlendMode(label, SDL_BLENDMODE_NONE);
  SDL_Rect inner{1, 1, label->w, label->h};
  SDL_BlitSurface(label, nullptr, framed, &inner);
  const SDL_Rect dst{at.x - 1, at.y - 1, framed->w, framed->h};
  SDL_UpdateTexture(page, &dst, framed->pixels, framed->pitch);
  SDL_FreeSurface(framed);
}

}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) Log::error("Render", std::string("cannot start the font engine: ") + TTF_GetError());
  entries_.reserve(256);
  pages_.reserve(kMaxPages);
}

// The renderer must still exist here, since the textures belong to it, and fonts have to be closed
// before TTF_Quit().
SdlTextCache::~SdlTextCache() {
  for (auto& [id, e] : entries_) {
    if (e.own) SDL_DestroyTexture(e.own);
  }
  for (Page& p : pages_) SDL_DestroyTexture(p.texture);
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
  if (ttfReady_) TTF_Quit();
}

TTF_Font* SdlTextCache::font(int style, int pixelSize) {
  const auto key = std::make_pair(style, pixelSize);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  // One failed open stops further attempts for that style at every new size, while sizes opened
  // earlier are still found in the map above.
  if (!ttfReady_ || fontFailed_[style]) return nullptr;
  const std::string file = Assets::fontFile(style == 1 ? FontStyle::Bold : FontStyle::Regular).string();
  TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
  if (!f) {
    fontFailed_[style] = true;
    Log::error("Assets", "cannot open font " + file + ": " + TTF_GetError());
    return nullptr;
  }
  fonts_.emplace(key, f);
  return f;
}

// Only the bookkeeping is cleared: the texture keeps its old pixels until new labels are uploaded
// over them. Entries that lose their cell fail the check in get() and render again when next asked
// for.
void SdlTextCache::emptyPage(int page) {
  ++evictions_;
  for (auto& [id, e] : entries_) {
    if (e.page == page) e.page = -1;
  }
  Page& p = pages_[static_cast<std::size_t>(page)];
  p.packer.reset();
  p.live = 0;
  p.liveArea = 0;
}

void SdlTextCache::tidyPages() {
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    const Page& p = pages_[i];
    const long long used = p.packer.usedArea();
    // A page is emptied once at least half of it is handed out and under a quarter of that is
    // live. With 1,048,576 pixels a page, 600,000 used and 140,000 live qualifies (560,000 <
    // 600,000); 160,000 live does not.
    if (used * 2 >= static_cast<long long>(kPageSize) * kPageSize && p.liveArea * 4 < used) emptyPage(static_cast<int>(i));
  }
  // Pages go only from the end, because removing one in the middle would shift the indices that
  // entries hold. The first page stays even when empty.
  while (pages_.size() > 1 && pages_.back().live == 0) {
    for (auto& [id, e] : entries_) {
      if (e.page == static_cast<int>(pages_.size()) - 1) e.page = -1;
    }
    SDL_DestroyTexture(pages_.back().texture);
    pages_.pop_back();
  }
}

void SdlTextCache::release(Entry& e) {
  if (e.own) {
    SDL_DestroyTexture(e.own);
    e.own = nullptr;
  }
  if (e.page >= 0) {
    Page& p = pages_[static_cast<std::size_t>(e.page)];
    p.liveArea -= e.area;
    // Single cells are not returned to the packer, so the space comes back only when the last live
    // label leaves and the whole page starts over.
    if (--p.live <= 0) {
      p.packer.reset();
      p.live = 0;
      p.liveArea = 0;
    }
    e.page = -1;
  }
}

// Tries the existing pages in order, then a new page, then emptying one. The caller adds the label
// to the page's live counts, not this method.
bool SdlTextCache::allocate(int w, int h, int& page, PackedRect& at) {
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    if (auto cell = pages_[i].packer.insert(w, h)) {
      page = static_cast<int>(i);
      at = *cell;
      return true;
    }
  }
  if (static_cast<int>(pages_.size()) < kMaxPages) {
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize);
    if (t) {
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t, software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
      pages_.push_back({t, ShelfPacker(kPageSize, kPageSize, 1), 0, 0});
      if (auto cell = pages_.back().packer.insert(w, h)) {
        page = static_cast<int>(pages_.size()) - 1;
        at = *cell;
        return true;
      }
    }
  }
  if (pages_.empty()) return false;
  // Every page is full: empty the one with the fewest live labels and start it again.
  const auto fewest =
      std::min_element(pages_.begin(), pages_.end(), [](const Page& a, const Page& b) { return a.live < b.live; });
  const int victim = static_cast<int>(fewest - pages_.begin());
  emptyPage(victim);
  if (auto cell = pages_[static_cast<std::size_t>(victim)].packer.insert(w, h)) {
    page = victim;
    at = *cell;
    return true;
  }
  return false;
}

const SdlTextCache::Cell* SdlTextCache::get(const UiText& text, int pixelSize, int wrapWidth, int& renders) {
  Entry& e = entries_[text.id()];
  e.lastFrame = frame_;
  // An entry whose last attempt failed has neither page nor texture, so it is never current and is
  // tried again on the next call.
  const bool current =
      (e.page >= 0 || e.own) && e.revision == text.revision() && e.pixelSize == pixelSize && e.wrapWidth == wrapWidth;
  if (current) return &e.cell;
  release(e);
  e.revision = text.revision();
  e.pixelSize = pixelSize;
  e.wrapWidth = wrapWidth;

  const int style = text.style() == FontStyle::Bold ? 1 : 0;
  TTF_Font* f = font(style, pixelSize);
  if (!f) return nullptr;
  // Labels of one style and size share the font handle, so the alignment has to be set before each
  // render.
  TTF_SetFontWrappedAlign(f, wrappedAlign(text.alignment()));
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.text().c_str(), SDL_Color{255, 255, 255, 255},
                                                  static_cast<Uint32>(std::max(0, wrapWidth)));
  if (!s) return nullptr;
  ++renders;
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    s = c;
    if (!s) return nullptr;
  }

  PackedRect at;
  int page = -1;
  // The 2 is the transparent frame: a label 1022 pixels wide still fits a page, one of 1023 gets
  // its own texture, as does a label allocate() finds no room for.
  if (s->w + 2 <= kPageSize && s->h + 2 <= kPageSize && allocate(s->w, s->h, page, at)) {
    Page& p = pages_[static_cast<std::size_t>(page)];
    upload(p.texture, s, at);
    ++p.live;
    e.area = (s->w + 2) * (s->h + 2);
    p.liveArea += e.area;
    e.page = page;
    e.cell = {p.texture, at.x, at.y, s->w, s->h};
  } else {
    e.own = SDL_CreateTextureFromSurface(renderer_, s);
    if (e.own) {
      SDL_SetTextureBlendMode(e.own, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(e.own, software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    e.cell = {e.own, 0, 0, s->w, s->h};
  }
  SDL_FreeSurface(s);
  return e.cell.texture ? &e.cell : nullptr;
}

void SdlTextCache::endFrame() {
  ++frame_;
  if (frame_ % 60 != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Checked every 60 frames, so a label last drawn in frame 100 goes at frame 720, the first
    // multiple of 60 more than 600 later. Its cell is released before the entry is erased, or the
    // page would go on counting it as live.
    if (frame_ - it->second.lastFrame > kIdleFrames) {
      release(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  tidyPages();
}

}  // namespace engine
