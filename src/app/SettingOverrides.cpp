/*
 * Applies the pairs in order, asking the store for each key's present type before parsing the
 * text. Because each value is stored at once, a repeated key follows the type its first value got:
 * a new key given 2 and then 2.5 is refused at the second.
 */
#include "app/SettingOverrides.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <system_error>

#include "platform/core/CharConv.h"
#include "platform/services/SettingsStore.h"

namespace app {
namespace {

enum class StoredType { None, Int, Float, String };

StoredType storedType(const engine::SettingsStore& store, const std::string& key) {
  if (!store.hasKey(key)) return StoredType::None;
  // A read of another type returns the default, so two different defaults expose it: a stored 7
  // answers 7 twice, a text answers INT_MIN and INT_MAX. The string test works alike, and a float
  // is what remains.
  if (store.getInt(key, INT_MIN) == store.getInt(key, INT_MAX)) return StoredType::Int;
  if (store.getString(key, "\x01") != "\x01" || store.getString(key, "\x02") != "\x02") return StoredType::String;
  return StoredType::Float;
}

bool parseInt(const std::string& s, int& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end && !s.empty();
}

bool parseFloat(const std::string& s, float& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = engine::FromChars(s.data(), end, out);
  return ec == std::errc() && p == end && !s.empty() && std::isfinite(out);
}

}  // namespace

std::string applySettingOverrides(engine::SettingsStore& store,
                                  const std::vector<std::pair<std::string, std::string>>& settings) {
  for (const auto& [key, value] : settings) {
    int i = 0;
    float f = 0.0f;
    switch (storedType(store, key)) {
      case StoredType::Int:
        if (!parseInt(value, i)) return "--setting " + key + " holds a whole number; \"" + value + "\" is not one";
        store.setInt(key, i);
        break;
      case StoredType::Float:
        if (!parseFloat(value, f)) return "--setting " + key + " holds a number; \"" + value + "\" is not one";
        store.setFloat(key, f);
        break;
      case StoredType::String:
        store.setString(key, value);
        break;
      case StoredType::None:
        // The integer is tried first, as parseFloat would accept 2 as well. 3000000000 overflows
        // an int and becomes a float.
        if (parseInt(value, i)) {
          store.setInt(key, i);
        } else if (parseFloat(value, f)) {
          store.setFloat(key, f);
        } else {
          store.setString(key, value);
        }
        break;
    }
  }
  return std::string();
}

}  // namespace app
