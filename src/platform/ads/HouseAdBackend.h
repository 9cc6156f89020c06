#pragma once
// HouseAdBackend: the desktop's advertising, our own panels advertising the publisher's other games.
//
// Every unit "loads" after a short delay and then holds one of the seven other games of the store
// settings (their addresses "links.other_game_1" … "_7", their names "links.other_game_N_name"),
// taken in turn. What it shows is drawn by the engine on a canvas above every scene, in the
// persistent scene, built the first time something is shown:
//
//   banner        a strip at the top of the screen with the game's name; a tap opens its page
//   interstitial  a full-screen panel with the game's art, a countdown and a "Skip" button that
//                 turns into "Close" when the countdown ends; either one closes it (Closed)
//   rewarded      the same panel counting down to the reward; "Skip" leaves without it (Closed),
//                 the countdown's end pays (Rewarded) and "Close" closes it (Closed)
//   video         the same for the video network: "Skip" reports Skipped, "Close" after the end
//                 reports Finished
//
// The panel's "Get it" button opens the game's store page through Services::openUrl. Settings (read
// at each load): "ads.house.fill_percent" (0..100, the share of loads that get content, 100),
// "ads.house.load_seconds" (0.5), "ads.house.video_seconds" (countdown of the rewarded kinds, 5),
// "ads.house.interstitial_seconds" (5). Out-of-range values are logged and replaced by the default.
// Its own random numbers decide the fill, so the game's random sequence stays untouched.
//
// Owned by Services; the objects it builds belong to the persistent scene and go with it. Game
// thread only.

#include <array>
#include <cstdint>
#include <random>

#include "platform/ads/AdBackend.h"

namespace engine {

class GameObject;
class UiText;

class HouseAdBackend final : public AdBackend {
 public:
  static constexpr int kGameCount = 7;

  void load(AdUnit unit) override;
  bool isLoaded(AdUnit unit) const override { return units_[index(unit)].loaded; }
  bool show(AdUnit unit) override;
  void hide(AdUnit unit) override;

  // The game a full-screen panel or the banner advertises now (1..7), 0 when none is on screen.
  int shownGame(AdUnit unit) const;
  // The button of the full-screen panel, as a player presses it: "Skip" before the countdown's end,
  // "Close" after it. For tests and scripts; a player's click does the same.
  void pressPanelButton();
  // "Get it": opens the shown game's store page.
  void pressGetIt();
  bool isPanelShowing() const { return panelUnit_ >= 0; }
  float countdownLeft() const { return fCountdown_; }

 protected:
  void advance(float unscaledSeconds) override;

 private:
  struct Unit {
    bool loaded = false;
    bool loading = false;
    float fLoadLeft = 0.0f;
    int iGame = 0;
  };
  void build();
  void showPanel(AdUnit unit);
  void closePanel(AdEvent result);
  void updatePanelTexts();

  std::array<Unit, kAdUnitCount> units_{};
  int iNextGame_ = 0;
  std::minstd_rand random_{20261225u};

  GameObject* goCanvas_ = nullptr;
  GameObject* goBanner_ = nullptr;
  UiText* txBanner_ = nullptr;
  GameObject* goPanel_ = nullptr;
  std::array<GameObject*, 3> listArt_{};
  UiText* txTitle_ = nullptr;
  UiText* txKind_ = nullptr;
  UiText* txBadge_ = nullptr;
  UiText* txCountdown_ = nullptr;
  UiText* txButton_ = nullptr;

  int panelUnit_ = -1;  // the unit on the full-screen panel, -1 none
  int iPanelGame_ = 0;
  float fCountdown_ = 0.0f;
  int iShownSecond_ = -1;
  bool bRewardSent_ = false;
  bool bBannerVisible_ = false;
  int iBannerGame_ = 0;
};

}  // namespace engine
