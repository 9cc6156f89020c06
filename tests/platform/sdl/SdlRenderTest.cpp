// Real frames through SDL's software renderer (no display needed): pictures land where the camera
// and the canvas say, in the right order and orientation; a missing picture shows as the
// placeholder; labels render once; a screenshot reads the frame back.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/RasterCache.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiRect.h"
#include "platform/render/UiText.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlSpriteAtlas.h"
#include "platform/render/Assets.h"
#include "platform/render/RenderFixture.h"

namespace {

using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Blending rounds a little differently from one SDL version to the next.
::testing::AssertionResult near(const Rgb& a, const Rgb& b) {
  if (std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << a << " is not close to " << b;
}

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kMagenta{255, 0, 255};
constexpr Rgb kBackground{51, 51, 51};

// A pixel of an ARGB8888 surface, addressed like the screen: origin bottom-left, y up.
Rgb pixel(SDL_Surface* s, int x, int yUp) {
  const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + (s->h - 1 - yUp) * s->pitch);
  const Uint32 p = row[x];
  return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
}

class SdlRender : public ::testing::Test {
 protected:
  static constexpr int kWidth = 1024;  // half the native size: 64 pixels per world unit
  static constexpr int kHeight = 640;

  testing_support::RenderFixture f{kWidth, kHeight};
  std::unique_ptr<engine::SdlRenderBackend> backend = engine::SdlRenderBackend::createSoftware(kWidth, kHeight);
  engine::Camera* camera = nullptr;

  engine::Scene& scene(std::function<void(engine::Scene&)> build) {
    return f.load([this, build](engine::Scene& s) {
      engine::GameObject* go = s.createObject("Camera");
      go->setTag(engine::Camera::kMainTag);
      camera = go->addComponent<engine::Camera>();
      camera->setAspect(1.6f);
      camera->setBackgroundColor({0.2f, 0.2f, 0.2f, 1.0f});
      build(s);
    });
  }

  static SpriteRenderer* put(engine::Scene& s, const char* image, Vec3 at) {
    engine::GameObject* go = s.createObject(image);
    go->transform().setPosition(at);
    return go->addComponent<SpriteRenderer>(testing_support::RenderFixture::testImage(image));
  }

  Rgb at(int x, int yUp) { return pixel(backend->targetSurface(), x, yUp); }
  void render() { backend->renderFrame(f.engine()); }
};

TEST_F(SdlRender, ASquareLandsWhereTheCameraPutsIt) {
  ASSERT_NE(backend, nullptr);
  SpriteRenderer* square = nullptr;
  scene([&](engine::Scene& s) { square = put(s, "red_square", {2, 1, 0}); });
  render();
  const Vec2 centre = camera->worldToScreen(Vec3{2, 1, 0});
  ASSERT_EQ(centre, (Vec2{640, 384}));
  // One world unit is 64 pixels: the square covers x 608..671, y 352..415.
  EXPECT_EQ(at(640, 384), kRed);
  EXPECT_EQ(at(608, 352), kRed);
  EXPECT_EQ(at(671, 415), kRed);
  EXPECT_EQ(at(606, 384), kBackground);
  EXPECT_EQ(at(640, 417), kBackground);
  EXPECT_EQ(backend->lastFrameStats().spritesDrawn, 1);

  // Following the camera: centred on it, the square sits in the middle of the screen.
  camera->transform().setPosition(Vec3{2, 1, 0});
  square->setColor({1, 1, 1, 0.5f});
  render();
  EXPECT_TRUE(near(at(512, 320), {153, 25, 25})) << "half red over the grey background";
  EXPECT_EQ(at(640, 384), kBackground);
}

TEST_F(SdlRender, LetterboxBarsStayBlackAndClipTheView) {
  backend = engine::SdlRenderBackend::createSoftware(1024, 1024);
  f.setScreen(1024, 1024);
  scene([&](engine::Scene& s) { put(s, "red_square", {0, 4.9f, 0}); });
  render();
  // The 1024 × 640 view sits between y 192 and 831; the square spans y 794..857 and is cut at 831.
  EXPECT_EQ(at(512, 100), kBlack);
  EXPECT_EQ(at(512, 500), kBackground);
  EXPECT_EQ(at(512, 820), kRed);
  EXPECT_EQ(at(512, 845), kBlack);
  EXPECT_EQ(at(512, 1000), kBlack);
}

// Tiles laid edge to edge over the whole view, like the battlefield's grass, meet without a row or
// column of background between them at any window size, fractional scales included (at 900 × 700
// a tile edge falls on a half pixel and two ways of rounding it once left a dark column; at
// 1800 × 1009 a row).
TEST_F(SdlRender, TilesSideBySideLeaveNoGapAtAnySize) {
  struct Size {
    int w, h;
  };
  for (const Size size : {Size{800, 480}, Size{900, 700}, Size{1000, 800}, Size{1366, 768}, Size{1800, 1009}, Size{2400, 1080}}) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    backend = engine::SdlRenderBackend::createSoftware(size.w, size.h);
    f.setScreen(size.w, size.h);
    scene([&](engine::Scene& s) {
      for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 16; ++x) put(s, "red_square", {-7.5f + static_cast<float>(x), -4.5f + static_cast<float>(y), 0});
      }
    });
    render();
    const engine::Rect vp = camera->viewport();
    int gaps = 0;
    for (int y = static_cast<int>(vp.y); y < static_cast<int>(vp.y + vp.height); ++y) {
      for (int x = static_cast<int>(vp.x); x < static_cast<int>(vp.x + vp.width); ++x) {
        if (at(x, y) != kRed && gaps++ == 0) ADD_FAILURE() << "background at (" << x << ", " << y << ")";
      }
    }
    EXPECT_EQ(gaps, 0);
  }
}

