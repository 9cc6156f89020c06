#pragma once
// Services: the device services the game uses — the settings store, web GET, the clock, opening an
// address, sharing a text, and which platform it runs on.
//
// The engine owns one Services. At construction it holds harmless twins (a store in memory, a web
// client that answers every request with a network error, the system clock, an address opener that
// only logs); the app installs the real ones before the first scene loads. Game code reaches them
// through the static accessors.

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class SettingsStore;
class WebClient;
class Clock;

enum class Platform { Desktop, Android, IPhone };

// Opens an address in the device's browser or store app, and hands a text to the share dialog.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual bool openUrl(std::string_view url) = 0;
  virtual bool shareText(std::string_view subject, std::string_view text) = 0;
};

class Services {
 public:
  Services();
  ~Services();
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  void setSettings(std::unique_ptr<SettingsStore> store);
  void setWeb(std::unique_ptr<WebClient> web);
  void setClock(std::unique_ptr<Clock> clock);
  void setUrlOpener(std::unique_ptr<UrlOpener> opener);
  void setPlatform(Platform platform) { platform_ = platform; }

  SettingsStore& settingsStore() { return *settings_; }
  WebClient& webClient() { return *web_; }
  Clock& wallClock() { return *clock_; }
  UrlOpener& urlOpener() { return *urlOpener_; }
  Platform platformId() const { return platform_; }

  // Static access through the current engine, for game code.
  static SettingsStore& settings();
  static WebClient& web();
  static Clock& clock();
  static bool openUrl(std::string_view url);
  static bool shareText(std::string_view subject, std::string_view text);
  static Platform platform();

 private:
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<WebClient> web_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<UrlOpener> urlOpener_;
  Platform platform_ = Platform::Desktop;
};

}  // namespace engine
