#include "platform/render/SkylinePacker.h"

#include <algorithm>

namespace engine {

SkylinePacker::SkylinePacker(int width, int height, int padding) : width_(width), height_(height), padding_(padding) {
  runs_.reserve(256);
  reset();
}

void SkylinePacker::reset() {
  runs_.clear();
  if (width_ > 0) runs_.push_back({0, 0, width_});
  top_ = 0;
  used_ = 0;
}

std::optional<PackedRect> SkylinePacker::insert(int w, int h) {
  const int cw = w + 2 * padding_;
  const int ch = h + 2 * padding_;
  if (w <= 0 || h <= 0 || cw > width_ || ch > height_) return std::nullopt;

  // Left edge at the start of each run: the cell rests on the highest run it spans.
  std::size_t best = runs_.size();
  int bestY = 0;
  for (std::size_t i = 0; i < runs_.size(); ++i) {
    const int x = runs_[i].x;
    if (x + cw > width_) break;
    int y = 0;
    for (std::size_t j = i; j < runs_.size() && runs_[j].x < x + cw; ++j) y = std::max(y, runs_[j].y);
    if (y + ch > height_) continue;
    if (best == runs_.size() || y + ch < bestY + ch) {
      best = i;
      bestY = y;
    }
  }
  if (best == runs_.size()) return std::nullopt;

  // The cell's columns become one run at its top; the run it ends inside keeps its rest.
  const int x = runs_[best].x;
  const int end = x + cw;
  std::size_t last = best;
  while (last + 1 < runs_.size() && runs_[last + 1].x < end) ++last;
  const Run tail = runs_[last];
  const int tailEnd = tail.x + tail.width;
  runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(best), runs_.begin() + static_cast<std::ptrdiff_t>(last) + 1);
  auto at = runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(best), Run{x, bestY + ch, cw});
  if (tailEnd > end) runs_.insert(at + 1, Run{end, tail.y, tailEnd - end});
  // Neighbours of one height merge, so the outline stays short.
  std::size_t i = best;
  if (i > 0 && runs_[i - 1].y == runs_[i].y) {
    runs_[i - 1].width += runs_[i].width;
    runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(i));
    --i;
  }
  if (i + 1 < runs_.size() && runs_[i + 1].y == runs_[i].y) {
    runs_[i].width += runs_[i + 1].width;
    runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
  }

  top_ = std::max(top_, bestY + ch);
  used_ += static_cast<long long>(cw) * ch;
  return PackedRect{x + padding_, bestY + padding_, w, h};
}

}  // namespace engine