TEST_F(SdlRender, SmallerZIsDrawnInFront) {
  SpriteRenderer* red = nullptr;
  SpriteRenderer* blue = nullptr;
  scene([&](engine::Scene& s) {
    red = put(s, "red_square", {0, 0, 0});
    blue = put(s, "blue_square", {0.25f, 0, -1});
  });
  render();
  EXPECT_EQ(at(520, 320), kBlue);
  EXPECT_EQ(at(485, 320), kRed) << "the red square's left strip shows beside the blue one";
  blue->transform().setPosition(Vec3{0.25f, 0, 1});
  render();
  EXPECT_EQ(at(520, 320), kRed);
  EXPECT_EQ(at(555, 320), kBlue);
  (void)red;
}

TEST_F(SdlRender, RotationTurnsCounterClockwiseAndFlipsMirror) {
  SpriteRenderer* halves = nullptr;  // 2 × 1 units: red on the left, blue on the right
  scene([&](engine::Scene& s) { halves = put(s, "red_blue_halves", {0, 0, 0}); });
  render();
  EXPECT_EQ(at(512 - 32, 320), kRed);
  EXPECT_EQ(at(512 + 32, 320), kBlue);

  halves->transform().setRotation(90.0f);
  render();
  EXPECT_EQ(at(512, 320 + 32), kBlue) << "the right half turned to the top";
  EXPECT_EQ(at(512, 320 - 32), kRed);
  EXPECT_EQ(at(512 + 48, 320), kBackground);

  halves->transform().setRotation(0.0f);
  halves->setFlipX(true);
  render();
  EXPECT_EQ(at(512 - 32, 320), kBlue);
  EXPECT_EQ(at(512 + 32, 320), kRed);
}

TEST_F(SdlRender, MissingPictureIsLoggedAndDrawnAsThePlaceholder) {
  engine::LogCapture log;
  scene([&](engine::Scene& s) {
    engine::GameObject* go = s.createObject("Lost");
    go->transform().setPosition(Vec3{-4, 0, 0});
    go->transform().setLocalScale({2, 2});
    go->addComponent<SpriteRenderer>(engine::Assets::sprite("test/render_lost_picture"));
    put(s, "red_square", {4, 0, 0});
  });
  render();
  render();
  EXPECT_EQ(log.count("Assets: missing image " + (engine::Assets::root() / "test/render_lost_picture.svg").string()),
            1);
  // 2 × 2 units at (-4, 0): x 192..319, y 256..383, in cells of a quarter of its size.
  int magenta = 0;
  int black = 0;
  for (int y = 260; y < 380; y += 8) {
    for (int x = 196; x < 316; x += 8) {
      magenta += at(x, y) == kMagenta;
      black += at(x, y) == kBlack;
    }
  }
  EXPECT_GT(magenta, 40);
  EXPECT_GT(black, 40);
  EXPECT_EQ(at(512 + 256, 320), kRed) << "the frame goes on";
}

