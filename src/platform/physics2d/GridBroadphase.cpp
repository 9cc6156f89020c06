#include "platform/physics2d/GridBroadphase.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/core/Assert.h"

namespace engine {
namespace {

constexpr std::size_t kMinBuckets = 256;
// Cell coordinates are clamped so that absurd positions still give a valid (if crowded) cell instead
// of an overflowing integer conversion.
constexpr float kCellLimit = 1 << 24;

std::int32_t toCell(float v) {
  if (!(v >= -kCellLimit)) v = -kCellLimit;  // also catches NaN
  if (v > kCellLimit) v = kCellLimit;
  // floor() by truncation: the conversion rounds towards zero, so a negative fraction steps down.
  const std::int32_t c = static_cast<std::int32_t>(v);
  return v < static_cast<float>(c) ? c - 1 : c;
}

}  // namespace

GridBroadphase::GridBroadphase(float cellSize) : inverseCellSize_(1.0f / cellSize) {
  BM_ASSERT(cellSize > 0.0f && "GridBroadphase: cell size must be positive");
  buckets_.resize(kMinBuckets);
  bucketMask_ = static_cast<std::uint32_t>(kMinBuckets - 1);
}

GridBroadphase::CellRange GridBroadphase::cellsOf(const Aabb& box) const {
  return {toCell(box.min.x * inverseCellSize_), toCell(box.min.y * inverseCellSize_),
          toCell(box.max.x * inverseCellSize_), toCell(box.max.y * inverseCellSize_)};
}

std::uint32_t GridBroadphase::bucketOf(std::int32_t cx, std::int32_t cy) const {
  std::uint32_t h = static_cast<std::uint32_t>(cx) * 0x9E3779B1u ^ static_cast<std::uint32_t>(cy) * 0x85EBCA77u;
  h ^= h >> 15;
  return h & bucketMask_;
}

void GridBroadphase::addEntries(std::uint32_t proxy) {
  Proxy& p = proxies_[proxy];
  p.large = p.cells.count() > kMaxCellsPerProxy;
  if (p.large) {
    large_.push_back(proxy);
    return;
  }
  for (std::int32_t cy = p.cells.y0; cy <= p.cells.y1; ++cy) {
    for (std::int32_t cx = p.cells.x0; cx <= p.cells.x1; ++cx) {
      std::uint32_t e;
      if (!freeEntries_.empty()) {
        e = freeEntries_.back();
        freeEntries_.pop_back();
      } else {
        e = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back();
        // Every entry may come back free at once: the free list grows with the pool, not later.
        if (freeEntries_.capacity() < entries_.capacity()) freeEntries_.reserve(entries_.capacity());
      }
      Bucket& bucket = buckets_[bucketOf(cx, cy)];
      entries_[e] = {proxy, cx, cy, cx == p.cells.x0, cy == p.cells.y0, bucket.first};
      bucket.first = e;
      ++bucket.count;
    }
  }
  entryCount_ += static_cast<std::size_t>(p.cells.count());
  if (entryCount_ > 2 * buckets_.size()) grow();
}

void GridBroadphase::removeEntries(std::uint32_t proxy) {
  const Proxy& p = proxies_[proxy];
  if (p.large) {
    large_.erase(std::find(large_.begin(), large_.end(), proxy));
    return;
  }
  for (std::int32_t cy = p.cells.y0; cy <= p.cells.y1; ++cy) {
    for (std::int32_t cx = p.cells.x0; cx <= p.cells.x1; ++cx) {
      Bucket& bucket = buckets_[bucketOf(cx, cy)];
      for (std::uint32_t* link = &bucket.first; *link != kEnd; link = &entries_[*link].next) {
        const std::uint32_t e = *link;
        if (entries_[e].proxy == proxy && entries_[e].cx == cx && entries_[e].cy == cy) {
          *link = entries_[e].next;
          --bucket.count;
          freeEntries_.push_back(e);
          break;
        }
      }
    }
  }
  entryCount_ -= static_cast<std::size_t>(p.cells.count());
}

void GridBroadphase::grow() {
  // Twice the buckets, every entry linked anew; entries double between two of these, so each
  // entry is moved a bounded number of times over the grid's life.
  const std::size_t buckets = std::bit_ceil(std::max(kMinBuckets, entryCount_));
  if (buckets <= buckets_.size()) return;
  std::vector<Bucket> old(buckets, Bucket{});
  old.swap(buckets_);
  bucketMask_ = static_cast<std::uint32_t>(buckets - 1);
  for (const Bucket& from : old) {
    std::uint32_t e = from.first;
    while (e != kEnd) {
      const std::uint32_t next = entries_[e].next;
      Bucket& to = buckets_[bucketOf(entries_[e].cx, entries_[e].cy)];
      entries_[e].next = to.first;
      to.first = e;
      ++to.count;
      e = next;
    }
  }
}

void GridBroadphase::insert(std::uint32_t proxy, const Aabb& box) {
  if (proxy >= proxies_.size()) proxies_.resize(proxy + 1);
  Proxy& p = proxies_[proxy];
  BM_ASSERT(!p.inUse && "GridBroadphase: proxy inserted twice");
  p.inUse = true;
  p.box = box;
  p.cells = cellsOf(box);
  p.slot = static_cast<std::uint32_t>(inUse_.size());
  inUse_.push_back(proxy);
  addEntries(proxy);
}

void GridBroadphase::update(std::uint32_t proxy, const Aabb& box) {
  BM_ASSERT(proxy < proxies_.size() && proxies_[proxy].inUse && "GridBroadphase: update of an unknown proxy");
  Proxy& p = proxies_[proxy];
  p.box = box;
  const CellRange cells = cellsOf(box);
  // Moves within the same cells leave the table as it is; the box itself is read from the proxy.
  if (cells == p.cells) return;
  removeEntries(proxy);
  p.cells = cells;
  addEntries(proxy);
}

void GridBroadphase::erase(std::uint32_t proxy) {
  BM_ASSERT(proxy < proxies_.size() && proxies_[proxy].inUse && "GridBroadphase: erase of an unknown proxy");
  Proxy& p = proxies_[proxy];
  removeEntries(proxy);
  p.inUse = false;
  const std::uint32_t last = inUse_.back();
  inUse_[p.slot] = last;
  proxies_[last].slot = p.slot;
  inUse_.pop_back();
}

void GridBroadphase::query(const Aabb& box, std::vector<std::uint32_t>& out) {
  const CellRange q = cellsOf(box);
  if (q.count() > kMaxCellsPerProxy) {
    for (std::uint32_t i = 0; i < proxies_.size(); ++i) {
      if (proxies_[i].inUse && proxies_[i].box.overlaps(box)) out.push_back(i);
    }
    return;
  }
  for (const std::uint32_t i : large_) {
    if (proxies_[i].box.overlaps(box)) out.push_back(i);
  }
  // A proxy seen in several cells of the query is reported from the lowest cell both ranges share:
  // the query's first column or the proxy's, whichever is further right, and likewise for rows.
  // The loop decides without branching and always writes, keeping only what passed: which entries
  // pass is close to random, and mispredicted branches would cost more than the test.
  for (std::int32_t cy = q.y0; cy <= q.y1; ++cy) {
    for (std::int32_t cx = q.x0; cx <= q.x1; ++cx) {
      const Bucket& bucket = buckets_[bucketOf(cx, cy)];
      const std::size_t base = out.size();
      out.resize(base + bucket.count);
      std::uint32_t* written = out.data() + base;
      std::size_t kept = 0;
      const bool queryColumn = cx == q.x0;
      const bool queryRow = cy == q.y0;
      for (std::uint32_t e = bucket.first; e != kEnd; e = entries_[e].next) {
        const Entry& entry = entries_[e];
        const Aabb& other = proxies_[entry.proxy].box;
        // Bitwise operators on purpose: no short-circuit, no branch.
        const bool keep = (entry.cx == cx) & (entry.cy == cy) & (queryColumn | entry.firstColumn) &
                          (queryRow | entry.firstRow) & (other.min.x <= box.max.x) & (box.min.x <= other.max.x) &
                          (other.min.y <= box.max.y) & (box.min.y <= other.max.y);
        written[kept] = entry.proxy;
        kept += keep ? 1 : 0;
      }
      out.resize(base + kept);
    }
  }
}

}  // namespace engine
