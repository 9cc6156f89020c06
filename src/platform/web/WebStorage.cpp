#include "platform/web/WebStorage.h"

#include <emscripten/emscripten.h>

namespace engine::WebStorage {
namespace {

// Defined by WebStorage.pre.js, which the link puts in front of the program.
EM_JS(void, bm_persist_data, (), {
  if (Module['bmPersistData']) Module['bmPersistData']();
});

}  // namespace

void persist() { bm_persist_data(); }

}  // namespace engine::WebStorage
