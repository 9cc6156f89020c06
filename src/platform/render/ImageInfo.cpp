#include "platform/render/ImageInfo.h"

#include "platform/core/CharConv.h"

#include <cctype>
#include <charconv>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace engine {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Numbers in attribute values: from_chars rejects a leading '+', which SVG allows.
std::optional<float> parseNumber(std::string_view& s) {
  while (!s.empty() && (isSpace(s.front()) || s.front() == ',')) s.remove_prefix(1);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  float value = 0.0f;
  const auto [end, ec] = engine::FromChars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc()) return std::nullopt;
  s.remove_prefix(static_cast<std::size_t>(end - s.data()));
  return value;
}

// A length with its unit, in px at 96 dpi; percentages have no size of their own.
std::optional<float> parseLength(std::string_view s) {
  const std::optional<float> value = parseNumber(s);
  if (!value) return std::nullopt;
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  constexpr float kDpi = 96.0f;
  if (s.empty() || s == "px") return *value;
  if (s == "pt") return *value * kDpi / 72.0f;
  if (s == "pc") return *value * kDpi / 6.0f;
  if (s == "mm") return *value * kDpi / 25.4f;
  if (s == "cm") return *value * kDpi / 2.54f;
  if (s == "in") return *value * kDpi;
  return std::nullopt;
}

// The root element's attributes that say something about the picture, found in one pass over its
// attribute text (the first of each name counts; a value without its quotes ends the reading, and
// what came before it stands).
struct RootAttributes {
  std::optional<std::string_view> width, height, viewBox, pivot, ppu;
};

RootAttributes rootAttributes(std::string_view attrs) {
  RootAttributes found;
  std::size_t i = 0;
  while (i < attrs.size()) {
    while (i < attrs.size() && isSpace(attrs[i])) ++i;
    const std::size_t nameStart = i;
    while (i < attrs.size() && attrs[i] != '=' && !isSpace(attrs[i])) ++i;
    const std::string_view attrName = attrs.substr(nameStart, i - nameStart);
    while (i < attrs.size() && isSpace(attrs[i])) ++i;
    if (i >= attrs.size() || attrs[i] != '=') {
      if (i == nameStart) ++i;  // stray character: step over it
      continue;
    }
    ++i;
    while (i < attrs.size() && isSpace(attrs[i])) ++i;
    if (i >= attrs.size() || (attrs[i] != '"' && attrs[i] != '\'')) return found;
    const char quote = attrs[i++];
    const std::size_t valueStart = i;
    while (i < attrs.size() && attrs[i] != quote) ++i;
    if (i >= attrs.size()) return found;
    const std::string_view value = attrs.substr(valueStart, i - valueStart);
    ++i;
    std::optional<std::string_view>* slot = nullptr;
    if (attrName == "width") {
      slot = &found.width;
    } else if (attrName == "height") {
      slot = &found.height;
    } else if (attrName == "viewBox") {
      slot = &found.viewBox;
    } else if (attrName == "data-pivot") {
      slot = &found.pivot;
    } else if (attrName == "data-ppu") {
      slot = &found.ppu;
    }
    if (slot && !*slot) *slot = value;
  }
  return found;
}

ImageInfo failure(std::string error) {
  ImageInfo info;
  info.error = std::move(error);
  return info;
}

}  // namespace

