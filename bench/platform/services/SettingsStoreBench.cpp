// The settings store's cost per frame: an idle frame, and frames that save 1, 10 or 50 keys in one
// synced transaction on the real disk. Besides time, each case reports heap allocations per frame,
// both ours (operator new) and SQLite's (its own allocator, counted through SQLITE_CONFIG_MALLOC).
//
// Build: links bm_platform, benchmark::benchmark_main and SQLite::SQLite3, with bench/ on the
// include path for support/AllocationCounter.h.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/SqliteSettingsStore.h"
#include "support/AllocationCounter.h"

namespace {

namespace fs = std::filesystem;

// SQLite's allocator, wrapped to count calls. Installed before SQLite initialises itself, which is
// at the first open; a static initialiser runs earlier than that.
std::atomic<long long> g_sqliteAllocations{0};
sqlite3_mem_methods g_systemMethods{};

void* countedMalloc(int size) {
  g_sqliteAllocations.fetch_add(1, std::memory_order_relaxed);
  return g_systemMethods.xMalloc(size);
}
void* countedRealloc(void* p, int size) {
  g_sqliteAllocations.fetch_add(1, std::memory_order_relaxed);
  return g_systemMethods.xRealloc(p, size);
}

const bool g_sqliteCounted = [] {
  if (sqlite3_config(SQLITE_CONFIG_GETMALLOC, &g_systemMethods) != SQLITE_OK) return false;
  sqlite3_mem_methods counted = g_systemMethods;
  counted.xMalloc = countedMalloc;
  counted.xRealloc = countedRealloc;
  return sqlite3_config(SQLITE_CONFIG_MALLOC, &counted) == SQLITE_OK;
}();

class BenchDir {
 public:
  BenchDir() {
    std::string pattern = (fs::temp_directory_path() / "bm-settings-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~BenchDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void reportAllocations(benchmark::State& state, long long ours, long long sqlite) {
  const auto frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(ours) / frames;
  state.counters["sqlite_allocs_per_frame"] = static_cast<double>(sqlite) / frames;
  state.counters["sqlite_counted"] = g_sqliteCounted ? 1 : 0;
}

// A frame without writes: must cost next to nothing and allocate nothing.
void BM_EndFrameIdle(benchmark::State& state) {
  BenchDir dir;
  auto store = engine::SqliteSettingsStore::open(dir.path());
  if (!store) return state.SkipWithError("store did not open");
  store->setInt("iCoin", 1);
  store->endFrame();

  const long long ours = bench::allocations();
  const long long sqlite = g_sqliteAllocations.load();
  for (auto _ : state) benchmark::DoNotOptimize(store->endFrame());
  reportAllocations(state, bench::allocations() - ours, g_sqliteAllocations.load() - sqlite);
}
BENCHMARK(BM_EndFrameIdle);

// A frame that rewrites `keys` existing integers (the usual save: coins, stars, a level's state)
// and commits them. Time is dominated by the two fsyncs of a WAL commit.
void BM_CommitFrame(benchmark::State& state) {
  BenchDir dir;
  auto store = engine::SqliteSettingsStore::open(dir.path());
  if (!store) return state.SkipWithError("store did not open");
  std::vector<std::string> keys;
  for (int i = 0; i < state.range(0); ++i) keys.push_back("Level_" + std::to_string(i) + "_stars");
  int frame = 0;
  // Warm-up: creates the rows and lets the dirty list and SQLite's caches reach their size.
  for (int warm = 0; warm < 8; ++warm) {
    for (const auto& key : keys) store->setInt(key, ++frame);
    store->endFrame();
  }

  const long long ours = bench::allocations();
  const long long sqlite = g_sqliteAllocations.load();
  for (auto _ : state) {
    ++frame;
    for (const auto& key : keys) store->setInt(key, frame);
    if (!store->endFrame()) return state.SkipWithError("commit failed");
  }
  reportAllocations(state, bench::allocations() - ours, g_sqliteAllocations.load() - sqlite);
}
BENCHMARK(BM_CommitFrame)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

// Opening a store of 500 values: the start-up cost (checks, reading every value into memory).
void BM_OpenStore(benchmark::State& state) {
  BenchDir dir;
  {
    auto store = engine::SqliteSettingsStore::open(dir.path());
    if (!store) return state.SkipWithError("store did not open");
    for (int i = 0; i < 500; ++i) store->setString("key" + std::to_string(i), std::string(40, 'v'));
    store->flush();
  }
  for (auto _ : state) benchmark::DoNotOptimize(engine::SqliteSettingsStore::open(dir.path()));
}
BENCHMARK(BM_OpenStore)->Unit(benchmark::kMicrosecond);

}  // namespace
