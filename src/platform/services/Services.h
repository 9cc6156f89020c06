#pragma once
// Services: the device services the game uses — the settings store, web GET, the clock, opening an
// address, sharing a text, the advertising back end, and which platform it runs on.
//
// The engine owns one Services. At construction it holds harmless twins (a store in memory, a web
// client that answers every request with a network error, the system clock, an address opener that
// only logs, no advertising); the app installs the real ones before the first scene loads. Game code
// reaches them through the static accessors.
//
// Only http and https addresses are ever opened: `Services::openUrl` refuses (and logs) any other
// scheme before an opener sees it, since the addresses come from settings anyone can change.

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class SettingsStore;
class WebClient;
class Clock;
class AdBackend;

enum class Platform { Desktop, Android, IPhone };

// What became of a text handed to the platform's sharing.
enum class ShareOutcome {
  Failed,  // nothing happened (logged)
  Shown,   // the system's share dialog is open
  Copied,  // no share dialog here: the text is on the clipboard, the game says so
};

// Opens an address in the device's browser or store app, and hands a text to the share dialog
// (with the chooser title "Share"). The desktop opener (platform/sdl) opens the system's browser and
// puts shared texts on the clipboard; an Android one starts the share intent.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual bool openUrl(std::string_view url) = 0;
  virtual ShareOutcome shareText(std::string_view subject, std::string_view text) = 0;
};

// True for an address that may be opened: "http://" or "https://" (any case) and more after it.
bool isWebAddress(std::string_view url);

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
  void setAds(std::unique_ptr<AdBackend> ads);
  void setPlatform(Platform platform) { platform_ = platform; }

  SettingsStore& settingsStore() { return *settings_; }
  WebClient& webClient() { return *web_; }
  Clock& wallClock() { return *clock_; }
  UrlOpener& urlOpener() { return *urlOpener_; }
  AdBackend& adBackend() { return *ads_; }
  Platform platformId() const { return platform_; }

  // Static access through the current engine, for game code.
  static SettingsStore& settings();
  static WebClient& web();
  static Clock& clock();
  static bool openUrl(std::string_view url);
  static ShareOutcome shareText(std::string_view subject, std::string_view text);
  static AdBackend& ads();
  static Platform platform();

 private:
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<WebClient> web_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<UrlOpener> urlOpener_;
  std::unique_ptr<AdBackend> ads_;
  Platform platform_ = Platform::Desktop;
};

}  // namespace engine
