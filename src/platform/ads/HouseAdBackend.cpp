/*
 * Simulates ad loading with a timer and shows the result on panels it draws itself. load() only
 * starts a unit's delay; advance() ends it, decides whether there is content, assigns a game and
 * queues the notification. show() builds the objects on first use and either shows the banner or
 * hands the unit to the single full-screen panel, whose countdown advance() then runs. The panel's
 * state lives in panelUnit_, iPanelGame_ and fCountdown_, which showPanel() sets and closePanel()
 * clears; the banner has its own, so both can be on screen together.
 */
#include "platform/ads/HouseAdBackend.h"

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Assets.h"
#include "platform/render/Canvas.h"
#include "platform/render/UiButton.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiRect.h"
#include "platform/render/UiText.h"
#include "platform/services/Services.h"
#include "platform/services/SettingsStore.h"
#include "platform/services/StoreLinks.h"

namespace engine {
namespace {

constexpr int kCanvasOrder = 900;  // above every scene's canvases
// Has to match the size of listArt_ in the header.
constexpr int kArtCount = 3;

float readSeconds(const char* key, float fDefault, float fMax) {
  const SettingsStore& store = Services::settings();
  if (!store.hasKey(key)) return fDefault;
  // The setting may be held as a float or a whole number: a negative float result, such as the -1
  // fallback, sends the choice to the integer. If both give -1, the range check below rejects it.
  const float f = store.getFloat(key, -1.0f);
  const int i = store.getInt(key, -1);
  const float v = f >= 0.0f ? f : static_cast<float>(i);
  if (!(v >= 0.0f && v <= fMax)) {
    Log::error("Ads", std::string("setting ") + key + " is not a number of seconds from 0 to " +
                          std::to_string(static_cast<int>(fMax)) + "; using the default");
    return fDefault;
  }
  return v;
}

int readFillPercent() {
  const SettingsStore& store = Services::settings();
  const char* key = "ads.house.fill_percent";
  if (!store.hasKey(key)) return 100;
  const int i = store.getInt(key, -1);
  if (i < 0 || i > 100) {
    Log::error("Ads", "setting ads.house.fill_percent is not a whole number from 0 to 100; using 100");
    return 100;
  }
  return i;
}

UiRect* rect(GameObject* parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size) {
  GameObject* go = parent->scene()->createObject(std::move(name), parent);
  auto* r = go->addComponent<UiRect>();
  r->setAnchors(anchor, anchor);
  r->setAnchoredPosition(pos);
  r->setSizeDelta(size);
  return r;
}

UiImage* image(GameObject* parent, std::string name, std::string_view sprite, Vec2 anchor, Vec2 pos, Vec2 size) {
  return rect(parent, std::move(name), anchor, pos, size)->gameObject()->addComponent<UiImage>(Assets::sprite(sprite));
}

UiText* text(GameObject* parent, std::string name, float fontSize, Vec2 anchor, Vec2 pos, Vec2 size, Color color,
             TextAlignment alignment = TextAlignment::MiddleCenter) {
  auto* t = rect(parent, std::move(name), anchor, pos, size)->gameObject()->addComponent<UiText>("", fontSize);
  t->setColor(color);
  t->setStyle(FontStyle::Bold);
  t->setAlignment(alignment);
  return t;
}

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kTop{0.5f, 1.0f};
constexpr Color kInk{0.16f, 0.11f, 0.07f, 1.0f};
constexpr Color kCream{1.0f, 0.96f, 0.86f, 1.0f};

}  // namespace

// A unit that already has content can load again: it stays loaded during the delay, takes a new
// game if the load fills and keeps the old one if it doesn't.
void HouseAdBackend::load(AdUnit unit) {
  Unit& u = units_[index(unit)];
  if (u.loading) return;  // one load at a time; its one notification follows
  u.loading = true;
  u.fLoadLeft = readSeconds("ads.house.load_seconds", 0.5f, 60.0f);
}

bool HouseAdBackend::show(AdUnit unit) {
  Unit& u = units_[index(unit)];
  if (!u.loaded) return false;
  build();
  if (unit == AdUnit::Banner) {
    // Copied because the banner stays loaded: a later load may change u.iGame while the old name
    // is still on screen.
    iBannerGame_ = u.iGame;
    txBanner_->setText(StoreLinks::otherGameName(iBannerGame_));
    goBanner_->setActive(true);
    bBannerVisible_ = true;
    return true;
  }
  // Tested before loaded is cleared, so a refused unit keeps its content for a later show().
  if (panelUnit_ >= 0) return false;  // one full-screen advertisement at a time
  u.loaded = false;
  showPanel(unit);
  return true;
}

void HouseAdBackend::hide(AdUnit unit) {
  if (unit != AdUnit::Banner || !bBannerVisible_) return;
  bBannerVisible_ = false;
  if (goBanner_) goBanner_->setActive(false);
}

int HouseAdBackend::shownGame(AdUnit unit) const {
  if (unit == AdUnit::Banner) return bBannerVisible_ ? iBannerGame_ : 0;
  return panelUnit_ == index(unit) ? iPanelGame_ : 0;
}

void HouseAdBackend::advance(float unscaledSeconds) {
  for (int i = 0; i < kAdUnitCount; ++i) {
    Unit& u = units_[static_cast<std::size_t>(i)];
    if (!u.loading) continue;
    u.fLoadLeft -= unscaledSeconds;
    if (u.fLoadLeft > 0.0f) continue;
    u.loading = false;
    // The remainder is 0 to 99, so 0 percent never fills, 100 always does, and 30 fills for 0 to
    // 29. The share is read here, when the delay ends, not in load().
    const bool bFill = static_cast<int>(random_() % 100u) < readFillPercent();
    if (bFill) {
      u.loaded = true;
      // The units share one counter, and a failed load doesn't move it: 0 gives game 1, 6 gives
      // game 7, 7 gives game 1 again.
      u.iGame = iNextGame_ % kGameCount + 1;
      iNextGame_ += 1;
    }
    notify(static_cast<AdUnit>(i), bFill ? AdEvent::Loaded : AdEvent::Failed);
  }
  if (panelUnit_ < 0 || fCountdown_ <= 0.0f) return;
  fCountdown_ = std::max(0.0f, fCountdown_ - unscaledSeconds);
  // Queued before poll() delivers, so the reward goes out in this same frame, and ahead of the
  // Closed that a later press queues.
  if (fCountdown_ <= 0.0f && panelUnit_ == index(AdUnit::Rewarded) && !bRewardSent_) {
    bRewardSent_ = true;
    notify(AdUnit::Rewarded, AdEvent::Rewarded);
  }
  updatePanelTexts();
}

void HouseAdBackend::showPanel(AdUnit unit) {
  panelUnit_ = index(unit);
  iPanelGame_ = units_[index(unit)].iGame;
  bRewardSent_ = false;
  fCountdown_ = unit == AdUnit::Interstitial ? readSeconds("ads.house.interstitial_seconds", 5.0f, 120.0f)
                                             : readSeconds("ads.house.video_seconds", 5.0f, 120.0f);
  // No real second is negative, so -1 makes updatePanelTexts() write the texts even if the last
  // panel ended on the same second.
  iShownSecond_ = -1;
  // Seven games share three pictures: games 1, 4 and 7 use index 0, game 5 uses index 1.
  for (int i = 0; i < kArtCount; ++i) listArt_[static_cast<std::size_t>(i)]->setActive((iPanelGame_ - 1) % kArtCount == i);
  txTitle_->setText(StoreLinks::otherGameName(iPanelGame_));
  txKind_->setText(unit == AdUnit::Interstitial ? "From the makers of Brindlemoor" : "Watch to earn your reward");
  txBadge_->setText(unit == AdUnit::Interstitial ? "Advertisement" : "Rewarded video");
  goPanel_->setActive(true);
  // advance() skips a countdown that is already zero, so a zero-second setting has to pay here.
  if (fCountdown_ <= 0.0f && unit == AdUnit::Rewarded) {
    bRewardSent_ = true;
    notify(AdUnit::Rewarded, AdEvent::Rewarded);
  }
  updatePanelTexts();
}

void HouseAdBackend::updatePanelTexts() {
  // Rounded up, so 4.2 shows 5 and 0.1 still shows 1; "Close" therefore appears only at exactly
  // zero, the same point at which pressPanelButton() counts the ad as over.
  const int iSecond = static_cast<int>(std::ceil(fCountdown_));
  if (iSecond == iShownSecond_) return;
  iShownSecond_ = iSecond;
  const bool bOver = iSecond <= 0;
  if (panelUnit_ == index(AdUnit::Interstitial)) {
    txCountdown_->setText(bOver ? "" : "Ad ends in " + std::to_string(iSecond));
  } else {
    txCountdown_->setText(bOver ? "Reward earned" : "Reward in " + std::to_string(iSecond));
  }
  txButton_->setText(bOver ? "Close" : "Skip");
}

void HouseAdBackend::pressPanelButton() {
  if (panelUnit_ < 0) return;
  const bool bOver = fCountdown_ <= 0.0f;
  const auto unit = static_cast<AdUnit>(panelUnit_);
  // Only the network's video reports how it ended; for the others Closed is the same either way,
  // and an earned reward was queued earlier.
  if (unit == AdUnit::Video) {
    closePanel(bOver ? AdEvent::Finished : AdEvent::Skipped);
  } else {
    closePanel(AdEvent::Closed);
  }
}

void HouseAdBackend::pressGetIt() {
  const int iGame = panelUnit_ >= 0 ? iPanelGame_ : (bBannerVisible_ ? iBannerGame_ : 0);
  if (iGame > 0) Services::openUrl(StoreLinks::otherGame(iGame));
}

void HouseAdBackend::closePanel(AdEvent result) {
  // Read before the reset below. The result is only queued, so when the listener hears of it the
  // panel is already free for another show().
  const auto unit = static_cast<AdUnit>(panelUnit_);
  panelUnit_ = -1;
  iPanelGame_ = 0;
  fCountdown_ = 0.0f;
  goPanel_->setActive(false);
  notify(unit, result);
}

void HouseAdBackend::build() {
  if (goCanvas_) return;
  Scene& scene = Engine::current().scenes().persistentScene();
  goCanvas_ = scene.createObject("HouseAds");
  goCanvas_->addComponent<Canvas>()->setSortOrder(kCanvasOrder);

  // The banner: a strip at the top, over the scene's own top row. The game's name and a line
  // below it run between the crest and the play pill on the right.
  goBanner_ = image(goCanvas_, "HouseBanner", "ads/house_banner", kTop, {0, -70}, {1180, 140})->gameObject();
  // The button handlers capture this, so the back end must outlive every press on these objects.
  goBanner_->addComponent<UiButton>()->bind([this](int) { pressGetIt(); });
  txBanner_ = text(goBanner_, "Name", 44, kCentre, {0, 24}, {820, 56}, kCream, TextAlignment::MiddleLeft);
  UiText* txTag = text(goBanner_, "Tag", 30, kCentre, {0, -24}, {820, 40}, kCream, TextAlignment::MiddleLeft);
  txTag->setStyle(FontStyle::Regular);
  txTag->setText("Free on the store - tap to play");
  goBanner_->setActive(false);

  // The full-screen panel: a shade over everything, the card, the game's art and the buttons.
  goPanel_ = rect(goCanvas_, "HousePanel", kCentre, {0, 0}, {2048, 1280})->gameObject();
  goPanel_->getComponent<UiRect>()->stretchToParent();
  image(goPanel_, "Shade", "ads/house_shade", kCentre, {0, 0}, {2048, 1280})->gameObject()->getComponent<UiRect>()->stretchToParent();
  GameObject* goCard = image(goPanel_, "Card", "ads/house_card", kCentre, {0, 0}, {1500, 1000})->gameObject();
  for (int i = 0; i < kArtCount; ++i) {
    listArt_[static_cast<std::size_t>(i)] =
        image(goCard, "Art" + std::to_string(i + 1), "ads/house_art_" + std::to_string(i + 1), kCentre, {0, 70},
              {1340, 640})->gameObject();
  }
  txTitle_ = text(goCard, "Title", 72, kCentre, {-200, -330}, {900, 100}, kInk, TextAlignment::MiddleLeft);
  txKind_ = text(goCard, "Kind", 38, kCentre, {-200, -410}, {900, 60}, kInk, TextAlignment::MiddleLeft);
  // The two tabs on the card's top edge: what this is on the left, the countdown on the right.
  txBadge_ = text(goCard, "Badge", 34, kCentre, {-510, 442}, {340, 56}, kCream);
  txCountdown_ = text(goCard, "Countdown", 40, kCentre, {430, 442}, {480, 60}, kCream, TextAlignment::MiddleRight);
  UiButton* btnGet = image(goCard, "BtnGetIt", "ads/house_btn_get", kCentre, {500, -360}, {380, 120})
                         ->gameObject()->addComponent<UiButton>();
  btnGet->bind([this](int) { pressGetIt(); });
  text(btnGet->gameObject(), "Label", 48, kCentre, {0, 4}, {340, 90}, kCream)->setText("Get it");
  // A child of the panel rather than the card, so it is pinned to a corner of the stretched panel,
  // not of the card.
  UiButton* btnSkip = image(goPanel_, "BtnHouseAdSkip", "ads/house_btn", {1.0f, 0.0f}, {-210, 90}, {320, 110})
                          ->gameObject()->addComponent<UiButton>();
  btnSkip->bind([this](int) { pressPanelButton(); });
  txButton_ = text(btnSkip->gameObject(), "Label", 46, kCentre, {0, 4}, {280, 90}, kCream);
  goPanel_->setActive(false);
}

}  // namespace engine
