// The browser build reads and writes floats through the C library (engine::clib); here it is held
// to the standard library's results, which the desktop build uses.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/CharConv.h"
#include "platform/core/Random.h"

namespace {

// Checks engine::clib's number conversions against std::to_chars and std::from_chars, over tables
// of edge cases and random floats. Shortest text must read back to the same float with no more
// digits than the library's, fixed text must match it character for character, and parsing must
// agree on error, end position and value. Shortest wraps ToChars for the first of these and fails
// the calling test if the conversion reports an error.
std::string Shortest(float f) {
  char buf[64];
  const auto r = engine::clib::ToChars(buf, buf + sizeof buf, f);
  EXPECT_EQ(r.ec, std::errc());
  return {buf, r.ptr};
}

TEST(CharConvTest, ShortestTextReadsBackAndHasNoMoreDigitsThanTheLibrarys) {
  const float table[] = {0.0f, -0.0f, 1.0f, 1.05f, 0.1f, 1e-3f, 3.4028235e38f, 1.17549435e-38f, 1e-45f,
                         123456789.0f, 0.3333333f, -2.5f, 16777217.0f};
  // A fixed seed, so a failing value comes up again on the next run.
  engine::RandomGenerator rng(7);
  std::vector<float> values(std::begin(table), std::end(table));
  for (int i = 0; i < 2000; ++i) {
    // Random bits rather than random values reach tiny and huge exponents alike. They also produce
    // infinities and NaNs, which are left out below; a NaN would never equal itself after the
    // round trip.
    std::uint32_t bits = rng.nextU32();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    if (std::isfinite(f)) values.push_back(f);
  }
  for (float f : values) {
    const std::string mine = Shortest(f);
    char buf[64];
    const std::string theirs(buf, std::to_chars(buf, buf + sizeof buf, f).ptr);
    EXPECT_EQ(std::strtof(mine.c_str(), nullptr), f) << mine;
    // No more significant digits (the library prints whole numbers out in full, 7589739008).
    auto digits = [](const std::string& s) {
      std::string d;
      // Stops at the exponent, whose digits say nothing about precision; without one,
      // find_first_of gives npos and the whole text is taken.
      for (char c : s.substr(0, s.find_first_of("eE"))) {
        if (c >= '0' && c <= '9') d += c;
      }
      // Outer zeros only carry scale: 0.00150 leaves 15. For zero itself nothing is found, so npos
      // erases everything, and the next line's npos + 1 is 0, harmless on an empty string.
      d.erase(0, d.find_first_not_of('0'));
      d.erase(d.find_last_not_of('0') + 1);
      return d;
    };
    EXPECT_LE(digits(mine).size(), digits(theirs).size()) << mine << " vs " << theirs;
  }
  EXPECT_EQ(Shortest(1.05f), "1.05");
  // Two bytes cannot hold the four characters of 1.05.
  char tiny[2];
  EXPECT_EQ(engine::clib::ToChars(tiny, tiny + sizeof tiny, 1.05f).ec, std::errc::value_too_large);
}

TEST(CharConvTest, FixedExpansionIsExact) {
  // 0.1 has no exact double, so its 40 decimals go on with non-zero digits well past the usual 17;
  // padding with zeros would fail.
  for (double d : {0.25, 0.1, 1e-3, 123.456, 0.0, 7.0}) {
    char mine[128];
    char theirs[128];
    const auto a = engine::clib::ToCharsFixed(mine, mine + sizeof mine, d, 40);
    const auto b = std::to_chars(theirs, theirs + sizeof theirs, d, std::chars_format::fixed, 40);
    EXPECT_EQ(std::string_view(mine, a.ptr), std::string_view(theirs, b.ptr));
  }
}

TEST(CharConvTest, ParsingFollowsFromCharsRules) {
  // text, accepted, characters read, value
  struct Case {
    std::string_view text;
    std::errc ec;
    std::size_t iRead;
    float fValue;
  };
  const Case cases[] = {
      {"1.5", std::errc(), 3, 1.5f},
      {"-0.25x", std::errc(), 5, -0.25f},
      {"3e2", std::errc(), 3, 300.0f},
      {"3e", std::errc(), 1, 3.0f},      // an exponent without digits is not read
      {"3e+", std::errc(), 1, 3.0f},
      {".5", std::errc(), 2, 0.5f},
      {"5.", std::errc(), 2, 5.0f},
      {"0x10", std::errc(), 1, 0.0f},    // no hex
      {"inf", std::errc(), 3, std::numeric_limits<float>::infinity()},
      {"-Infinity", std::errc(), 9, -std::numeric_limits<float>::infinity()},
      {"+1", std::errc::invalid_argument, 0, 9.0f},  // no leading '+'
      {" 1", std::errc::invalid_argument, 0, 9.0f},  // no leading blank
      {".", std::errc::invalid_argument, 0, 9.0f},
      {"", std::errc::invalid_argument, 0, 9.0f},
      {"1e99", std::errc::result_out_of_range, 4, 9.0f},  // out of range: target untouched
  };
  for (const Case& c : cases) {
    float mine = 9.0f;
    // Both targets start at 9, the value the refused rows expect, so a parser that writes on
    // failure is caught.
    float theirs = 9.0f;
    const auto a = engine::clib::FloatFromChars(c.text.data(), c.text.data() + c.text.size(), mine);
    const auto b = std::from_chars(c.text.data(), c.text.data() + c.text.size(), theirs);
    EXPECT_EQ(a.ec, c.ec) << c.text;
    EXPECT_EQ(a.ec, b.ec) << c.text;
    // A refused text reads nothing, but an out-of-range one is still read to its end: 4 characters
    // for 1e99.
    EXPECT_EQ(static_cast<std::size_t>(a.ptr - c.text.data()), c.iRead) << c.text;
    EXPECT_EQ(a.ptr, b.ptr) << c.text;
    EXPECT_EQ(mine, c.fValue) << c.text;
    EXPECT_EQ(mine, theirs) << c.text;
  }
  // Not NUL-terminated: only the given range is read.
  const char text[] = {'2', '.', '5', '7'};
  double d = 0.0;
  // The range ends before the 7, so reading on would give 2.57.
  EXPECT_EQ(engine::clib::FloatFromChars(text, text + 3, d).ptr, text + 3);
  EXPECT_EQ(d, 2.5);
}

}  // namespace
