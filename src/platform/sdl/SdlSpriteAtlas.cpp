#include "platform/sdl/SdlSpriteAtlas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/core/Log.h"
#include "platform/render/Assets.h"
#include "platform/render/RasterCache.h"
#include "platform/render/Sprite.h"

namespace engine {
namespace {

constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

// The first folder of a picture's name below the asset root ("enemies", "ui"); its own folder
// when it lies elsewhere.
std::string topFolder(const std::filesystem::path& file) {
  const std::filesystem::path relative = file.lexically_relative(Assets::root());
  if (relative.empty() || *relative.begin() == "..") return file.parent_path().string();
  return relative.begin()->string();
}

// The file's folder and name with its last run of digits masked: "enemies/tank_a_left_#_shadow",
// "turrets/acid_l0_#" (one level's turns; the next level is a family of its own).
std::string familyName(const std::filesystem::path& file) {
  std::string stem = file.stem().string();
  const std::size_t last = stem.find_last_of("0123456789");
  if (last != std::string::npos) {
    std::size_t first = last;
    while (first > 0 && stem[first - 1] >= '0' && stem[first - 1] <= '9') --first;
    stem.replace(first, last + 1 - first, "#");
  }
  return file.parent_path().string() + "/" + stem;
}

}  // namespace

SdlSpriteAtlas::SdlSpriteAtlas(SDL_Renderer* renderer) : renderer_(renderer) {
#ifdef __GLIBC__
  // Pages come and go in blocks of megabytes. glibc's malloc raises its threshold for taking a
  // block straight from the system to the size of each such block freed, after which the next
  // pages come from the heap and, once freed, stay in the process: over a level's waves that was
  // some 10 MB more than the pages themselves. A fixed threshold keeps every page its own mapping.
  mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    const int limit = std::min(info.max_texture_width, info.max_texture_height);
    maxTexture_ = limit > 0 ? limit : 16384;  // the software renderer reports no limit
  }
}

SdlSpriteAtlas::~SdlSpriteAtlas() { clear(); }

void SdlSpriteAtlas::clear() {
  for (Page& p : pages_) SDL_DestroyTexture(p.texture);
  pages_.clear();
  regions_.clear();
  pictures_.clear();
  familyOf_.clear();
  families_.clear();
  familyDrawn_.clear();
  pending_.clear();
  placeholder_ = {};
}

std::int64_t SdlSpriteAtlas::pageBytes() const {
  std::int64_t bytes = 0;
  for (const Page& p : pages_) {
    int w = 0;
    int h = 0;
    SDL_QueryTexture(p.texture, nullptr, nullptr, &w, &h);
    bytes += std::int64_t{w} * h * 4;
  }
  return bytes;
}

