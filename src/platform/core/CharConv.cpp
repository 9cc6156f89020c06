/*
 * Converts floating point to and from text, picking at compile time between the standard library
 * and the clib functions. The clib writers format with snprintf and hand the text to Copy(), which
 * checks the room. The clib readers let ScanNumber() decide where the number ends, then have
 * strtof or strtod convert just that stretch, because those functions accept more forms than
 * from_chars does.
 */
#include "platform/core/CharConv.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <version>

namespace engine {

namespace {

// Writes no terminator, and writes nothing at all when the text does not fit. A negative length,
// snprintf's sign of failure, is reported the same way.
std::to_chars_result Copy(char* first, char* last, const char* text, int iLen) {
  if (iLen < 0 || iLen > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, text, static_cast<std::size_t>(iLen));
  return {first + iLen, std::errc()};
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// `word` must be lower-case letters, since only the text's side is folded by the 0x20 bit.
bool StartsWithNoCase(const char* p, const char* last, const char* word) {
  for (; *word != '\0'; ++p, ++word) {
    if (p == last || (*p | 0x20) != *word) return false;
  }
  return true;
}

// The end of the longest prefix of [first, last) that from_chars (general format) accepts, or
// `first` when there is none.
const char* ScanNumber(const char* first, const char* last) {
  // A leading '+' or blank matches nothing below and so is refused; "0x10" ends after its "0",
  // which keeps strtod from reading hex.
  const char* p = first;
  if (p != last && *p == '-') ++p;
  // The longer word goes first, or "infinity" would end after "inf".
  if (StartsWithNoCase(p, last, "infinity")) return p + 8;
  if (StartsWithNoCase(p, last, "inf")) return p + 3;
  if (StartsWithNoCase(p, last, "nan")) {
    p += 3;
    if (p != last && *p == '(') {
      const char* q = p + 1;
      while (q != last && (IsDigit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_')) ++q;
      // The parenthesis counts only when closed: "nan(12)" is taken whole, "nan(12" ends after
      // "nan".
      if (q != last && *q == ')') return q + 1;
    }
    return p;
  }
  const char* digits = p;
  while (p != last && IsDigit(*p)) ++p;
  bool bAny = p != digits;
  if (p != last && *p == '.') {
    const char* frac = ++p;
    while (p != last && IsDigit(*p)) ++p;
    bAny = bAny || p != frac;
  }
  // One digit on either side of the point is enough: "5." and ".5" pass, "." and "-" do not.
  if (!bAny) return first;
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    const char* exp = q;
    while (q != last && IsDigit(*q)) ++q;
    // An exponent without digits stays unread: "2e5" is taken whole, "2e+" ends after the "2".
    if (q != exp) p = q;
  }
  return p;
}

template <class T>
std::from_chars_result ParseFloat(const char* first, const char* last, T& value) {
  const char* end = ScanNumber(first, last);
  if (end == first) return {first, std::errc::invalid_argument};
  const std::string text(first, end);  // strtod needs the terminator the view lacks
  // strtof and strtod set errno on a range error but never clear it, so an old ERANGE would be
  // mistaken for a new one.
  errno = 0;
  char* parsed = nullptr;
  // A float is parsed by strtof directly, as going through double could round twice.
  const T v = std::is_same_v<T, float> ? static_cast<T>(std::strtof(text.c_str(), &parsed))
                                       : static_cast<T>(std::strtod(text.c_str(), &parsed));
  if (parsed != text.c_str() + text.size()) return {first, std::errc::invalid_argument};
  // Leaves before `value` is assigned, yet returns `end`, so the caller can step past the number:
  // "1e99" read as a float comes out here.
  if (errno == ERANGE) return {end, std::errc::result_out_of_range};
  value = v;
  return {end, std::errc()};
}

}  // namespace

namespace clib {

std::to_chars_result ToChars(char* first, char* last, float value) {
  char buf[48];
  int iLen = 0;
  // The fewest significant digits that read back as the same float: nine always do.
  for (int iDigits = 1; iDigits <= 9; ++iDigits) {
    iLen = std::snprintf(buf, sizeof buf, "%.*g", iDigits, static_cast<double>(value));
    // 0.1f stops at one digit, 16777216.0f needs eight. NaN never equals itself, so the second
    // test ends the loop for it.
    if (std::strtof(buf, nullptr) == value || value != value) break;
  }
  return Copy(first, last, buf, iLen);
}

std::to_chars_result ToCharsFixed(char* first, char* last, double value, int iPrecision) {
  // The first call only measures: 1e300 with two decimals takes 304 characters, too many for a
  // small fixed buffer.
  const int iLen = std::snprintf(nullptr, 0, "%.*f", iPrecision, value);
  if (iLen < 0) return {last, std::errc::value_too_large};
  // The extra byte takes snprintf's terminator, which Copy() leaves behind.
  std::string text(static_cast<std::size_t>(iLen) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.*f", iPrecision, value);
  return Copy(first, last, text.data(), iLen);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
  return ParseFloat(first, last, value);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
  return ParseFloat(first, last, value);
}

}  // namespace clib

#if defined(__cpp_lib_to_chars)

std::to_chars_result ToChars(char* first, char* last, float value) { return std::to_chars(first, last, value); }

std::to_chars_result ToCharsFixed(char* first, char* last, double value, int iPrecision) {
  return std::to_chars(first, last, value, std::chars_format::fixed, iPrecision);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
  return std::from_chars(first, last, value);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}

#else

// The clib:: prefix is essential in these forwarders: without it each would call itself.
std::to_chars_result ToChars(char* first, char* last, float value) { return clib::ToChars(first, last, value); }

std::to_chars_result ToCharsFixed(char* first, char* last, double value, int iPrecision) {
  return clib::ToCharsFixed(first, last, value, iPrecision);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
  return clib::FloatFromChars(first, last, value);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
  return clib::FloatFromChars(first, last, value);
}

#endif

}  // namespace engine
