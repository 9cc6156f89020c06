#pragma once
// CharConv: numbers to and from text without locale, in the forms of std::to_chars/from_chars.
//
// Integers go straight to the standard library. Floating point goes there too where the library
// has it (desktop); the browser build's standard library has only the integer overloads, so there
// the same results come from the C library: the shortest text that reads back as the same float,
// the exact fixed expansion of a double, and parsing with from_chars' rules (no leading blank or
// '+', no hex, a value out of range leaves the target untouched). Free functions, any thread.

#include <charconv>
#include <type_traits>

namespace engine {

// Shortest text that reads back as exactly `value`.
std::to_chars_result ToChars(char* first, char* last, float value);
// `value` in fixed notation with `iPrecision` digits after the point.
std::to_chars_result ToCharsFixed(char* first, char* last, double value, int iPrecision);

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
  if constexpr (std::is_floating_point_v<T>) {
    return FloatFromChars(first, last, value);
  } else {
    return std::from_chars(first, last, value);
  }
}

// The C library's versions, which the functions above use where the standard library lacks its
// own; always built, so that the tests hold them to the standard library's results.
namespace clib {
std::to_chars_result ToChars(char* first, char* last, float value);
std::to_chars_result ToCharsFixed(char* first, char* last, double value, int iPrecision);
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);
}  // namespace clib

}  // namespace engine
