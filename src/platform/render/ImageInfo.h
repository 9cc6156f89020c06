#pragma once
// ImageInfo: what an image file declares about itself — its size and, for SVG, the sprite import
// settings on its root element — read without decoding or rasterising anything. Assets calls it
// once per file; it is a free function pair so tests can feed it text directly.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace engine {

struct ImageInfo {
  bool ok = false;
  std::string error;  // why not, when !ok ("file not found", "no <svg> root element", …)
  Vec2 size{};        // native pixels
  std::optional<Vec2> pivot;
  std::optional<float> pixelsPerUnit;
};

// The root <svg> element of `text`: width/height (px, pt, pc, mm, cm, in at 96 dpi), else the
// viewBox size; data-pivot and data-ppu.
ImageInfo parseSvgInfo(std::string_view text);
// The IHDR size of a PNG file's first bytes.
ImageInfo parsePngInfo(std::string_view bytes);
// Reads the file and parses it by its extension (.svg, .png).
ImageInfo readImageInfo(const std::filesystem::path& file);

}  // namespace engine
