// Sprites as headless runs know them: the size, pivot and scale an image file declares, read
// without rasterising, and what a missing or broken file turns into.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/render/Assets.h"
#include "platform/render/ImageInfo.h"
#include "RenderFixture.h"

namespace {

using engine::Vec2;

// One root element and what should be read from it. When ok is false, the fields after it are not
// looked at.
struct SvgCase {
  const char* what;
  const char* text;
  bool ok;
  Vec2 size;
  std::optional<Vec2> pivot;
  std::optional<float> ppu;
};

// Makes GoogleTest print the case's name instead of the raw bytes of the struct.
void PrintTo(const SvgCase& c, std::ostream* os) { *os << c.what; }

class SvgRoot : public ::testing::TestWithParam<SvgCase> {};

TEST_P(SvgRoot, DeclaresSizeAndImportSettings) {
  const SvgCase& c = GetParam();
  const engine::ImageInfo info = engine::parseSvgInfo(c.text);
  ASSERT_EQ(info.ok, c.ok) << info.error;
  // A rejected text must come with an error message, and its other fields are left unchecked.
  if (!c.ok) {
    EXPECT_FALSE(info.error.empty());
    return;
  }
  // Compared with a tolerance because sizes may go through a unit conversion: 25.4mm is one inch
  // and 72pt is one inch, and both come to 96 pixels.
  EXPECT_NEAR(info.size.x, c.size.x, 1e-3f);
  EXPECT_NEAR(info.size.y, c.size.y, 1e-3f);
  // Compares optionals, so an attribute missing from the text must stay empty in the result and
  // not be filled with a default.
  EXPECT_EQ(info.pivot, c.pivot);
  EXPECT_EQ(info.pixelsPerUnit, c.ppu);
}

// The last argument turns what into part of the test's name, so each value has to be unique and
// consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SvgRoot,
    ::testing::Values(
        SvgCase{
            "plain", R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="64">)", true, {128, 64}, {}, {}},
        SvgCase{"units", R"(<svg width="25.4mm" height='72pt' viewBox="0 0 1 1">)", true, {96, 96}, {}, {}},
        SvgCase{"px_suffix", R"(<svg width="300px" height="20px">)", true, {300, 20}, {}, {}},
        SvgCase{"viewbox_only", R"(<svg viewBox="0, 0, 256 512">)", true, {256, 512}, {}, {}},
        SvgCase{"percent_falls_back_to_viewbox",
                R"(<svg width="100%" height="100%" viewBox="-10 -10 50 40">)",
                true,
                {50, 40},
                {},
                {}},
        SvgCase{"after_prolog_and_comment",
                "<?xml version=\"1.0\"?>\n<!-- a turret -->\n<svg\n  width=\"64\"\n  height=\"32\"\n  data-pivot=\"0.5 "
                "0.25\"\n  data-ppu=\"64\">",
                true,
                {64, 32},
                Vec2{0.5f, 0.25f},
                64.0f},
        SvgCase{"attribute_names_are_whole",
                R"(<svg stroke-width="9" data-height="7" width="10" height="20">)",
                true,
                {10, 20},
                {},
                {}},
        SvgCase{"svg_prefix_is_not_the_root",
                R"(<svgfoo width="1" height="1"/><svg width="5" height="6">)",
                true,
                {5, 6},
                {},
                {}},
        SvgCase{"no_size", R"(<svg xmlns="http://www.w3.org/2000/svg">)", false, {}, {}, {}},
        SvgCase{"not_svg", "hello", false, {}, {}, {}},
        SvgCase{"unterminated", R"(<svg width="3" height=")", false, {}, {}, {}}),
    [](const auto& p) { return std::string(p.param.what); });

TEST(PngHeader, SizeFromIhdr) {
  // The length is given explicitly because the data contains zero bytes, at which a plain C string
  // would end. 24 bytes are the 8-byte signature, chunk length, chunk type, width and height. The
  // sizes are big-endian: 01 02 is 258 and hex 30 is 48.
  const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\x02\0\0\0\x30", 24);
  const engine::ImageInfo info = engine::parsePngInfo(png);
  ASSERT_TRUE(info.ok);
  EXPECT_EQ(info.size, (Vec2{258, 48}));
  EXPECT_FALSE(engine::parsePngInfo("\x89PNG but short").ok);
}

// Files are read only as far as their root element needs; a root that starts or ends past the
// first kilobyte (a long comment or prolog first, a long attribute) must still be found whole.
TEST(ImageFile, RootFoundWhereverItEnds) {
  // The process id keeps test processes running at the same time out of each other's directory.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("bm_imageinfo_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  struct Case {
    std::size_t commentBytes;
    std::size_t attributeBytes;
  };
  // With 990 comment bytes the root starts at offset 999 and ends beyond 1024; with 1030 it starts
  // at 1039. The last case starts at 909 and crosses the kilobyte inside its long attribute.
  for (const Case c : {Case{0, 0}, Case{990, 0}, Case{1030, 0}, Case{20000, 0}, Case{0, 5000}, Case{900, 200}}) {
    // replace(0, 0, " ") removes nothing and puts a space in front of the dashes.
    const std::string text = "<!--" + std::string(c.commentBytes, '-').replace(0, 0, " ") + " -->" +
                             "<svg data-note=\"" + std::string(c.attributeBytes, 'x') +
                             "\" width=\"40\" height=\"30\" data-ppu=\"64\"><rect width=\"40\" height=\"30\"/>" +
                             std::string(9000, ' ') + "</svg>";
    const std::filesystem::path file = dir / "art.svg";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read.
    std::ofstream(file, std::ios::binary) << text;
    const engine::ImageInfo info = engine::readImageInfo(file);
    ASSERT_TRUE(info.ok) << c.commentBytes << " " << c.attributeBytes << ": " << info.error;
    EXPECT_EQ(info.size, (Vec2{40, 30})) << c.commentBytes << " " << c.attributeBytes;
    EXPECT_EQ(info.pixelsPerUnit, 64.0f);
  }
  // The root starts after 5000 spaces and the file ends inside an attribute value, so reading
  // further cannot complete it and the result must be a failure.
  std::ofstream(dir / "cut.svg", std::ios::binary) << std::string(5000, ' ') + "<svg width=\"4\" height=\"";
  EXPECT_FALSE(engine::readImageInfo(dir / "cut.svg").ok);
  std::filesystem::remove_all(dir);
}

TEST(Assets, SpritesAreReadOnceAndKeepTheirFileSettings) {
  testing_support::RenderFixture f;
  engine::Sprite* foot = testing_support::RenderFixture::testImage("foot_pivot");
  // Asking again must return the same object, so sprites can be compared by pointer.
  EXPECT_EQ(testing_support::RenderFixture::testImage("foot_pivot"), foot);
  EXPECT_FALSE(foot->isPlaceholder());
  EXPECT_EQ(foot->nominalSize(), (Vec2{128, 256}));
  EXPECT_EQ(foot->pivot(), (Vec2{0.5f, 0.0f}));
  // 128 by 256 pixels become 0.5 by 1 world units, which is 256 pixels per unit.
  EXPECT_EQ(foot->worldSize(), (Vec2{0.5f, 1.0f}));
  EXPECT_EQ(&engine::Assets::spriteAt(foot->id()), foot);

  // Names are relative to the root and default to SVG.
  EXPECT_EQ(engine::Assets::resolve("ui/btn_play_on"), engine::Assets::root() / "ui/btn_play_on.svg");
  // A name that already has an extension keeps it.
  EXPECT_EQ(engine::Assets::resolve("sound/x.png"), engine::Assets::root() / "sound/x.png");
  EXPECT_EQ(engine::Assets::fontFile(engine::FontStyle::Bold), engine::Assets::root() / "fonts/DejaVuSans-Bold.ttf");
}

TEST(Assets, MissingAndBrokenFilesAreLoggedOnceWithTheirPathAndBecomePlaceholders) {
  testing_support::RenderFixture f;
  // Has to exist before the first request, since the message is expected only once.
  engine::LogCapture log;
  const std::string missingFile = (engine::Assets::root() / "test/no_such_picture.svg").string();
  engine::Sprite* missing = engine::Assets::sprite("test/no_such_picture");
  engine::Sprite* again = engine::Assets::sprite("test/no_such_picture");
  EXPECT_EQ(again, missing);
  EXPECT_TRUE(missing->isPlaceholder());
  EXPECT_EQ(missing->nominalSize(), engine::Sprite::kPlaceholderSize);
  // Exactly one message for two requests. The text after the check shows the first captured line
  // on failure and copes with an empty log.
  EXPECT_EQ(log.count("Assets: missing image " + missingFile), 1) << (log.lines().empty() ? "" : log.lines()[0]);

  engine::Sprite* broken = testing_support::RenderFixture::testImage("broken");
  EXPECT_TRUE(broken->isPlaceholder());
  // One line for the missing file and one for the broken one, with nothing else in between. This
  // is an ASSERT because the next line indexes the second entry.
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[1], "Assets: no <svg> root element in " + broken->file().string());
}

}  // namespace