TEST_F(SdlRender, UiDrawsOverTheWorldAtItsAnchors) {
  scene([&](engine::Scene& s) {
    put(s, "blue_square", {7.5f, 4.5f, 0});  // the view's top-right corner
    engine::GameObject* canvas = s.createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    engine::GameObject* icon = s.createObject("Icon", canvas);
    auto* rect = icon->addComponent<engine::UiRect>();
    rect->setAnchors({1, 1}, {1, 1});
    rect->setPivot({1, 1});
    rect->setSizeDelta({100, 100});
    icon->addComponent<engine::UiImage>(testing_support::RenderFixture::testImage("red_square"));
    engine::GameObject* dim = s.createObject("Dim", canvas);
    dim->addComponent<engine::UiRect>()->stretchToParent();
    dim->getComponent<engine::UiRect>()->setAnchors({0, 0}, {0.25f, 1});
    dim->addComponent<engine::UiImage>()->setColor({0, 0, 0, 0.5f});
  });
  render();
  EXPECT_EQ(at(1000, 615), kRed) << "50 × 50 pixels in the top-right corner, over the world";
  EXPECT_EQ(at(1000, 580), kBlue);
  EXPECT_TRUE(near(at(100, 320), {25, 25, 25})) << "the left quarter dimmed by half";
  EXPECT_EQ(at(300, 320), kBackground);
}

TEST_F(SdlRender, LabelsRenderOnceAndAgainOnlyWhenTheirTextChanges) {
  engine::UiText* label = nullptr;
  scene([&](engine::Scene& s) {
    engine::GameObject* canvas = s.createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    engine::GameObject* go = s.createObject("Coins", canvas);
    go->addComponent<engine::UiRect>()->setSizeDelta({600, 200});
    label = go->addComponent<engine::UiText>("12345", 96.0f);
    label->setStyle(engine::FontStyle::Bold);
  });
  render();
  EXPECT_EQ(backend->lastFrameStats().textRenders, 1);
  EXPECT_EQ(backend->lastFrameStats().textsDrawn, 1);
  // White glyphs in the middle of the screen: some pixels of the label's box are lit.
  int lit = 0;
  for (int x = 412; x < 612; x += 2) lit += at(x, 320).r > 200;
  EXPECT_GT(lit, 10);

  for (int i = 0; i < 3; ++i) {
    label->setText("12345");
    label->setColor({1, 0, 0, 1});
    render();
    EXPECT_EQ(backend->lastFrameStats().textRenders, 0) << "same text, new colour: nothing to render";
  }
  label->setText("12346");
  render();
  EXPECT_EQ(backend->lastFrameStats().textRenders, 1);
  render();
  EXPECT_EQ(backend->lastFrameStats().textRenders, 0);
  // A new output size is a new font size: rendered again.
  backend->setOutputSize(kWidth / 2, kHeight / 2);
  render();
  EXPECT_EQ(backend->lastFrameStats().textRenders, 1);
}

// A counter that changes every frame leaves a stale cell at every change: its page is emptied once
// it is mostly stale cells, so the labels keep one page instead of filling page after page.
TEST_F(SdlRender, ACounterChangingEveryFrameKeepsOneLabelPage) {
  engine::UiText* label = nullptr;
  scene([&](engine::Scene& s) {
    engine::GameObject* canvas = s.createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    engine::GameObject* go = s.createObject("Coins", canvas);
    go->addComponent<engine::UiRect>()->setSizeDelta({600, 200});
    label = go->addComponent<engine::UiText>("0", 48.0f);
    // A label that stays keeps the page from going empty by itself.
    s.createObject("Title", canvas)->addComponent<engine::UiText>("Coins", 48.0f);
  });
  long long most = 0;
  for (int i = 0; i < 3000; ++i) {
    label->setText(std::to_string(100000 + i));
    render();
    ASSERT_EQ(backend->lastFrameStats().textsDrawn, 2) << "frame " << i;
    most = std::max(most, backend->lastFrameStats().textPageBytes);
  }
  EXPECT_EQ(most, 1024LL * 1024 * 4);
}

