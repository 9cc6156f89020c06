// The game's two picture-making runs, as a player or a script starts them: off-screen to one PNG,
// and in a window (here on SDL's offscreen video driver) until the frames are done.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/audio/TestWav.h"
#include "platform/services/SqliteSettingsStore.h"
#include "support/RunProgram.h"

namespace {

using testing_support::runGame;
using testing_support::TempDir;

// Width and height from a PNG's header chunk; {0, 0} if it is no PNG.
std::pair<std::uint32_t, std::uint32_t> pngSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char head[24] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  if (!in || head[1] != 'P' || head[2] != 'N' || head[3] != 'G') return {0, 0};
  auto be32 = [&head](int at) {
    return static_cast<std::uint32_t>(head[at]) << 24 | static_cast<std::uint32_t>(head[at + 1]) << 16 |
           static_cast<std::uint32_t>(head[at + 2]) << 8 | static_cast<std::uint32_t>(head[at + 3]);
  };
  return {be32(16), be32(20)};
}

TEST(WindowRunTest, ScreenshotWritesAPngOfTheAskedSizeWithoutADisplay) {
  TempDir dir("screenshot");
  const auto png = dir.path() / "shot.png";
  const auto run = runGame("--screenshot '" + png.string() + "' --scene Demo --seconds 0.5 --size 320x200 --data-dir '" +
                               dir.path().string() + "'",
                           "screenshot");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(pngSize(png), (std::pair<std::uint32_t, std::uint32_t>{320, 200}));

  const auto nowhere = runGame("--screenshot /nonexistent-dir/shot.png --scene Demo --seconds 0.1 --data-dir '" +
                                   dir.path().string() + "'",
                               "screenshot-fail");
  EXPECT_NE(nowhere.exitCode, 0);
  EXPECT_NE(nowhere.err.find("/nonexistent-dir/shot.png"), std::string::npos) << nowhere.err;
}

TEST(WindowRunTest, AWindowedRunEndsAfterItsFramesAndKeepsWhatThePlayerDid) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);  // no display needed
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  TempDir dir("windowed");
  const auto run = runGame("--scene Demo --frames 5 --fps 120 --size 320x200 --data-dir '" + dir.path().string() + "'",
                           "windowed");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto store = engine::SqliteSettingsStore::open(dir.path());
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->getInt("demo.launches", 0), 1) << "the demo counts its start in the store";
}

}  // namespace