SdlSpriteAtlas::Page* SdlSpriteAtlas::newPage(int width, int height) {
  SDL_Texture* t = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!t) {
    Log::error("Render", std::string("cannot create an atlas page: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  pages_.push_back({t, SkylinePacker(width, height, kPadding), 0, 0, placingUi_});
  return &pages_.back();
}

SdlSpriteAtlas::Page* SdlSpriteAtlas::pageOf(const SDL_Texture* texture) {
  for (Page& p : pages_) {
    if (p.texture == texture) return &p;
  }
  return nullptr;
}

void SdlSpriteAtlas::notePlaced(int id, Page& page, const PackedRect& cell, bool reloadable) {
  page.live += std::int64_t{cell.width + 2 * kPadding} * (cell.height + 2 * kPadding);
  if (!reloadable) ++page.pinned;
  pictures_[static_cast<std::size_t>(id)].reloadable = reloadable;
  regions_[static_cast<std::size_t>(id)] = {page.texture, cell.x, cell.y, cell.width, cell.height, false};
}

void SdlSpriteAtlas::sweep() {
  // Idle families leave their pages: their pictures wait on disk, as new ones do.
  for (std::size_t id = 0; id < pictures_.size(); ++id) {
    Picture& p = pictures_[id];
    if (p.state != State::Placed || !p.reloadable) continue;
    if (frame_ - familyDrawn_[static_cast<std::size_t>(p.family)] <= kIdleFrames) continue;
    Region& r = regions_[id];
    Page* page = r.texture != placeholder_.texture ? pageOf(r.texture) : nullptr;
    if (page) page->live -= std::int64_t{r.width + 2 * kPadding} * (r.height + 2 * kPadding);
    r = placeholder_;
    p.state = State::OnDisk;
  }
  // A page of none but departed pictures goes; one that is mostly their cells (the packer gives
  // no single cell back) is given up too, and what is still on it is placed again this frame, on
  // a page fitted to it.
  for (std::size_t i = 0; i < pages_.size();) {
    Page& page = pages_[i];
    const std::int64_t dead = page.packer.usedArea() - page.live;
    const bool bEmpty = page.live <= 0;
    // Mostly dead: more departed cells than pictures, or a fifth of its cells departed when that
    // is a whole small page's worth (kGrowArea; an opening's pictures on a level's first page).
    const bool bMostlyDead = dead >= page.live || (dead >= kGrowArea && 4 * dead >= page.live);
    if (page.texture == placeholder_.texture || page.pinned > 0 || (!bEmpty && !bMostlyDead)) {
      ++i;
      continue;
    }
    if (!bEmpty) {
      for (std::size_t id = 0; id < pictures_.size(); ++id) {
        if (pictures_[id].state != State::Placed || regions_[id].texture != page.texture) continue;
        regions_[id] = placeholder_;
        pictures_[id].state = State::OnDisk;
        replace_.push_back(static_cast<int>(id));
      }
    }
    SDL_DestroyTexture(page.texture);
    pages_.erase(pages_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

std::uint32_t* SdlSpriteAtlas::Scratch::words(std::size_t count) {
  // Grown, never shrunk nor cleared: every word is written before it is read.
  if (count > size) {
    data.reset(new std::uint32_t[count]);
    size = count;
  }
  return data.get();
}

bool SdlSpriteAtlas::allocate(int w, int h, bool ownPage, Page*& page, PackedRect& cell) {
  const int pageSize = std::min(kPageSize, maxTexture_);
  std::optional<PackedRect> at;
  page = nullptr;
  if (ownPage || w + 2 * kPadding > pageSize || h + 2 * kPadding > pageSize) {
    // Too big to share a page (a full-screen picture on a large window), or the placeholder, which
    // comes before any picture and would otherwise draw the first small ones of every kind onto
    // its page: a page of its own.
    page = newPage(w + 2 * kPadding, h + 2 * kPadding);
    if (page) at = page->packer.insert(w, h);
  } else {
    for (std::size_t i = repackFrom_; i < pages_.size(); ++i) {
      Page& p = pages_[i];
      if (p.ui != placingUi_ || p.texture == placeholder_.texture) continue;
      if ((at = p.packer.insert(w, h))) {
        page = &p;
        break;
      }
    }
    if (!at) {
      // A new page as large as what is still to come of this batch's world or UI pictures needs,
      // up to the full size: as wide as a square of that area and as tall as a trial packing of
      // them says, so a scene with little art keeps little memory. Beyond them it has room for
      // what comes later: a large batch of world pictures (a scene's first frame) three quarters
      // of itself more (a scene's later enemies and effects come to some two thirds of its first
      // frame's pictures; measured, a page that is too small for them costs the combat showcase
      // up to twice the texture switches), and at least half of the pages so far (less the
      // pictures not drawn in the last kRecentFrames); a large batch of UI pictures a quarter (the
      // UI's later pictures are few); a page for a few families that come on their own, a new kind
      // of enemy, a quarter and at most kGrowArea; a given-up page's pictures a quarter.
      const std::int64_t padded = std::int64_t{w + 2 * kPadding} * (h + 2 * kPadding);
      const std::int64_t need = std::max(areaToCome_, padded);
      std::int64_t pagesArea = 0;
      for (const Page& p : pages_) {
        if (p.ui == placingUi_) pagesArea += std::int64_t{p.packer.width()} * p.packer.height();
      }
      // Pictures no frame has drawn for a while are on their way out: they count for nothing.
      for (std::size_t id = 0; id < pictures_.size(); ++id) {
        const Picture& p = pictures_[id];
        if (p.state != State::Placed || p.ui != placingUi_ || regions_[id].texture == placeholder_.texture) continue;
        if (frame_ - familyDrawn_[static_cast<std::size_t>(p.family)] <= kRecentFrames) continue;
        pagesArea -= std::int64_t{regions_[id].width + 2 * kPadding} * (regions_[id].height + 2 * kPadding);
      }
      std::int64_t room = need + need / 4;
      if (repackFrom_ == 0 && bBulk_) {
        room = std::max(placingUi_ ? room : need + need * 3 / 4, pagesArea / 2);
      } else if (repackFrom_ == 0) {
        room = std::max(room, std::min(pagesArea / 2, kGrowArea));
      }
      int side = kMinPageSize;
      while (side < pageSize && (std::int64_t{side} * side < room || side < w + 2 * kPadding)) side *= 2;
      side = std::min(side, pageSize);
      std::int64_t tall = (room + side - 1) / side;
      if (placing_ >= 0) {
        // The rest of the group packed on trial: the page is as tall as its pictures need (what
        // the area alone suggests left a quarter of a batch over, on a second page), with the
        // room beyond them on top, on a wider page when that is taller than wide.
        for (;;) {
          SkylinePacker trial(side, std::numeric_limits<int>::max() / 2, kPadding);
          for (std::size_t i = static_cast<std::size_t>(placing_); i < pending_.size(); ++i) {
            if (pending_[i].ui != placingUi_) break;
            trial.insert(pending_[i].size.width, pending_[i].size.height);
          }
          tall = trial.usedHeight() + (room - need + side - 1) / side;
          if (tall <= side || side >= pageSize) break;
          side *= 2;
        }
      }
      tall = std::max<std::int64_t>(tall, h + 2 * kPadding);
      tall = std::min<std::int64_t>((tall + 63) / 64 * 64, side);
      if ((page = newPage(side, static_cast<int>(tall)))) at = page->packer.insert(w, h);
    }
  }
  if (!page || !at) return false;
  cell = *at;
  return true;
}

void SdlSpriteAtlas::upload(Page& page, const PackedRect& cell, const std::uint32_t* rows, int pitch, int first,
                            int count) {
  // The rows in their cell, and the border of kPadding pixels around the picture that repeats
  // its outermost rows and columns: the columns beside these rows (and beyond them at the top and
  // the bottom of the picture), the rows above the first row and below the last.
  const int w = cell.width;
  const int h = cell.height;
  const SDL_Rect inner{cell.x, cell.y + first, w, count};
  SDL_UpdateTexture(page.texture, &inner, rows, pitch);
  const auto* bytes = static_cast<const unsigned char*>(static_cast<const void*>(rows));
  auto row = [&](int y) {
    return reinterpret_cast<const std::uint32_t*>(bytes + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch));
  };
  const int above = first == 0 ? kPadding : 0;
  const int below = first + count == h ? kPadding : 0;
  const int tall = above + count + below;
  std::uint32_t* edge = edge_.words(static_cast<std::size_t>(tall) * kPadding);
  for (int side = 0; side < 2; ++side) {
    const int x = side == 0 ? 0 : w - 1;
    for (int y = 0; y < tall; ++y) {
      const std::uint32_t v = row(std::clamp(y - above, 0, count - 1))[x];
      for (int i = 0; i < kPadding; ++i) edge[static_cast<std::size_t>(y) * kPadding + static_cast<std::size_t>(i)] = v;
    }
    const SDL_Rect column{side == 0 ? cell.x - kPadding : cell.x + w, cell.y + first - above, kPadding, tall};
    SDL_UpdateTexture(page.texture, &column, edge, kPadding * 4);
  }
  for (int i = 0; i < above; ++i) {
    const SDL_Rect line{cell.x, cell.y - kPadding + i, w, 1};
    SDL_UpdateTexture(page.texture, &line, row(0), pitch);
  }
  for (int i = 0; i < below; ++i) {
    const SDL_Rect line{cell.x, cell.y + h + i, w, 1};
    SDL_UpdateTexture(page.texture, &line, row(count - 1), pitch);
  }
}

bool SdlSpriteAtlas::place(const Pixels& picture, Region& out, bool ownPage) {
  Page* page = nullptr;
  PackedRect cell;
  if (!allocate(picture.w, picture.h, ownPage, page, cell)) return false;
  upload(*page, cell, picture.pixels, picture.pitch, 0, picture.h);
  out = {page->texture, cell.x, cell.y, cell.width, cell.height, false};
  return true;
}

void SdlSpriteAtlas::makePlaceholder() {
  constexpr int kSize = 64;
  constexpr int kCell = 16;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, kFormat);
  if (!s) return;
  for (int y = 0; y < kSize; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < kSize; ++x) {
      const bool magenta = ((x / kCell) + (y / kCell)) % 2 == 0;
      const bool cross = std::abs(x - y) <= 2 || std::abs(x + y - (kSize - 1)) <= 2;
      row[x] = cross ? 0xFFFFFFFFu : magenta ? 0xFFFF00FFu : 0xFF000000u;
    }
  }
  if (place({static_cast<const std::uint32_t*>(s->pixels), s->w, s->h, s->pitch}, placeholder_, true)) {
    placeholder_.placeholder = true;
  }
  SDL_FreeSurface(s);
}

SdlSpriteAtlas::Size SdlSpriteAtlas::rasterSize(const Sprite& sprite) const {
  return SdlRasteriser::rasterSize(sprite.nominalSize(), scale_, maxTexture_ - 2 * kPadding);
}

void SdlSpriteAtlas::reportFailure(const Sprite& sprite, const std::string& why) {
  const auto id = static_cast<std::size_t>(sprite.id());
  if (reported_[id]) return;
  reported_[id] = true;
  Log::error("Assets", "cannot rasterise " + sprite.file().string() + ": " + why);
}

bool SdlSpriteAtlas::examine(const Sprite& sprite, Picture& picture) {
  const std::string folder = topFolder(sprite.file());
  auto at = std::find(folders_.begin(), folders_.end(), folder);
  if (at == folders_.end()) at = folders_.insert(folders_.end(), folder);
  picture.folder = static_cast<int>(at - folders_.begin());
  picture.size = rasterSize(sprite);
  if (!SdlRasteriser::readFile(sprite.file(), source_)) {
    picture.state = State::Failed;
    reportFailure(sprite, "the file cannot be read");
    return false;
  }
  picture.key = SdlRasteriser::cacheKey(source_.data(), source_.size(), sprite.format());
  return true;
}

SDL_Surface* SdlSpriteAtlas::rasterise(const Sprite& sprite, const Picture& picture, bool sourceRead) {
  const int w = picture.size.width;
  const int h = picture.size.height;
  const bool bCache = RasterCache::enabled();
  if (!sourceRead && !SdlRasteriser::readFile(sprite.file(), source_)) {
    reportFailure(sprite, "the file cannot be read");
    return nullptr;
  }
  std::string why;
  SDL_Surface* s = SdlRasteriser::rasterise(source_.data(), source_.size(), sprite.format(), picture.size, why);
  if (!s) {
    reportFailure(sprite, why);
    return nullptr;
  }
  ++drawnAnew_;
  stored_ = bCache && !sourceRead && !SDL_MUSTLOCK(s) && s->w == w && s->h == h &&
            RasterCache::store(picture.key, w, h, static_cast<const std::uint32_t*>(s->pixels), s->pitch);
  return s;
}

int SdlSpriteAtlas::sync(float scale, const std::vector<int>& drawn, std::size_t uiFrom) {
  if (scale != scale_) {
    clear();
    scale_ = scale;
  }
  fromCache_ = 0;
  drawnAnew_ = 0;
  const int known = Assets::spriteCount();
  const int done = static_cast<int>(regions_.size());
  if (known > done) {
    if (!placeholder_.texture) makePlaceholder();
    regions_.resize(static_cast<std::size_t>(known), placeholder_);
    pictures_.resize(static_cast<std::size_t>(known));
    reported_.resize(static_cast<std::size_t>(known), false);
    for (int id = done; id < known; ++id) {
      const std::string family = familyName(Assets::spriteAt(id).file());
      auto [at, added] = familyOf_.emplace(family, static_cast<int>(families_.size()));
      if (added) families_.emplace_back();
      if (added) familyDrawn_.push_back(0);
      families_[static_cast<std::size_t>(at->second)].push_back(id);
      pictures_[static_cast<std::size_t>(id)].family = at->second;
    }
  }

  ++frame_;
  for (const int id : drawn) {
    if (id >= 0 && id < known) familyDrawn_[static_cast<std::size_t>(pictures_[static_cast<std::size_t>(id)].family)] = frame_;
  }
  replace_.clear();
  if (RasterCache::enabled() && frame_ % kSweepFrames == 0) sweep();

  // The drawn pictures not on a page yet and their families, each once.
  pending_.clear();
  auto queue = [this](int id, bool ui) {
    Picture& p = pictures_[static_cast<std::size_t>(id)];
    if (p.state == State::New) {
      const Sprite& sprite = Assets::spriteAt(id);
      if (sprite.isPlaceholder()) {  // Assets has logged it already
        p.state = State::Failed;
        return;
      }
      if (!examine(sprite, p)) return;
    } else if (p.state != State::OnDisk) {
      return;
    }
    p.state = State::Placed;  // for now: repeats of the id are skipped
    p.reloadable = false;
    p.ui = ui;
    pending_.push_back({id, p.folder, p.size, p.ui});
  };
  // A given-up page's pictures first, on pages of their own fitted to them: spread over the room
  // of other pages they would sit apart from the pictures they are drawn with.
  int made = 0;
  for (const int id : replace_) queue(id, pictures_[static_cast<std::size_t>(id)].ui);
  if (!pending_.empty()) {
    repackFrom_ = pages_.size();
    made += placePending();
    repackFrom_ = 0;
  }
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const int id = drawn[i];
    if (id < 0 || id >= known) continue;
    const bool ui = i >= uiFrom;
    const State before = pictures_[static_cast<std::size_t>(id)].state;
    queue(id, ui);
    if (before == State::Placed || before == State::Failed) continue;
    for (const int member : families_[static_cast<std::size_t>(pictures_[static_cast<std::size_t>(id)].family)]) {
      queue(member, ui);
    }
  }
  // The other new sprites wait on disk: found there, or rasterised and stored now. Without a disk
  // cache they are placed with the drawn ones.
  const bool bLazy = RasterCache::enabled();
  for (int id = done; id < known; ++id) {
    Picture& p = pictures_[static_cast<std::size_t>(id)];
    if (p.state != State::New) continue;
    if (!bLazy) {
      queue(id, false);
      continue;
    }
    const Sprite& sprite = Assets::spriteAt(id);
    if (sprite.isPlaceholder()) {
      p.state = State::Failed;
      continue;
    }
    if (!examine(sprite, p)) continue;
    if (leaveUndrawn_ || RasterCache::contains(p.key, p.size.width, p.size.height)) {
      p.state = State::OnDisk;
      continue;
    }
    SDL_Surface* s = rasterise(sprite, p, true);
    if (!s) {
      p.state = State::Failed;
      continue;
    }
    if (!SDL_MUSTLOCK(s) && RasterCache::store(p.key, s->w, s->h, static_cast<const std::uint32_t*>(s->pixels), s->pitch)) {
      p.state = State::OnDisk;
    } else {
      // Not kept on disk: placed now, so that no later frame draws it again.
      Page* page = nullptr;
      PackedRect cell;
      if (allocate(s->w, s->h, false, page, cell)) {
        upload(*page, cell, static_cast<const std::uint32_t*>(s->pixels), s->pitch, 0, s->h);
        notePlaced(id, *page, cell, false);
      }
      p.state = State::Placed;
    }
    SDL_FreeSurface(s);
  }
  if (!pending_.empty()) made += placePending();
  return made;
}

int SdlSpriteAtlas::placePending() {
  // The world's pictures, then the UI's, each on pages of their own: a frame draws the world and
  // then the UI, so neither's pictures come between the other's draws, and the opening's screens
  // (a level's upgrade screen), which leave together, leave UI pages behind that are given up
  // whole instead of holes among the enemies. Tallest first within each, the skyline's best order,
  // and folder by folder between pictures of one height, so that one kind's (the enemies', the
  // turrets') sit close together when a batch takes more than one page. The sizes are known
  // before any pixel is read, so each picture is fetched, copied into its page and freed in turn:
  // at most one picture is held outside the pages at any time.
  std::sort(pending_.begin(), pending_.end(), [this](const Pending& a, const Pending& b) {
    if (a.ui != b.ui) return b.ui;
    if (a.size.height != b.size.height) return a.size.height > b.size.height;
    if (a.folder != b.folder) {
      return folders_[static_cast<std::size_t>(a.folder)] < folders_[static_cast<std::size_t>(b.folder)];
    }
    return a.id < b.id;
  });
  int made = 0;
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    const Pending& p = pending_[i];
    if (i == 0 || p.ui != pending_[i - 1].ui) {
      // A new group: what it needs, and whether that is large beside its pages so far.
      placingUi_ = p.ui;
      areaToCome_ = 0;
      for (std::size_t j = i; j < pending_.size() && pending_[j].ui == p.ui; ++j) {
        areaToCome_ += std::int64_t{pending_[j].size.width + 2 * kPadding} * (pending_[j].size.height + 2 * kPadding);
      }
      std::int64_t pagesArea = 0;
      for (const Page& pg : pages_) {
        if (pg.ui == p.ui && pg.texture != placeholder_.texture) {
          pagesArea += std::int64_t{pg.packer.width()} * pg.packer.height();
        }
      }
      bBulk_ = areaToCome_ * 4 >= pagesArea;
    }
    placing_ = static_cast<int>(i);
    Picture& picture = pictures_[static_cast<std::size_t>(p.id)];
    const Sprite& sprite = Assets::spriteAt(p.id);
    Page* page = nullptr;
    PackedRect cell;
    // A page made for this picture has room for it and for those still to come.
    const bool bRoom = allocate(p.size.width, p.size.height, false, page, cell);
    areaToCome_ -= std::int64_t{p.size.width + 2 * kPadding} * (p.size.height + 2 * kPadding);
    if (!bRoom) continue;
    // Read back from disk straight into its cell, strip by strip; drawn anew when that fails.
    struct IntoCell final : RasterCache::RowSink {
      IntoCell(SdlSpriteAtlas& a, Page& pg, const PackedRect& c) : atlas(a), page(pg), cell(c) {}
      void rows(int first, int count, const std::uint32_t* pixels) override {
        atlas.upload(page, cell, pixels, cell.width * 4, first, count);
      }
      SdlSpriteAtlas& atlas;
      Page& page;
      const PackedRect& cell;
    } sink(*this, *page, cell);
    bool bOnDisk = true;
    if (RasterCache::enabled() && RasterCache::load(picture.key, p.size.width, p.size.height, sink)) {
      ++fromCache_;
    } else {
      SDL_Surface* s = rasterise(sprite, picture, false);
      if (!s) {
        picture.state = State::Failed;
        continue;
      }
      upload(*page, cell, static_cast<const std::uint32_t*>(s->pixels), s->pitch, 0, s->h);
      SDL_FreeSurface(s);
      bOnDisk = stored_;
    }
    ++made;
    notePlaced(p.id, *page, cell, bOnDisk);
  }
  placing_ = -1;
  placingUi_ = false;
  areaToCome_ = 0;
  pending_.clear();
  return made;
}

const SdlSpriteAtlas::Region& SdlSpriteAtlas::region(const Sprite& sprite) const {
  const auto id = static_cast<std::size_t>(sprite.id());
  return id < regions_.size() ? regions_[id] : placeholder_;
}

}  // namespace engine
