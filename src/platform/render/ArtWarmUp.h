#pragma once
// ArtWarmUp: how far the render back end has got with making the art's pictures ready on disk for
// the window's size, for a loading page to show and wait on.
//
// A window at a size the build made no pictures for (tools/prerender) would rasterise each
// picture the first time a scene shows it; the window's back end (SdlArtWarmer) instead rasterises
// every picture of the art into the RasterCache on worker threads as soon as it sees the size, and
// reports here. busy() is true from then until every picture is on disk; progress() runs from 0
// to 1. Headless runs, screenshots and tests start no warm-up: never busy. Read on the game
// thread; reported from any thread.

namespace engine {

class ArtWarmUp {
 public:
  static bool busy();
  // Done ÷ total of the warm-up under way; 1 when none is.
  static float progress();

  // The back end's side: `total` pictures to look at, `done` of them on disk. total 0: none.
  static void report(int done, int total);
};

}  // namespace engine
