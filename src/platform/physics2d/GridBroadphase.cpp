#include "platform/physics2d/GridBroadphase.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>

namespace engine {
namespace {

constexpr std::size_t kInitialBuckets = 1024;
// Cell coordinates are clamped so that absurd or non-finite positions still give a valid (if crowded)
// cell instead of an overflowing integer conversion.
constexpr float kCellLimit = 1 << 24;

std::int32_t toCell(float v) {
  float c = std::floor(v);
  if (!(c >= -kCellLimit)) c = -kCellLimit;  // also catches NaN
  if (c > kCellLimit) c = kCellLimit;
  return static_cast<std::int32_t>(c);
}

}  // namespace

GridBroadphase::GridBroadphase(float cellSize) : inverseCellSize_(1.0f / cellSize) {
  assert(cellSize > 0.0f && "GridBroadphase: cell size must be positive");
  buckets_.assign(kInitialBuckets, -1);
}

GridBroadphase::CellRange GridBroadphase::cellsOf(const Aabb& box) const {
  return {toCell(box.min.x * inverseCellSize_), toCell(box.min.y * inverseCellSize_),
          toCell(box.max.x * inverseCellSize_), toCell(box.max.y * inverseCellSize_)};
}

std::uint32_t GridBroadphase::bucketOf(std::int32_t cx, std::int32_t cy) const {
  std::uint32_t h = static_cast<std::uint32_t>(cx) * 0x9E3779B1u ^ static_cast<std::uint32_t>(cy) * 0x85EBCA77u;
  h ^= h >> 15;
  return h & static_cast<std::uint32_t>(buckets_.size() - 1);
}

void GridBroadphase::insert(std::uint32_t proxy, const Aabb& box) {
  if (proxy >= proxies_.size()) proxies_.resize(proxy + 1);
  Proxy& p = proxies_[proxy];
  assert(!p.inUse && "GridBroadphase: proxy inserted twice");
  p.inUse = true;
  p.box = box;
  p.cells = cellsOf(box);
  link(proxy);
}

void GridBroadphase::update(std::uint32_t proxy, const Aabb& box) {
  assert(proxy < proxies_.size() && proxies_[proxy].inUse && "GridBroadphase: update of an unknown proxy");
  Proxy& p = proxies_[proxy];
  p.box = box;
  const CellRange cells = cellsOf(box);
  // Small moves stay inside the same cells; only crossing a cell edge touches the table.
  if (cells == p.cells) return;
  unlink(proxy);
  p.cells = cells;
  link(proxy);
}

void GridBroadphase::erase(std::uint32_t proxy) {
  assert(proxy < proxies_.size() && proxies_[proxy].inUse && "GridBroadphase: erase of an unknown proxy");
  unlink(proxy);
  proxies_[proxy].inUse = false;
}

void GridBroadphase::link(std::uint32_t proxy) {
  Proxy& p = proxies_[proxy];
  if (p.cells.count() > kMaxCellsPerProxy) {
    p.largeIndex = static_cast<std::int32_t>(large_.size());
    large_.push_back(proxy);
    return;
  }
  if (liveNodes_ + static_cast<std::size_t>(p.cells.count()) > buckets_.size()) {
    rehash(std::bit_ceil(2 * (liveNodes_ + static_cast<std::size_t>(p.cells.count()))));
  }
  for (std::int32_t cy = p.cells.y0; cy <= p.cells.y1; ++cy) {
    for (std::int32_t cx = p.cells.x0; cx <= p.cells.x1; ++cx) {
      std::int32_t n = freeNode_;
      if (n >= 0) {
        freeNode_ = nodes_[static_cast<std::size_t>(n)].next;
      } else {
        n = static_cast<std::int32_t>(nodes_.size());
        nodes_.emplace_back();
      }
      Node& node = nodes_[static_cast<std::size_t>(n)];
      node.proxy = proxy;
      node.cx = cx;
      node.cy = cy;
      node.nextOfProxy = p.firstNode;
      p.firstNode = n;
      pushToBucket(n);
      ++liveNodes_;
    }
  }
}

void GridBroadphase::unlink(std::uint32_t proxy) {
  Proxy& p = proxies_[proxy];
  if (p.largeIndex >= 0) {
    const std::uint32_t moved = large_.back();
    large_[static_cast<std::size_t>(p.largeIndex)] = moved;
    proxies_[moved].largeIndex = p.largeIndex;
    large_.pop_back();
    p.largeIndex = -1;
    return;
  }
  for (std::int32_t n = p.firstNode; n >= 0;) {
    Node& node = nodes_[static_cast<std::size_t>(n)];
    const std::int32_t nextOfProxy = node.nextOfProxy;
    if (node.prev >= 0) {
      nodes_[static_cast<std::size_t>(node.prev)].next = node.next;
    } else {
      buckets_[bucketOf(node.cx, node.cy)] = node.next;
    }
    if (node.next >= 0) nodes_[static_cast<std::size_t>(node.next)].prev = node.prev;
    node.next = freeNode_;
    node.prev = -1;
    freeNode_ = n;
    --liveNodes_;
    n = nextOfProxy;
  }
  p.firstNode = -1;
}

void GridBroadphase::pushToBucket(std::int32_t n) {
  Node& node = nodes_[static_cast<std::size_t>(n)];
  std::int32_t& head = buckets_[bucketOf(node.cx, node.cy)];
  node.prev = -1;
  node.next = head;
  if (head >= 0) nodes_[static_cast<std::size_t>(head)].prev = n;
  head = n;
}

void GridBroadphase::rehash(std::size_t bucketCount) {
  buckets_.assign(bucketCount, -1);
  // Walking proxies in index order keeps the new chains a function of the call history alone.
  for (const Proxy& p : proxies_) {
    if (!p.inUse) continue;
    for (std::int32_t n = p.firstNode; n >= 0; n = nodes_[static_cast<std::size_t>(n)].nextOfProxy) {
      pushToBucket(n);
    }
  }
}

void GridBroadphase::query(const Aabb& box, std::vector<std::uint32_t>& out) const {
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
  for (std::int32_t cy = q.y0; cy <= q.y1; ++cy) {
    for (std::int32_t cx = q.x0; cx <= q.x1; ++cx) {
      for (std::int32_t n = buckets_[bucketOf(cx, cy)]; n >= 0;) {
        const Node& node = nodes_[static_cast<std::size_t>(n)];
        n = node.next;
        if (node.cx != cx || node.cy != cy) continue;  // another cell sharing the bucket
        const Proxy& p = proxies_[node.proxy];
        // Report the proxy only from the lowest cell both ranges share.
        if (std::max(q.x0, p.cells.x0) != cx || std::max(q.y0, p.cells.y0) != cy) continue;
        if (p.box.overlaps(box)) out.push_back(node.proxy);
      }
    }
  }
}

}  // namespace engine