TEST_F(SdlRender, ThousandsOfSpritesShareAFewTextures) {
  scene([&](engine::Scene& s) {
    for (int i = 0; i < 2000; ++i) {
      const char* image = i % 3 == 0 ? "red_square" : i % 3 == 1 ? "blue_square" : "red_blue_halves";
      put(s, image,
          {static_cast<float>(i % 16) - 7.5f, static_cast<float>(i / 16 % 10) - 4.5f,
           static_cast<float>((i * 7919) % 101) * 0.01f});
    }
  });
  render();
  EXPECT_GT(backend->lastFrameStats().imagesRasterised, 0);
  render();
  EXPECT_EQ(backend->lastFrameStats().spritesDrawn, 2000);
  EXPECT_EQ(backend->lastFrameStats().imagesRasterised, 0) << "pictures are rasterised once";
  EXPECT_LE(backend->lastFrameStats().textureSwitches, 2);
}

// The frame as bytes, to compare two renderings exactly.
std::vector<unsigned char> frameBytes(SDL_Surface* s) {
  const auto* p = static_cast<const unsigned char*>(s->pixels);
  return {p, p + static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(s->h)};
}

TEST_F(SdlRender, PicturesReadBackFromTheDiskCacheDrawTheSameFrame) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("bm_render_cache_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  engine::RasterCache::setDirectory(dir);
  scene([&](engine::Scene& s) {
    put(s, "red_blue_halves", {-2, 1, 0})->transform().setRotation(30.0f);
    put(s, "red_square", {2, 1, 0});
    put(s, "blue_square", {0, -1, 0});
  });
  auto frameOfNewBackend = [this](int& made, int& fromCache) {
    backend = engine::SdlRenderBackend::createSoftware(kWidth, kHeight);
    render();
    made = backend->lastFrameStats().imagesRasterised;
    fromCache = backend->lastFrameStats().imagesFromCache;
    return frameBytes(backend->targetSurface());
  };
  int made = 0, fromCache = 0;
  const std::vector<unsigned char> drawn = frameOfNewBackend(made, fromCache);
  EXPECT_EQ(fromCache, 0);
  ASSERT_GE(made, 3);

  int madeAgain = 0;
  EXPECT_EQ(frameOfNewBackend(madeAgain, fromCache), drawn);
  EXPECT_EQ(madeAgain, made);
  EXPECT_EQ(fromCache, made) << "a new run reads every picture back";

  // Every entry damaged: each is drawn again, the frame stays the same, and the entries are mended.
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::fstream file(entry.path(), std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(-1, std::ios::end);
    file.put('\x7f');
  }
  EXPECT_EQ(frameOfNewBackend(madeAgain, fromCache), drawn);
  EXPECT_EQ(fromCache, 0);
  EXPECT_EQ(frameOfNewBackend(madeAgain, fromCache), drawn);
  EXPECT_EQ(fromCache, made);

  engine::RasterCache::setDirectory({});
  std::filesystem::remove_all(dir);
}

TEST_F(SdlRender, APictureNotDrawnWaitsOnDiskAndIsReadBackWhenItIsFirstDrawn) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("bm_render_wait_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  engine::RasterCache::setDirectory(dir);
  SpriteRenderer* later = nullptr;
  scene([&](engine::Scene& s) {
    put(s, "red_square", {-2, 0, 0});
    later = put(s, "blue_square", {40, 0, 0});  // far outside the view
  });
  render();
  const engine::RenderStats first = backend->lastFrameStats();
  EXPECT_EQ(first.imagesRasterised, 1) << "only the drawn picture is placed";
  // Every picture known so far is drawn for the disk (earlier tests of this process made more).
  EXPECT_GE(first.imagesDrawnAnew, 2) << "the other one is drawn too, for the disk";
  const long long pages = first.pageBytes;

  later->gameObject()->transform().setPosition({2, 0, 0});
  render();
  const engine::RenderStats second = backend->lastFrameStats();
  EXPECT_EQ(second.imagesRasterised, 1);
  EXPECT_EQ(second.imagesFromCache, 1) << "read back from disk";
  EXPECT_EQ(second.imagesDrawnAnew, 0) << "not drawn again";
  EXPECT_GE(second.pageBytes, pages);
  EXPECT_TRUE(near(at(kWidth / 2 + 128, kHeight / 2), kBlue));
  EXPECT_TRUE(near(at(kWidth / 2 - 128, kHeight / 2), kRed));

  engine::RasterCache::setDirectory({});
  std::filesystem::remove_all(dir);
}

