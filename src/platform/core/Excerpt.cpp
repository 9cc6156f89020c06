/*
 * Builds the quoted text in one pass, byte by byte, after cutting the input, so a multi-byte
 * character comes out as several \x codes.
 */
#include "platform/core/Excerpt.h"

#include <cstdio>

namespace engine {

std::string Excerpt(std::string_view s, std::size_t iMaxBytes) {
  const bool bCut = s.size() > iMaxBytes;
  const std::string_view sShown = bCut ? s.substr(0, iMaxBytes) : s;
  std::string out = "\"";
  for (const char c : sShown) {
    // Where char is signed, byte 0xe9 would be negative; the unsigned copy makes it print as \xe9.
    const auto u = static_cast<unsigned char>(c);
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      default:
        if (u < 0x20 || u >= 0x7f) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\x%02x", u);
          out += buf;
        } else {
          out += c;
        }
    }
  }
  out += bCut ? "...\"" : "\"";
  if (bCut) out += " (" + std::to_string(s.size()) + " bytes)";
  return out;
}

}  // namespace engine
