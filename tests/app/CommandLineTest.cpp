/*
 * Feeds a table of argument lists to parseCommandLine and checks that each one parses or fails
 * with the expected piece of text. A last full command line is then checked for the values it
 * leaves in the options. Errors come back in the returned result, so no program has to be started
 * here.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace app {
namespace {

TEST(CommandLineTest, GoodArgumentsAreTakenBadOnesNamed) {
  struct Case {
    std::vector<std::string> args;
    std::string errorPart;  // empty: must parse
  };
  // Limits are tried on both sides: 10000000 seconds and 600000000 frames parse, 10000000.5 and
  // 600000001 do not. The seed 4294967296 is 2^32, one more than 32 unsigned bits hold. "nan"
  // needs its own case because it compares false with both bounds.
  const Case cases[] = {
      {{}, ""},
      {{"--headless", "--scene", "Demo", "--seconds", "60", "--seed", "1"}, ""},
      {{"--seconds=2.5", "--frames=10", "--data-dir", "/tmp/x"}, ""},
      {{"--bogus"}, "unknown argument \"--bogus\""},
      {{"-h"}, "unknown argument \"-h\""},
      {{"--scene"}, "--scene needs a value"},
      {{"--seconds", "abc"}, "--seconds needs a number of seconds above 0 and at most 10000000, not \"abc\""},
      {{"--seconds", "-1"}, "--seconds needs a number"},
      {{"--seconds", "nan"}, "--seconds needs a number"},
      {{"--seconds", "1e300"}, "--seconds needs a number"},
      {{"--seconds", "1e17"}, "--seconds needs a number"},
      {{"--seconds", "10000000.5"}, "--seconds needs a number"},
      {{"--seconds", "10000000", "--frames", "600000000"}, ""},
      {{"--frames", "10x"}, "--frames needs a whole number from 1 to 600000000"},
      {{"--frames", "600000001"}, "--frames needs a whole number from 1 to 600000000"},
      {{"--frames", "0"}, "--frames needs a whole number from 1 to 600000000"},
      {{"--bogus\n\x1b[2J"}, "unknown argument \"--bogus\\n\\x1b[2J\""},
      {{"--" + std::string(100000, 'x')}, "...\" (100002 bytes)"},
      {{"--seed", "-3"}, "--seed needs a whole number"},
      {{"--seed", "4294967296"}, "--seed needs a whole number"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--size", "1280x800", "--fps", "30", "--screenshot", "/tmp/a.png"}, ""},
      {{"--size", "12x800"}, "--size needs WIDTHxHEIGHT"},
      {{"--size", "1280"}, "--size needs WIDTHxHEIGHT"},
      {{"--fps", "0"}, "--fps needs a whole number from 1 to 1000"},
      {{"--print", "level", "7", "--dev-switch", "bYoda", "--press", "BtnMenu"}, ""},
      {{"--print", "level"}, "--print level needs a level index from 0 to 99"},
      {{"--print", "level", "100"}, "--print level needs a level index from 0 to 99"},
  };
  for (const Case& c : cases) {
    const ParseResult r = parseCommandLine(c.args);
    // The empty text needs its own branch: find("") succeeds in every string, so the search below
    // would accept an error where none is allowed.
    if (c.errorPart.empty()) {
      EXPECT_TRUE(r.ok()) << r.error;
    } else {
      // The printed error is cut to 300 bytes, so a parser that quoted the 100002-byte argument
      // whole would not flood the test log.
      EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << "got: " << r.error.substr(0, 300);
      EXPECT_LT(r.error.size(), 200u) << "outside input is quoted short";
    }
  }
  const ParseResult full = parseCommandLine({"--headless", "--scene", "Demo", "--seconds", "60", "--seed", "7"});
  EXPECT_TRUE(full.options.headless);
  EXPECT_EQ(full.options.scene, "Demo");
  EXPECT_EQ(full.options.seconds, 60.0);
  EXPECT_EQ(full.options.seed, 7u);
}

}  // namespace
}  // namespace app
