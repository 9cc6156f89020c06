/*
 * Groups draws into runs of one texture, each run a list linked through next_ by draw index, so
 * joining a run moves no data. add() walks the runs from newest to oldest, and order() flattens
 * them run after run. Indices count from the last clear(), so a new frame has to begin with it.
 */
#include "platform/render/DrawBatcher.h"

#include <algorithm>

namespace engine {
namespace {

Rect merged(const Rect& a, const Rect& b) {
  const float x0 = std::min(a.x, b.x);
  const float y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.width, b.x + b.width);
  const float y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

DrawBatcher::DrawBatcher() {
  runs_.reserve(1024);
  next_.reserve(4096);
  bounds_.reserve(4096);
  order_.reserve(4096);
}

bool DrawBatcher::overlaps(const Run& run, const Rect& bounds) const {
  if (!run.bounds.overlaps(bounds)) return false;
  // A long run's box covers much that its draws do not: ask them one by one.
  for (int i = run.first; i >= 0; i = next_[static_cast<std::size_t>(i)]) {
    if (bounds_[static_cast<std::size_t>(i)].overlaps(bounds)) return true;
  }
  return false;
}

void DrawBatcher::clear() {
  runs_.clear();
  next_.clear();
  bounds_.clear();
  order_.clear();
}

void DrawBatcher::add(const void* texture, const Rect& bounds) {
  const int index = static_cast<int>(next_.size());
  next_.push_back(-1);
  bounds_.push_back(bounds);
  const int lowest = std::max(0, static_cast<int>(runs_.size()) - kLookBack);
  for (int r = static_cast<int>(runs_.size()) - 1; r >= lowest; --r) {
    Run& run = runs_[static_cast<std::size_t>(r)];
    if (run.texture == texture) {
      // Every run after this one has been passed without an overlap.
      next_[static_cast<std::size_t>(run.last)] = index;
      run.last = index;
      run.bounds = merged(run.bounds, bounds);
      return;
    }
    // Joining an older run would put this draw beneath the one it overlaps, so the search ends and
    // a new run starts. With textures A, B, A, a last draw touching the B gives the order 0, 1, 2;
    // one clear of it gives 0, 2, 1.
    if (overlaps(run, bounds)) break;
  }
  runs_.push_back({texture, bounds, index, index});
}

const std::vector<int>& DrawBatcher::order() {
  order_.clear();
  for (const Run& run : runs_) {
    for (int i = run.first; i >= 0; i = next_[static_cast<std::size_t>(i)]) order_.push_back(i);
  }
  return order_;
}

}  // namespace engine
