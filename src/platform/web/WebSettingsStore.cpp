/*
 * Asks about pending writes before the store commits, then persists the folder only after a
 * successful writing commit.
 */
#include "platform/web/WebSettingsStore.h"

#include "platform/web/WebStorage.h"

namespace engine {

bool WebSettingsStore::endFrame() {
  const bool bWrites = store_->hasPendingWrites();
  const bool bCommitted = store_->endFrame();
  if (bWrites && bCommitted) WebStorage::persist();
  return bCommitted;
}

}  // namespace engine
