#pragma once
// MemorySettingsStore: a settings store that lives only as long as the object.
//
// The twin of `SqliteSettingsStore` for tests, tools and headless runs that must not touch the
// player's files. It keeps exactly the same rules (typed values, a wrong type reads as the default,
// delete one key or all), but there is nothing to commit: `endFrame()` and `flush()` return true at
// once. Also the fallback the app installs when the real store cannot be opened, so the game still
// runs and merely forgets its settings at exit.
//
// Owned by whoever creates it (a test, or the app); game thread only.

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/services/SettingsStore.h"

namespace engine {

class MemorySettingsStore final : public SettingsStore {
 public:
  int getInt(std::string_view key, int defaultValue = 0) const override;
  float getFloat(std::string_view key, float defaultValue = 0.0f) const override;
  std::string getString(std::string_view key, std::string_view defaultValue = {}) const override;
  bool hasKey(std::string_view key) const override;

  void setInt(std::string_view key, int value) override;
  void setFloat(std::string_view key, float value) override;
  void setString(std::string_view key, std::string_view value) override;
  void deleteKey(std::string_view key) override;
  void deleteAll() override;

  void forEachValue(std::string_view prefix,
                    const std::function<void(const std::string& key, const SettingValue& value)>& visit) const override;
  bool endFrame() override { return true; }

 private:
  using Value = std::variant<int, float, std::string>;

  // Overwrites in place when the key exists, so rewriting a number every frame allocates nothing.
  template <typename Number>
  void setNumber(std::string_view key, Number value);

  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
