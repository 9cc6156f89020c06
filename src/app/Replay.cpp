/*
 * Turns a run's inputs and starting store into JSON text and back. For a recording, CopyStore
 * takes the stored values, toJson formats them with the events, and save writes the text. For a
 * replay, load hands the file's text to fromJson, and FillStore puts the values into a store.
 * fromJson fills a local ReplayData and returns it only after the last check, so a refused file
 * yields no partial data.
 */
#include "app/Replay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

namespace app {
namespace {

using Kind = engine::InputEvent::Kind;
constexpr std::string_view kFormat = "brindlemoor-replay";
// The order must match InputEvent::Kind: toJson uses the enum's value as an index here, and
// fromJson casts the found index back. MouseUp, for instance, is index 2 both ways. A kind added
// to the enum needs its name at the same position.
constexpr std::array<std::string_view, 11> kKinds = {"MouseDown", "MouseMove",   "MouseUp", "TouchDown", "TouchMove", "TouchUp",
                                                     "TouchCancel", "Key",      "Back",    "Pause",     "Wheel"};
// Far off the screen: a broken file, not a tap.
constexpr double kMaxFraction = 4.0;
// More notches in one frame than any wheel turns.
constexpr double kMaxWheel = 1000.0;
// The store's global keys that belong to a saved game; the slots' keys begin with kSlotPrefix.
constexpr std::array<std::string_view, 4> kGlobalKeys = {"iSlotNo", "bMusic", "bSoundEffect", "iAppStartCount"};
constexpr std::string_view kSlotPrefix = "Slot_0";
constexpr std::string_view kAdsPrefix = "ads.";
// A stored text longer than this is not one of the game's.
constexpr std::size_t kMaxText = 4096;
constexpr std::size_t kMaxStoreValues = 100000;

// Both bounds are included. The type test comes first because get would throw on a string; 5.0 is
// a float to the JSON library and is refused.
bool intIn(const nlohmann::json& j, long long lo, long long hi) {
  return j.is_number_integer() && j.get<long long>() >= lo && j.get<long long>() <= hi;
}

}  // namespace

bool ReplayData::IsRecordedKey(std::string_view key) {
  return key.starts_with(kSlotPrefix) || key.starts_with(kAdsPrefix) ||
         std::find(kGlobalKeys.begin(), kGlobalKeys.end(), key) != kGlobalKeys.end();
}

// Starts from an empty list, so a second call replaces the first. The filter leaves out the
// store's own ads.backend and the argument is added instead, which keeps that key single.
void ReplayData::CopyStore(const engine::SettingsStore& store, std::string_view adsBackend) {
  listStoreValue.clear();
  auto copy = [this](const std::string& key, const engine::SettingValue& value) {
    if (IsRecordedKey(key) && key != "ads.backend") listStoreValue.emplace_back(key, value);
  };
  for (std::string_view key : kGlobalKeys) store.forEachValue(key, copy);
  store.forEachValue(kSlotPrefix, copy);
  store.forEachValue(kAdsPrefix, copy);
  listStoreValue.emplace_back("ads.backend", std::string(adsBackend));
  std::sort(listStoreValue.begin(), listStoreValue.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
}

// Each value goes through the setter of its own type, since a read with another type gets the
// default. Keys that the store holds but the list lacks are not touched.
void ReplayData::FillStore(engine::SettingsStore& store) const {
  for (const auto& [key, value] : listStoreValue) {
    if (const int* i = std::get_if<int>(&value)) {
      store.setInt(key, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
      store.setFloat(key, *f);
    } else {
      store.setString(key, std::get<std::string>(value));
    }
  }
}

// Scans from the front; the pointer aims into listStoreValue and may dangle once that vector
// changes.
const engine::SettingValue* ReplayData::StoreValue(std::string_view key) const {
  for (const auto& [k, value] : listStoreValue) {
    if (k == key) return &value;
  }
  return nullptr;
}

std::string ReplayData::toJson() const {
  nlohmann::json j;
  j["format"] = kFormat;
  j["version"] = iVersion;
  j["seed"] = seed;
  j["scene"] = scene;
  j["autostart"] = autostart;
  j["frames"] = frames;
  // Data from a version 1 file has no clock, but toJson writes the current version, which needs
  // one, so a default DateTime fills in.
  const engine::DateTime clock = clockStart.value_or(engine::DateTime{});
  j["clock"] = {{"unix", clock.unixSeconds}, {"utc_offset", clock.utcOffsetSeconds}};
  j["screen"] = {{"width", iScreenWidth}, {"height", iScreenHeight}};
  nlohmann::json store = nlohmann::json::object();
  for (const auto& [key, value] : listStoreValue) {
    // A float widens to double without loss: 0.1f is written as 0.10000000149011612 and narrows
    // back to the same float. A whole 2.0f keeps its ".0", so fromJson reads it as a float again.
    std::visit([&store, &name = key](const auto& v) { store[name] = v; }, value);
  }
  j["store"] = std::move(store);
  // One event a line: a run of an hour stays a file one can read and compare.
  std::string text = j.dump(1);
  // The object has keys by now, so the indented dump ends in exactly these two characters;
  // removing them reopens the object for the events array.
  text.erase(text.size() - 2);  // the object's closing "\n}"
  text += ",\n \"events\": [";
  for (std::size_t i = 0; i < events.size(); ++i) {
    const Event& e = events[i];
    const nlohmann::json line = {e.frame, kKinds[static_cast<std::size_t>(e.event.kind)], e.event.position.x,
                                 e.event.position.y, e.event.fingerId, static_cast<int>(e.event.button),
                                 static_cast<int>(e.event.key), e.event.wheel};
    text += (i == 0 ? "\n  " : ",\n  ") + line.dump();
  }
  text += events.empty() ? "]\n}" : "\n ]\n}";
  return text;
}

std::optional<ReplayData> ReplayData::fromJson(const std::string& text, std::string& error) {
  // The false turns parse exceptions off, so malformed text comes back as a discarded value. In
  // the refusals below, the comma operator sets error first and then yields nullopt.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return error = "not a replay (no JSON object)", std::nullopt;
  // The contains test has to come before the index: on a const object, indexing a missing key is
  // undefined.
  if (!j.contains("format") || j["format"] != kFormat) return error = "not a replay (format is not \"brindlemoor-replay\")", std::nullopt;
  if (!j.contains("version") || !intIn(j["version"], 1, iVersion)) {
    return error = "replay version not supported (this game reads versions 1 to " + std::to_string(iVersion) + ")", std::nullopt;
  }
  const int iFileVersion = j["version"].get<int>();
  ReplayData d;
  if (!j.contains("seed") || !intIn(j["seed"], 0, 0xffffffffLL)) return error = "broken replay: seed", std::nullopt;
  d.seed = static_cast<std::uint32_t>(j["seed"].get<long long>());
  if (!j.contains("scene") || !j["scene"].is_string() || j["scene"].get<std::string>().empty() ||
      j["scene"].get<std::string>().size() > 64) {
    return error = "broken replay: scene", std::nullopt;
  }
  d.scene = j["scene"].get<std::string>();
  if (!j.contains("autostart") || !j["autostart"].is_boolean()) return error = "broken replay: autostart", std::nullopt;
  d.autostart = j["autostart"].get<bool>();
  if (!j.contains("frames") || !intIn(j["frames"], 1, 0x7fffffffLL)) return error = "broken replay: frames", std::nullopt;
  d.frames = j["frames"].get<std::int64_t>();
  if (iFileVersion == 1) {
    // A missing slot becomes a null value, which the is_object test refuses; the const reference
    // keeps that temporary alive.
    const nlohmann::json& slot = j.contains("slot") ? j["slot"] : nlohmann::json();
    if (!slot.is_object() || !slot.contains("iSlotNo") || !intIn(slot["iSlotNo"], 0, 3) || !slot.contains("iExp") ||
        !intIn(slot["iExp"], 0, 1LL << 30) || !slot.contains("iLevelUserMax") || !intIn(slot["iLevelUserMax"], 0, 100)) {
      return error = "broken replay: slot", std::nullopt;
    }
    const int iSlotNo = slot["iSlotNo"].get<int>();
    // Slot 2 gives the prefix Slot_02_ and so the key Slot_02_iExp, as in a version 2 store, and
    // FillStore needs no case for the old layout.
    const std::string prefix = std::string(kSlotPrefix) + std::to_string(iSlotNo) + "_";
    d.listStoreValue = {{"iSlotNo", iSlotNo},
                        {prefix + "iExp", slot["iExp"].get<int>()},
                        {prefix + "iLevelUserMax", slot["iLevelUserMax"].get<int>()}};
  } else {
    const nlohmann::json& clock = j.contains("clock") ? j["clock"] : nlohmann::json();
    if (!clock.is_object() || !clock.contains("unix") || !intIn(clock["unix"], 0, 1LL << 40) ||
        !clock.contains("utc_offset") || !intIn(clock["utc_offset"], -86400, 86400)) {
      return error = "broken replay: clock", std::nullopt;
    }
    d.clockStart = engine::DateTime{clock["unix"].get<std::int64_t>(), clock["utc_offset"].get<int>()};
    const nlohmann::json& screen = j.contains("screen") ? j["screen"] : nlohmann::json();
    if (!screen.is_object() || !screen.contains("width") || !intIn(screen["width"], 16, 16384) ||
        !screen.contains("height") || !intIn(screen["height"], 16, 16384)) {
      return error = "broken replay: screen", std::nullopt;
    }
    d.iScreenWidth = screen["width"].get<int>();
    d.iScreenHeight = screen["height"].get<int>();
    const nlohmann::json& store = j.contains("store") ? j["store"] : nlohmann::json();
    if (!store.is_object() || store.size() > kMaxStoreValues) return error = "broken replay: store", std::nullopt;
    for (const auto& [key, value] : store.items()) {
      const std::string at = "broken replay: store value " + key;
      if (!IsRecordedKey(key)) return error = "broken replay: store key " + key + " is not part of a saved game", std::nullopt;
      if (value.is_number_integer()) {
        if (!intIn(value, -(1LL << 31), (1LL << 31) - 1)) return error = at, std::nullopt;
        d.listStoreValue.emplace_back(key, value.get<int>());
      } else if (value.is_number_float()) {
        const double f = value.get<double>();
        // The limit lies just under the largest float, about 3.4e38, so the cast below cannot give
        // infinity.
        if (!std::isfinite(f) || std::fabs(f) > 3.0e38) return error = at, std::nullopt;
        d.listStoreValue.emplace_back(key, static_cast<float>(f));
      } else if (value.is_string()) {
        if (value.get_ref<const std::string&>().size() > kMaxText) return error = at, std::nullopt;
        d.listStoreValue.emplace_back(key, value.get<std::string>());
      } else {
        return error = at, std::nullopt;
      }
    }
  }
  if (!j.contains("events") || !j["events"].is_array()) return error = "broken replay: events", std::nullopt;
  std::int64_t lastFrame = 0;
  for (std::size_t i = 0; i < j["events"].size(); ++i) {
    const nlohmann::json& e = j["events"][i];
    const std::string at = "broken replay: event " + std::to_string(i);
    const std::size_t iFields = iFileVersion == 1 ? 7 : 8;
    // The size is tested before the indexes that rely on it. The previous frame is the lower
    // bound: frames 5, 5, 7 pass, while 5 then 4 is refused.
    if (!e.is_array() || e.size() != iFields || !intIn(e[0], lastFrame, 0x7fffffffLL) || !e[1].is_string() ||
        !e[2].is_number() || !e[3].is_number() || !intIn(e[4], -(1LL << 53), 1LL << 53) || !intIn(e[5], 0, 2) ||
        !intIn(e[6], 0, 127) || (iFields == 8 && !e[7].is_number())) {
      return error = at, std::nullopt;
    }
    Event ev;
    ev.frame = e[0].get<std::int64_t>();
    lastFrame = ev.frame;
    // The search leaves k at the kind's index, 10 for Wheel, or at kKinds.size() for an unknown
    // name.
    std::size_t k = 0;
    while (k < kKinds.size() && kKinds[k] != e[1].get<std::string>()) ++k;
    if (k == kKinds.size()) return error = at + ": unknown kind", std::nullopt;
    const double x = e[2].get<double>(), y = e[3].get<double>();
    if (!(x >= -kMaxFraction && x <= kMaxFraction && y >= -kMaxFraction && y <= kMaxFraction)) return error = at + ": position", std::nullopt;
    ev.event.kind = static_cast<Kind>(k);
    ev.event.position = {static_cast<float>(x), static_cast<float>(y)};
    ev.event.fingerId = e[4].get<std::int64_t>();
    ev.event.button = static_cast<engine::MouseButton>(e[5].get<int>());
    ev.event.key = static_cast<char>(e[6].get<int>());
    if (iFields == 8) {
      const double wheel = e[7].get<double>();
      if (!(wheel >= -kMaxWheel && wheel <= kMaxWheel)) return error = at + ": wheel", std::nullopt;
      ev.event.wheel = static_cast<float>(wheel);
    }
    d.events.push_back(ev);
  }
  return d;
}

std::optional<ReplayData> ReplayData::load(const std::string& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return error = "cannot read " + file, std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return fromJson(text.str(), error);
}

bool ReplayData::save(const std::string& file, std::string& error) const {
  // Beside the target first, so a failed write leaves no half file under its name.
  const std::string tmp = file + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << toJson() << '\n';
    // Output is buffered, so a full disk may show only at the flush; testing it here keeps an
    // incomplete file from being renamed over the target.
    if (!out.flush()) {
      error = "cannot write " + file;
      return false;
    }
  }
  // The block above has closed the stream, so the file is finished before it takes the target's
  // name.
  if (std::rename(tmp.c_str(), file.c_str()) != 0) {
    error = "cannot write " + file;
    return false;
  }
  return true;
}

}  // namespace app