ImageInfo parseSvgInfo(std::string_view text) {
  // The root element: the first "<svg" that is a whole tag name (comments and the XML
  // declaration may come first; neither contains "<svg" in our art).
  std::size_t at = 0;
  while (true) {
    at = text.find("<svg", at);
    if (at == std::string_view::npos) return failure("no <svg> root element in");
    const std::size_t after = at + 4;
    if (after < text.size() && (isSpace(text[after]) || text[after] == '>' || text[after] == '/')) break;
    at = after;
  }
  std::size_t end = at + 4;
  char quote = 0;
  while (end < text.size() && (quote != 0 || text[end] != '>')) {
    if (quote == 0 && (text[end] == '"' || text[end] == '\'')) {
      quote = text[end];
    } else if (quote != 0 && text[end] == quote) {
      quote = 0;
    }
    ++end;
  }
  if (end >= text.size()) return failure("unterminated <svg> element in");
  const std::string_view attrs = text.substr(at + 4, end - at - 4);

  const RootAttributes root = rootAttributes(attrs);
  std::optional<float> width;
  std::optional<float> height;
  if (auto w = root.width) width = parseLength(*w);
  if (auto h = root.height) height = parseLength(*h);
  if (auto vb = root.viewBox) {
    std::string_view s = *vb;
    const auto minX = parseNumber(s);
    const auto minY = parseNumber(s);
    const auto w = parseNumber(s);
    const auto h = parseNumber(s);
    if (minX && minY && w && h) {
      if (!width) width = *w;
      if (!height) height = *h;
    }
  }
  if (!width || !height || *width <= 0.0f || *height <= 0.0f) {
    return failure("no size (width/height or viewBox) on the <svg> root of");
  }

  ImageInfo info;
  info.ok = true;
  info.size = {*width, *height};
  if (auto p = root.pivot) {
    std::string_view s = *p;
    const auto px = parseNumber(s);
    const auto py = parseNumber(s);
    if (px && py) info.pivot = Vec2{*px, *py};
  }
  if (auto p = root.ppu) {
    std::string_view s = *p;
    if (auto ppu = parseNumber(s); ppu && *ppu > 0.0f) info.pixelsPerUnit = *ppu;
  }
  return info;
}

ImageInfo parsePngInfo(std::string_view bytes) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < 24) return failure("not a PNG image:");
  for (std::size_t i = 0; i < 8; ++i) {
    if (static_cast<unsigned char>(bytes[i]) != kSignature[i]) return failure("not a PNG image:");
  }
  if (bytes.substr(12, 4) != "IHDR") return failure("no IHDR chunk in");
  auto be32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  const std::uint32_t w = be32(16);
  const std::uint32_t h = be32(20);
  if (w == 0 || h == 0) return failure("empty PNG image:");
  ImageInfo info;
  info.ok = true;
  info.size = {static_cast<float>(w), static_cast<float>(h)};
  return info;
}

ImageInfo readImageInfo(const std::filesystem::path& file) {
  // Plain POSIX reads into the stack: a level reads a thousand and more of these, and a stream's
  // or a FILE's set-up (and a path's parsing for its extension) costs more than the read itself.
  const std::string& name = file.native();
  const bool png = name.ends_with(".png");
  if (!png && !name.ends_with(".svg")) {
    // Only the file's presence matters for the message.
    if (::access(name.c_str(), F_OK) != 0) return failure("missing image");
    return failure("unsupported image type");
  }
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return failure("missing image");
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  // As much of the file as fits in `size` bytes from where it stands (short only at its end).
  auto readSome = [fd](char* into, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
      const ssize_t n = ::read(fd, into + got, size - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    return got;
  };
  if (png) {
    char header[24] = {};
    const std::size_t got = readSome(header, sizeof header);
    return parsePngInfo(std::string_view(header, got));
  }
  // The root element comes first: its opening is all the size needs, so only the file's head is
  // read. A result from a head is only ever a whole root tag; anything else (a root tag that runs
  // on, a long comment first) reads the whole file and decides on that.
  constexpr std::size_t kHead = 1024;
  char head[kHead];
  const std::size_t got = readSome(head, kHead);
  ImageInfo info = parseSvgInfo(std::string_view(head, got));
  if (info.ok || got < kHead) return info;
  std::string text(head, got);
  char chunk[16384];
  for (std::size_t n; (n = readSome(chunk, sizeof chunk)) > 0;) text.append(chunk, n);
  return parseSvgInfo(text);
}

}  // namespace engine
