/*
 * Checks that a LogCapture records lines exactly as written, and that an inner capture keeps its
 * lines from the outer one.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace engine {
namespace {

TEST(LogTest, CaptureSeesExactLinesAndNestedCaptureHidesThemFromOuter) {
  LogCapture outer;
  Log::write("Pooler->GetGo : pool grew");
  {
    LogCapture inner;
    // The tag and the message arrive as one line, joined by a colon.
    Log::error("Settings", "could not open");
    EXPECT_TRUE(inner.has("Settings: could not open"));
  }
  Log::write("after");
  EXPECT_EQ(outer.lines(), (std::vector<std::string>{"Pooler->GetGo : pool grew", "after"}));
  EXPECT_TRUE(outer.contains("grew"));
  EXPECT_EQ(outer.count("after"), 1);
}

}  // namespace
}  // namespace engine
