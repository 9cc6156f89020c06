#pragma once
// WebSettingsStore: the settings store of the page. The SQLite store does the work, on its file in
// the page's persistent folder (WebStorage); this wrapper writes the folder back to IndexedDB after
// every frame whose commit wrote something, so a closed or reloaded tab keeps what the last frame
// saved. A frame without writes costs nothing more.
//
// The app builds it around the store it opened and owns it for the run. Game thread only.

#include <memory>
#include <string>
#include <string_view>

#include "platform/services/SettingsStore.h"
#include "platform/services/SqliteSettingsStore.h"

namespace engine {

class WebSettingsStore final : public SettingsStore {
 public:
  explicit WebSettingsStore(std::unique_ptr<SqliteSettingsStore> store) : store_(std::move(store)) {}

  int getInt(std::string_view key, int defaultValue = 0) const override { return store_->getInt(key, defaultValue); }
  float getFloat(std::string_view key, float defaultValue = 0.0f) const override {
    return store_->getFloat(key, defaultValue);
  }
  std::string getString(std::string_view key, std::string_view defaultValue = {}) const override {
    return store_->getString(key, defaultValue);
  }
  bool hasKey(std::string_view key) const override { return store_->hasKey(key); }

  void setInt(std::string_view key, int value) override { store_->setInt(key, value); }
  void setFloat(std::string_view key, float value) override { store_->setFloat(key, value); }
  void setString(std::string_view key, std::string_view value) override { store_->setString(key, value); }
  void deleteKey(std::string_view key) override { store_->deleteKey(key); }
  void deleteAll() override { store_->deleteAll(); }

  bool endFrame() override;

 private:
  std::unique_ptr<SqliteSettingsStore> store_;
};

}  // namespace engine
