// The rasteriser's pictures have exactly the size asked for, also where SDL2_image would keep the
// SVG's own aspect and come out a pixel short (the build-time tool and the warm-up store them as
// that many pixels, so a short picture made them read past its rows).

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "platform/sdl/SdlRasteriser.h"

namespace {

using engine::SdlRasteriser;

TEST(SdlRasteriserTest, AnSvgComesOutAtTheSizeAskedForEvenOffItsAspect) {
  // 64 × 10 drawn at 40 × 6 (how rasterSize rounds it at a scale of 0.625): its own aspect gives 39.
  const std::string svg =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="10" viewBox="0 0 64 10">)"
      R"(<rect width="64" height="10" fill="#ff0000"/></svg>)";
  const auto* bytes = reinterpret_cast<const unsigned char*>(svg.data());
  struct Case {
    SdlRasteriser::Size size;
  };
  for (const Case c : {Case{{40, 6}}, Case{{64, 10}}, Case{{25, 4}}}) {
    std::string why;
    SDL_Surface* s = SdlRasteriser::rasterise(bytes, svg.size(), engine::ImageFormat::Svg, c.size, why);
    ASSERT_NE(s, nullptr) << why;
    EXPECT_EQ(s->w, c.size.width);
    EXPECT_EQ(s->h, c.size.height);
    // The rectangle reaches every edge, its last column and last row too: no column is left empty
    // (antialiasing softens the edge where its own aspect ends a fraction of a pixel short).
    for (int y = 0; y < s->h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < s->w; ++x) {
        ASSERT_GE(row[x] >> 24, 0x40u) << c.size.width << "x" << c.size.height << " at " << x << "," << y;
        ASSERT_GT((row[x] >> 16) & 0xff, 0xf0u) << x << "," << y;
      }
    }
    SDL_FreeSurface(s);
  }
}

}  // namespace
