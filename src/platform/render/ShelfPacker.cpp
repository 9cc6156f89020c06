#include "platform/render/ShelfPacker.h"

namespace engine {

std::optional<PackedRect> ShelfPacker::insert(int w, int h) {
  const int cw = w + 2 * padding_;
  const int ch = h + 2 * padding_;
  if (w <= 0 || h <= 0 || cw > width_ || ch > height_) return std::nullopt;

  // The lowest shelf that takes it, as long as it wastes less than a third of the shelf's height;
  // a much taller shelf is used only when no new one can be opened.
  Shelf* best = nullptr;
  Shelf* fallback = nullptr;
  for (Shelf& s : shelves_) {
    if (s.height < ch || s.cursor + cw > width_) continue;
    if (s.height * 2 <= ch * 3) {
      if (!best || s.height < best->height) best = &s;
    } else if (!fallback || s.height < fallback->height) {
      fallback = &s;
    }
  }
  if (!best && top_ + ch <= height_) {
    shelves_.push_back({top_, ch, 0});
    top_ += ch;
    best = &shelves_.back();
  }
  if (!best) best = fallback;
  if (!best) return std::nullopt;

  PackedRect r{best->cursor + padding_, best->y + padding_, w, h};
  best->cursor += cw;
  used_ += static_cast<long long>(cw) * ch;
  return r;
}

void ShelfPacker::reset() {
  shelves_.clear();
  top_ = 0;
  used_ = 0;
}

}  // namespace engine
