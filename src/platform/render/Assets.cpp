/*
 * Turns a name into a sprite through two look-ups: first the name exactly as asked for, then the
 * normalised path of its file. Only when both miss is the file's information read and a sprite
 * made. Both maps hold the sprite's id, which is its index in one vector that only grows, so ids
 * and returned pointers stay good.
 */
#include "platform/render/Assets.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/render/ImageInfo.h"

namespace engine {
namespace {

// Lets the maps below be searched with a string_view, without making a string first.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Store {
  std::filesystem::path root;
  bool rootKnown = false;
  // Held by pointer so that a sprite keeps its address when the vector grows.
  std::vector<std::unique_ptr<Sprite>> sprites;
  std::unordered_map<std::string, int> byFile;
  // Names as the game asks for them: a level asks for the same few hundred names once per pooled
  // copy, and resolving a name to its file costs more than the look-up. Valid for one root.
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> byName;
};

Store& store() {
  static Store s;
  return s;
}

std::filesystem::path executableAssets() {
  std::error_code ec;
  // Linux's link to the running executable. If it can't be read, the fallback is relative to the
  // working directory.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "assets";
  return exe.parent_path() / "assets";
}

}  // namespace

void Assets::setRoot(std::filesystem::path root) {
  // Remembered names were resolved against the old root. byFile is keyed by path, so it stays, and
  // sprites already made are kept.
  store().byName.clear();
  store().root = std::move(root);
  store().rootKnown = true;
}

const std::filesystem::path& Assets::root() {
  Store& s = store();
  if (!s.rootKnown) {
    s.root = executableAssets();
    s.rootKnown = true;
  }
  return s.root;
}

std::filesystem::path Assets::resolve(std::string_view name) {
  std::filesystem::path file(name);
  // A dot in the last part counts as an extension: "icon.v2" is looked up without ".svg".
  if (!file.has_extension()) file += ".svg";
  return file.is_absolute() ? file : root() / file;
}

std::filesystem::path Assets::fontFile(FontStyle style) {
  return root() / "fonts" / (style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

Sprite* Assets::sprite(std::string_view name) {
  Store& s = store();
  if (auto it = s.byName.find(name); it != s.byName.end()) return s.sprites[static_cast<std::size_t>(it->second)].get();
  const std::filesystem::path file = resolve(name);
  const std::string key = file.lexically_normal().string();
  // Two spellings can meet here: "ui/a" and "ui/../ui/a.svg" normalise to the same key and share
  // one sprite.
  if (auto it = s.byFile.find(key); it != s.byFile.end()) {
    s.byName.emplace(std::string(name), it->second);
    return s.sprites[static_cast<std::size_t>(it->second)].get();
  }

  const ImageFormat format = file.extension() == ".png" ? ImageFormat::Png : ImageFormat::Svg;
  // The id is the index push_back fills below, so no other sprite may be added in between.
  const int id = static_cast<int>(s.sprites.size());
  auto sprite = std::make_unique<Sprite>(id, std::string(name), file, format);
  const ImageInfo info = readImageInfo(file);
  if (info.ok) {
    sprite->nominalSize_ = info.size;
    if (info.pivot) sprite->pivot_ = *info.pivot;
    if (info.pixelsPerUnit) sprite->pixelsPerUnit_ = *info.pixelsPerUnit;
  } else {
    // A placeholder is stored like any other sprite, so later requests neither read the file nor
    // log again.
    sprite->placeholder_ = true;
    Log::error("Assets", info.error + " " + file.string());
  }
  Sprite* raw = sprite.get();
  s.sprites.push_back(std::move(sprite));
  s.byFile.emplace(key, id);
  s.byName.emplace(std::string(name), id);
  return raw;
}

int Assets::spriteCount() { return static_cast<int>(store().sprites.size()); }

Sprite& Assets::spriteAt(int id) {
  BM_ASSERT(id >= 0 && id < spriteCount() && "no sprite with that id");
  return *store().sprites[static_cast<std::size_t>(id)];
}

}  // namespace engine
