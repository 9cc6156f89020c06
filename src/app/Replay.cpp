#include "app/Replay.h"

#include <array>
#include <fstream>
#include <sstream>
#include <string_view>

#include <nlohmann/json.hpp>

namespace app {
namespace {

using Kind = engine::InputEvent::Kind;
constexpr std::string_view kFormat = "brindlemoor-replay";
constexpr std::array<std::string_view, 10> kKinds = {"MouseDown", "MouseMove", "MouseUp",     "TouchDown", "TouchMove",
                                                     "TouchUp",   "TouchCancel", "Key",     "Back",      "Pause"};
// Far off the screen: a broken file, not a tap.
constexpr double kMaxFraction = 4.0;

bool intIn(const nlohmann::json& j, long long lo, long long hi) {
  return j.is_number_integer() && j.get<long long>() >= lo && j.get<long long>() <= hi;
}

}  // namespace

std::string ReplayData::toJson() const {
  nlohmann::json j;
  j["format"] = kFormat;
  j["version"] = iVersion;
  j["seed"] = seed;
  j["scene"] = scene;
  j["autostart"] = autostart;
  j["frames"] = frames;
  j["slot"] = {{"iSlotNo", iSlotNo}, {"iExp", iExp}, {"iLevelUserMax", iLevelUserMax}};
  nlohmann::json list = nlohmann::json::array();
  for (const Event& e : events) {
    list.push_back({e.frame, kKinds[static_cast<std::size_t>(e.event.kind)], e.event.position.x, e.event.position.y,
                    e.event.fingerId, static_cast<int>(e.event.button), static_cast<int>(e.event.key)});
  }
  j["events"] = std::move(list);
  return j.dump(1);
}

std::optional<ReplayData> ReplayData::fromJson(const std::string& text, std::string& error) {
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return error = "not a replay (no JSON object)", std::nullopt;
  if (!j.contains("format") || j["format"] != kFormat) return error = "not a replay (format is not \"brindlemoor-replay\")", std::nullopt;
  if (!j.contains("version") || !j["version"].is_number_integer() || j["version"].get<long long>() != iVersion) {
    return error = "replay version not supported (this game reads version " + std::to_string(iVersion) + ")", std::nullopt;
  }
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
  const nlohmann::json& slot = j.contains("slot") ? j["slot"] : nlohmann::json();
  if (!slot.is_object() || !slot.contains("iSlotNo") || !intIn(slot["iSlotNo"], 0, 3) || !slot.contains("iExp") ||
      !intIn(slot["iExp"], 0, 1LL << 30) || !slot.contains("iLevelUserMax") || !intIn(slot["iLevelUserMax"], 0, 100)) {
    return error = "broken replay: slot", std::nullopt;
  }
  d.iSlotNo = slot["iSlotNo"].get<int>();
  d.iExp = slot["iExp"].get<int>();
  d.iLevelUserMax = slot["iLevelUserMax"].get<int>();
  if (!j.contains("events") || !j["events"].is_array()) return error = "broken replay: events", std::nullopt;
  std::int64_t lastFrame = 0;
  for (std::size_t i = 0; i < j["events"].size(); ++i) {
    const nlohmann::json& e = j["events"][i];
    const std::string at = "broken replay: event " + std::to_string(i);
    if (!e.is_array() || e.size() != 7 || !intIn(e[0], lastFrame, 0x7fffffffLL) || !e[1].is_string() ||
        !e[2].is_number() || !e[3].is_number() || !intIn(e[4], -(1LL << 53), 1LL << 53) || !intIn(e[5], 0, 2) ||
        !intIn(e[6], 0, 127)) {
      return error = at, std::nullopt;
    }
    Event ev;
    ev.frame = e[0].get<std::int64_t>();
    lastFrame = ev.frame;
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
    if (!out.flush()) {
      error = "cannot write " + file;
      return false;
    }
  }
  if (std::rename(tmp.c_str(), file.c_str()) != 0) {
    error = "cannot write " + file;
    return false;
  }
  return true;
}

}  // namespace app
