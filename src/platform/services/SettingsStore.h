#pragma once
// SettingsStore: the device's key-value store of integers, reals and strings.
//
// The game keeps every persistent value here under string keys. Reads come from memory and never
// touch the disk; writes are collected during a frame and committed together at the end of the
// frame by the engine (`endFrame()`), so a save of many keys lands all-or-nothing. `flush()` commits
// at once and is called on shutdown.
//
// A value stored under a key with another type than the one asked for reads as the default: a
// corrupt or foreign value never crashes the game and never reaches it as a wrong number. `hasKey`
// says whether the key holds a value of any type.
//
// Implementations: `SqliteSettingsStore` (the real one, one SQLite file) and `MemorySettingsStore`
// (tests). Owned by the app; the game reaches it through `Services::settings()`. Game thread only.

#include <functional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One stored value, as forEachValue() hands it out.
using SettingValue = std::variant<int, float, std::string>;

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  virtual int getInt(std::string_view key, int defaultValue = 0) const = 0;
  virtual float getFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
  virtual std::string getString(std::string_view key, std::string_view defaultValue = {}) const = 0;
  virtual bool hasKey(std::string_view key) const = 0;

  virtual void setInt(std::string_view key, int value) = 0;
  virtual void setFloat(std::string_view key, float value) = 0;
  virtual void setString(std::string_view key, std::string_view value) = 0;
  virtual void deleteKey(std::string_view key) = 0;
  virtual void deleteAll() = 0;

  // Commits the writes of this frame in one transaction. Returns false (and logs once) when the
  // commit failed; the writes stay pending and are tried again at the next call.
  virtual bool endFrame() = 0;
  // Same as endFrame(); named for the shutdown path.
  virtual bool flush() { return endFrame(); }

  // Every readable value whose key starts with `prefix`, in key order (a copy of a player's slot
  // for a replay). A store that cannot list its keys lists nothing.
  virtual void forEachValue(std::string_view /*prefix*/,
                            const std::function<void(const std::string& key, const SettingValue& value)>& /*visit*/) const {}
};

}  // namespace engine
