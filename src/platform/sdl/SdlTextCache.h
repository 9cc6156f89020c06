#pragma once
// SdlTextCache: UI labels rendered by SDL2_ttf once and kept on shared texture pages.
//
// Owned by SdlRenderBackend. get() returns a label's pixels, rendering them only when the label's
// revision (text, size, style, wrap), its pixel size (the canvas scale) or its wrap width changed
// since the last time, or when its cell was given back. Labels are rendered white and tinted when
// drawn, so a colour change costs nothing. Rendered strings share 1024 × 1024 pages (few texture
// switches for a screen of labels, 4 MiB each: a level's counters, which render anew as they
// change, fill a page or two, not 16 MiB ones); a page whose labels all went stale is emptied for
// reuse, and once a second a page that is mostly stale cells is emptied too (its live labels are
// rendered again when next drawn) and empty pages at the end are let go, so a level in play keeps
// one or two pages. When the page limit is reached within a frame, the page with the fewest live
// labels is emptied. A label not drawn for ten seconds' worth of frames gives its cell back.
//
// Fonts are opened per pixel size from Assets::fontFile(); a font that cannot be opened is logged
// once and its labels are not drawn.

#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/ShelfPacker.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class UiText;

class SdlTextCache {
 public:
  static constexpr int kPageSize = 1024;
  static constexpr int kMaxPages = 6;
  static constexpr std::uint64_t kIdleFrames = 600;

  struct Cell {
    SDL_Texture* texture = nullptr;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
  };

  explicit SdlTextCache(SDL_Renderer* renderer);
  ~SdlTextCache();
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;

  // The label's pixels at `pixelSize` (em height in output pixels) with lines broken at
  // `wrapWidth` pixels (0: only at '\n'); nullptr when it cannot be drawn. Adds 1 to `renders`
  // when it had to render. Valid until the next get() or endFrame().
  const Cell* get(const UiText& text, int pixelSize, int wrapWidth, int& renders);
  // Once per frame, after drawing: ages the labels and gives idle cells back.
  void endFrame();

  int pageCount() const { return static_cast<int>(pages_.size()); }
  // Bytes of pixels on the shared pages.
  long long pageBytes() const { return static_cast<long long>(pages_.size()) * kPageSize * kPageSize * 4; }
  // How many times a page was emptied while labels on it were still live (their cells are gone).
  int evictions() const { return evictions_; }

 private:
  struct Page {
    SDL_Texture* texture = nullptr;
    ShelfPacker packer{0, 0};
    int live = 0;
    long long liveArea = 0;  // of the live labels' cells, as the packer counts them
  };
  struct Entry {
    std::uint32_t revision = 0;
    int pixelSize = 0;
    int wrapWidth = 0;
    int page = -1;               // -1: no cell (never rendered, given back, or its own texture)
    SDL_Texture* own = nullptr;  // a label too large for a page
    Cell cell;
    int area = 0;  // its cell on the page, frame included
    std::uint64_t lastFrame = 0;
  };

  TTF_Font* font(int style, int pixelSize);
  void release(Entry& e);
  bool allocate(int w, int h, int& page, PackedRect& at);
  void emptyPage(int page);
  // Empties the pages that are mostly cells of labels gone stale, and lets go of empty pages at
  // the end: counters that change as a level runs leave a stale cell at every change, and would
  // otherwise fill page after page up to the limit.
  void tidyPages();

  SDL_Renderer* renderer_;
  bool software_ = false;
  bool ttfReady_ = false;
  bool fontFailed_[2] = {false, false};
  std::map<std::pair<int, int>, TTF_Font*> fonts_;
  std::vector<Page> pages_;
  std::unordered_map<std::uint64_t, Entry> entries_;
  std::uint64_t frame_ = 1;
  int evictions_ = 0;
};

}  // namespace engine
