#pragma once
// BM_ASSERT(condition && "message"): the engine layer's check for misuse of the engine layer (an
// unknown id, a second Engine, a component added to a destroyed object). A failed check prints the
// condition with its message, file and line to stderr and aborts: misuse is a programming error,
// never a runtime failure (those return a value and log once).
//
// Unlike assert() it does not follow NDEBUG: it stays on in every preset, the release build the
// test suite runs included, so the tests see misuse where the game would. Configure with
// -DBM_ENGINE_ASSERTS=OFF to compile the checks out of a shipping build.

namespace engine {

[[noreturn]] void assertFailed(const char* condition, const char* file, int line);

}  // namespace engine

#if BM_ENGINE_ASSERTS
#define BM_ASSERT(condition) \
  ((condition) ? static_cast<void>(0) : ::engine::assertFailed(#condition, __FILE__, __LINE__))
#else
#define BM_ASSERT(condition) static_cast<void>(0)
#endif
