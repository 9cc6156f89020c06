/*
 * Routes the game's static calls to the service objects held by the current engine. Each static
 * call goes through current() to that engine's Services and on to the implementation installed at
 * that moment, so an engine must exist first. The constructor fills every pointer, and the
 * accessors dereference without a check, so web, clock, opener and ads must not be set to null.
 */
#include "platform/services/Services.h"

#include <cctype>

#include "platform/ads/AdBackend.h"
#include "platform/ads/NullAdBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Clock.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/SettingsStore.h"
#include "platform/services/WebClient.h"

namespace engine {
namespace {

// Until the app installs a real client, the device is offline.
class OfflineWebClient final : public WebClient {
 public:
  // The request is finished before it is returned, which leaves poll() nothing to do.
  std::shared_ptr<WebRequest> get(std::string_view /*url*/) override {
    auto request = std::make_shared<WebRequest>();
    WebResult r;
    r.isNetworkError = true;
    r.error = "offline";
    request->finish(std::move(r));
    return request;
  }
  void poll() override {}
};

// Reports failure from both calls, so the caller can tell that nothing was opened or shared.
class LoggingUrlOpener final : public UrlOpener {
 public:
  bool openUrl(std::string_view url) override {
    Log::error("Services", "would open " + std::string(url));
    return false;
  }
  ShareOutcome shareText(std::string_view subject, std::string_view text) override {
    Log::error("Services", "would share \"" + std::string(subject) + "\": " + std::string(text));
    return ShareOutcome::Failed;
  }
};

Services& current() { return Engine::current().services(); }

}  // namespace

Services::Services()
    : settings_(std::make_unique<MemorySettingsStore>()),
      web_(std::make_unique<OfflineWebClient>()),
      clock_(std::make_unique<SystemClock>()),
      urlOpener_(std::make_unique<LoggingUrlOpener>()),
      ads_(std::make_unique<NullAdBackend>()) {}

// Commits pending writes while the store still exists; SqliteSettingsStore's own destructor closes
// the database without committing.
Services::~Services() {
  if (settings_) settings_->flush();
}

void Services::setSettings(std::unique_ptr<SettingsStore> store) {
  // The old store is flushed before the assignment destroys it. Its values are not carried over to
  // the new one, and references taken from settings() earlier become invalid.
  if (settings_) settings_->flush();
  settings_ = std::move(store);
}
void Services::setWeb(std::unique_ptr<WebClient> web) { web_ = std::move(web); }
void Services::setClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }
void Services::setUrlOpener(std::unique_ptr<UrlOpener> opener) { urlOpener_ = std::move(opener); }
void Services::setAds(std::unique_ptr<AdBackend> ads) { ads_ = std::move(ads); }

bool isWebAddress(std::string_view url) {
  auto startsWith = [url](std::string_view scheme) {
    if (url.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
      // Only the address is lowered, so the schemes passed in must be lower case. The cast matters
      // because std::tolower is undefined for negative char values.
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    }
    return true;
  };
  return startsWith("http://") || startsWith("https://");
}

SettingsStore& Services::settings() { return current().settingsStore(); }
WebClient& Services::web() { return current().webClient(); }
Clock& Services::clock() { return current().wallClock(); }
bool Services::openUrl(std::string_view url) {
  if (!isWebAddress(url)) {
    // At most 60 characters of the refused address go into the log.
    Log::error("Services", "not opened: only http and https addresses are, not \"" +
                               std::string(url.substr(0, 60)) + "\"");
    return false;
  }
  return current().urlOpener().openUrl(url);
}
ShareOutcome Services::shareText(std::string_view subject, std::string_view text) {
  return current().urlOpener().shareText(subject, text);
}
AdBackend& Services::ads() { return current().adBackend(); }
Platform Services::platform() { return current().platformId(); }

}  // namespace engine
