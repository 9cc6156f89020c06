/*
 * Prints a failed check and flushes it before abort(), which need not flush streams itself.
 */
#include "platform/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void assertFailed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: engine misuse: %s\n", file, line, condition);
  std::fflush(stderr);
  std::abort();
}

}  // namespace engine
