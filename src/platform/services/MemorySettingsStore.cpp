/*
 * Keeps settings in one ordered map from key to a variant. A getter finds the key, then asks the
 * variant for exactly its own type without converting: after setInt("a", 1), getFloat("a", 5)
 * gives 5. Setters change the map directly, so the next read sees the new value before any
 * endFrame().
 */
#include "platform/services/MemorySettingsStore.h"

namespace engine {

int MemorySettingsStore::getInt(std::string_view key, int defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : defaultValue;
}

float MemorySettingsStore::getFloat(std::string_view key, float defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const float* value = std::get_if<float>(&it->second);
  return value ? *value : defaultValue;
}

std::string MemorySettingsStore::getString(std::string_view key, std::string_view defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string(defaultValue);
}

bool MemorySettingsStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// Assigning to the variant replaces the stored type too: once setFloat() has hit a key that held
// an int, getInt() returns its default there.
template <typename Number>
void MemorySettingsStore::setNumber(std::string_view key, Number value) {
  const auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), Value(value));
  } else {
    it->second = value;
  }
}

void MemorySettingsStore::setInt(std::string_view key, int value) { setNumber(key, value); }

void MemorySettingsStore::setFloat(std::string_view key, float value) { setNumber(key, value); }

void MemorySettingsStore::setString(std::string_view key, std::string_view value) {
  const auto it = values_.find(key);
  if (it == values_.end()) {
    // The type is named because a string_view converts to std::string only explicitly, so the
    // variant would not accept it directly.
    values_.emplace(std::string(key), Value(std::in_place_type<std::string>, value));
  } else if (auto* same = std::get_if<std::string>(&it->second)) {
    same->assign(value);
  } else {
    it->second.emplace<std::string>(value);
  }
}

void MemorySettingsStore::deleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void MemorySettingsStore::deleteAll() { values_.clear(); }

void MemorySettingsStore::forEachValue(
    std::string_view prefix, const std::function<void(const std::string& key, const SettingValue& value)>& visit) const {
  // Keys sharing a prefix are neighbours in the sorted map: with "a.1", "b.1", "b.2" and "c", the
  // prefix "b." starts at "b.1" and stops at "c". An empty prefix visits everything. `visit` must
  // not delete the key it is given, as the iterator still has to advance from it.
  for (auto it = values_.lower_bound(prefix); it != values_.end() && std::string_view(it->first).substr(0, prefix.size()) == prefix; ++it) {
    visit(it->first, it->second);
  }
}

}  // namespace engine