TEST(SdlSpriteAtlasTest, WhileAWarmUpRunsPicturesNotDrawnAreLeftToItAndDrawnWhenFirstShown) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("bm_atlas_warm_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  engine::RasterCache::setDirectory(dir);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr);
  {
    const engine::Sprite* red = testing_support::RenderFixture::testImage("red_square");
    const engine::Sprite* blue = testing_support::RenderFixture::testImage("blue_square");
    const int known = engine::Assets::spriteCount();
    engine::SdlSpriteAtlas atlas(renderer);
    atlas.setLeaveUndrawnToWarmUp(true);
    EXPECT_EQ(atlas.sync(0.5f, {red->id()}), 1);
    EXPECT_EQ(atlas.lastDrawnAnew(), 1) << "only the drawn one, of " << known;
    EXPECT_NE(atlas.region(*red).texture, nullptr);
    EXPECT_TRUE(atlas.region(*blue).placeholder) << "not placed yet";

    atlas.setLeaveUndrawnToWarmUp(false);
    EXPECT_EQ(atlas.sync(0.5f, {blue->id()}), 1);
    EXPECT_EQ(atlas.lastDrawnAnew(), 1) << "the warm-up had not got to it";
    EXPECT_EQ(atlas.lastFromCache(), 0);
    EXPECT_FALSE(atlas.region(*blue).placeholder);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  engine::RasterCache::setDirectory({});
  std::filesystem::remove_all(dir);
}

// The pictures the UI draws go on pages of their own, apart from the world's; drawn together by
// the world, the same pictures share one page.
TEST(SdlSpriteAtlasTest, TheUisPicturesGoOnPagesOfTheirOwn) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr);
  const engine::Sprite* red = testing_support::RenderFixture::testImage("red_square");
  const engine::Sprite* blue = testing_support::RenderFixture::testImage("blue_square");
  for (const std::size_t uiFrom : {std::size_t{1}, std::size_t{2}}) {
    SCOPED_TRACE(uiFrom == 1 ? "blue drawn by the UI" : "both drawn by the world");
    engine::SdlSpriteAtlas atlas(renderer);
    atlas.setLeaveUndrawnToWarmUp(true);  // the other sprites of the process stay out of it
    ASSERT_EQ(atlas.sync(0.5f, {red->id(), blue->id()}, uiFrom), 2);
    ASSERT_FALSE(atlas.region(*red).placeholder);
    ASSERT_FALSE(atlas.region(*blue).placeholder);
    EXPECT_EQ(atlas.region(*red).texture != atlas.region(*blue).texture, uiFrom == 1);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

// A picture no frame draws for a while leaves its page and is read back from disk, not drawn
// anew, when it is drawn again; the page it shared is given up once it holds more departed cells
// than pictures, and the picture still on it is placed again in that frame, every pixel of it
// and of its border as it was. A picture that could not be kept on disk (here: the cache
// directory is a file) never leaves.
TEST(SdlSpriteAtlasTest, PicturesNotDrawnForAWhileLeaveTheirPageAndAreReadBackWhenDrawnAgain) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("bm_atlas_idle_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  const std::filesystem::path notADirectory = dir.string() + ".file";
  std::ofstream(notADirectory) << "x";
  constexpr float kScale = 7.0f;  // 896-pixel pictures, side by side on one page
  constexpr int kCell = 896 + 2 * engine::SdlSpriteAtlas::kPadding;
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kCell, kCell, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr);
  const engine::Sprite* red = testing_support::RenderFixture::testImage("red_square");
  const engine::Sprite* blue = testing_support::RenderFixture::testImage("blue_square");
  // The picture's cell and border as they are on its page, copied 1:1 into `target`.
  auto cellPixels = [&](const engine::SdlSpriteAtlas::Region& r) {
    constexpr int kPad = engine::SdlSpriteAtlas::kPadding;
    const SDL_Rect src{r.x - kPad, r.y - kPad, r.width + 2 * kPad, r.height + 2 * kPad};
    const SDL_Rect dst{0, 0, src.w, src.h};
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(r.texture, &mode);
    SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, r.texture, &src, &dst);
    SDL_RenderFlush(renderer);
    SDL_SetTextureBlendMode(r.texture, mode);
    const auto* pixels = static_cast<const std::uint32_t*>(target->pixels);
    return std::vector<std::uint32_t>(pixels, pixels + static_cast<std::size_t>(kCell) * kCell);
  };
  for (const bool bStored : {true, false}) {
    SCOPED_TRACE(bStored ? "kept on disk" : "not kept on disk");
    engine::Log::setQuiet(true);
    engine::RasterCache::setDirectory(bStored ? dir : notADirectory);
    engine::SdlSpriteAtlas atlas(renderer);
    atlas.setLeaveUndrawnToWarmUp(true);  // the other sprites of the process stay out of it
    ASSERT_EQ(atlas.sync(kScale, {red->id(), blue->id()}), 2);
    ASSERT_EQ(atlas.region(*blue).width + 2 * engine::SdlSpriteAtlas::kPadding, kCell);
    const std::int64_t both = atlas.pageBytes();
    const std::vector<std::uint32_t> blueBefore = cellPixels(atlas.region(*blue));
    int placed = 0;
    int fromCache = 0;
    for (std::uint64_t f = 0; f < engine::SdlSpriteAtlas::kIdleFrames + engine::SdlSpriteAtlas::kSweepFrames; ++f) {
      placed += atlas.sync(kScale, {blue->id()});
      fromCache += atlas.lastFromCache();
      ASSERT_FALSE(atlas.region(*blue).placeholder) << "frame " << f;
    }
    if (!bStored) {
      EXPECT_FALSE(atlas.region(*red).placeholder) << "it could not be read back";
      EXPECT_EQ(placed, 0);
      EXPECT_EQ(atlas.pageBytes(), both);
      continue;
    }
    EXPECT_TRUE(atlas.region(*red).placeholder) << "it left its page";
    EXPECT_EQ(placed, 1) << "blue placed again when the page was given up";
    EXPECT_EQ(fromCache, 1);
    EXPECT_TRUE(cellPixels(atlas.region(*blue)) == blueBefore) << "its pixels and border as they were";
    EXPECT_LT(atlas.pageBytes(), both);
    EXPECT_EQ(atlas.sync(kScale, {red->id(), blue->id()}), 1);
    EXPECT_EQ(atlas.lastFromCache(), 1);
    EXPECT_EQ(atlas.lastDrawnAnew(), 0);
    EXPECT_FALSE(atlas.region(*red).placeholder);
  }
  engine::Log::setQuiet(false);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  engine::RasterCache::setDirectory({});
  std::filesystem::remove_all(dir);
  std::filesystem::remove(notADirectory);
}

TEST_F(SdlRender, ScreenshotWritesTheFrameAsPng) {
  scene([&](engine::Scene& s) { put(s, "red_square", {2, 1, 0}); });
  render();
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("bm_render_shot_" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(backend->saveScreenshot(file));
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  EXPECT_EQ(argb->w, kWidth);
  EXPECT_EQ(argb->h, kHeight);
  EXPECT_EQ(pixel(argb, 640, 384), kRed);
  EXPECT_EQ(pixel(argb, 100, 100), kBackground);
  SDL_FreeSurface(argb);
  SDL_FreeSurface(loaded);
  std::filesystem::remove(file);

  engine::LogCapture log;
  EXPECT_FALSE(backend->saveScreenshot("/nonexistent-dir/shot.png"));
  EXPECT_TRUE(log.contains("Render: cannot save the screenshot /nonexistent-dir/shot.png"));
}

}  // namespace
