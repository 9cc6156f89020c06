/*
 * Keeps key and value pairs in a list searched from the front, so setting a key again replaces its
 * value in place and line() still prints it where it first stood.
 */
#include "platform/core/RunReport.h"

#include <cstdio>

namespace engine {

void RunReport::set(std::string_view key, std::string value) {
  for (auto& [k, v] : entries_) {
    if (k == key) {
      v = std::move(value);
      return;
    }
  }
  entries_.emplace_back(std::string(key), std::move(value));
}

void RunReport::setReal(std::string_view key, double value, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  set(key, std::string(buf));
}

std::string RunReport::line() const {
  std::string out;
  for (const auto& [k, v] : entries_) {
    if (!out.empty()) out += ' ';
    out += k;
    out += '=';
    out += v;
  }
  return out;
}

}  // namespace engine
