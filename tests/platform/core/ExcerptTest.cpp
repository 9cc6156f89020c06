// Quoting outside input in messages: escaped, and cut short with its size.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Excerpt.h"

namespace {

TEST(ExcerptTest, EscapesAndCutsShort) {
  struct Case {
    std::string sIn;
    std::size_t iMax;
    std::string sOut;
  };
  const Case cases[] = {
      {"Level_001", 48, "\"Level_001\""},
      {"a\nb\t\"c\"\\", 48, "\"a\\nb\\t\\\"c\\\"\\\\\""},
      {std::string("\x01\x7f\xc3\xa9", 4), 48, "\"\\x01\\x7f\\xc3\\xa9\""},
      {"abcdef", 3, "\"abc...\" (6 bytes)"},
      {"abc", 3, "\"abc\""},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::Excerpt(c.sIn, c.iMax), c.sOut) << c.sIn;
}

}  // namespace
