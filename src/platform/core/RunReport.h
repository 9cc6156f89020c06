#pragma once
// RunReport: the figures a run reports when it ends — the headless runner prints them as one line
// of key=value pairs. Scenes and game components set their own keys; keys keep the order in which
// they were first set, so the line reads the same every run. Not for per-frame use: set values when
// they change or when the run ends.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class RunReport {
 public:
  void set(std::string_view key, std::string value);
  void set(std::string_view key, long long value) { set(key, std::to_string(value)); }
  void set(std::string_view key, int value) { set(key, std::to_string(value)); }
  // Reals with a fixed number of decimals, so equal runs print equal lines.
  void setReal(std::string_view key, double value, int decimals = 2);
  void clear() { entries_.clear(); }

  const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }
  // "k1=v1 k2=v2 ..."
  std::string line() const;

 private:
  std::vector<std::pair<std::string, std::string>> entries_;
};

}  // namespace engine
