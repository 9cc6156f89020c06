#include "scenes/ServiceMngrs.h"

#include "ads/AdmobInterMngr.h"
#include "ads/AdmobMngr.h"
#include "ads/AdmobRewardedMngr.h"
#include "ads/ReelAdsMngr.h"
#include "analytics/ZarnoAnalytics.h"
#include "level/MenuAnim.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/UiButton.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiRect.h"
#include "platform/render/UiText.h"
#include "progression/ShareNotice.h"
#include "scenes/SceneKit.h"

namespace scenes {
namespace k = kit;
namespace {

constexpr engine::Color kInk{0.2f, 0.13f, 0.07f, 1};
constexpr engine::Color kCream{1.0f, 0.95f, 0.82f, 1};
constexpr int kPanelsOrder = 850;  // above the scenes, below the house advertisements
constexpr int kNoticeOrder = 950;

// One result panel: a full-screen layer that slides, with a card, a heading and a close button.
engine::GameObject* resultPanel(engine::GameObject* canvas, const char* name, const char* card, MenuAnim** anim) {
  engine::GameObject* layer = k::fill(canvas, name)->gameObject();
  *anim = layer->addComponent<MenuAnim>();
  k::fill(layer, "Dim")->gameObject()->addComponent<engine::UiImage>(engine::Assets::sprite("ui/menu_dim"));
  return k::image(layer, "Card", card, k::kCentre, {0, 0}, {1100, 640})->gameObject();
}

void buildReelAds(engine::Scene& scene) {
  engine::GameObject* go = k::canvas(scene, "ReelAdsMngr", kPanelsOrder);
  // The panels first, the manager last: it hides them when it awakes.
  MenuAnim* animFinished = nullptr;
  engine::GameObject* finished = resultPanel(go, "MenuFinished", "ads/reward_card", &animFinished);
  k::text(finished, "Header", "Video Reward", 72, k::kTop, {0, -110}, {900, 100}, kInk);
  k::image(finished, "IconExp", "ui/icon_exp", k::kCentre, {-130, 10}, {120, 120});
  engine::UiText* txReward = k::text(finished, "txReward", "", 96, k::kCentre, {60, 10}, {360, 130}, kInk,
                                     engine::FontStyle::Bold, engine::TextAlignment::MiddleLeft);
  MenuAnim* animFailed = nullptr;
  engine::GameObject* failed = resultPanel(go, "MenuFailed", "ads/reward_card_failed", &animFailed);
  engine::UiText* txHeader = k::text(failed, "txFailedHeader", "", 64, k::kTop, {0, -110}, {960, 100}, kInk);
  engine::UiText* txInfo = k::text(failed, "txFailedInfo", "", 42, k::kCentre, {0, 20}, {900, 200}, kInk,
                                   engine::FontStyle::Regular);
  txInfo->setWrap(true);

  auto* mngr = go->addComponent<ReelAdsMngr>();
  mngr->menuAnimFinished = animFinished;
  mngr->menuAnimFailed = animFailed;
  mngr->txReward = txReward;
  mngr->txFailedHeader = txHeader;
  mngr->txFailedInfo = txInfo;
  engine::UiButton* btnFinished = k::button(finished, "BtnFinishedClose", "ui/btn_rect_normal", k::kBottom, {0, 110},
                                            {340, 100}, [mngr](int) { mngr->BtnFinishedCloseClick(); });
  k::text(btnFinished->gameObject(), "Label", "Ok", 44, k::kCentre, {0, 6}, {300, 70});
  engine::UiButton* btnFailed = k::button(failed, "BtnFailedClose", "ui/btn_rect_normal", k::kBottom, {0, 110},
                                          {340, 100}, [mngr](int) { mngr->BtnFailedCloseClick(); });
  k::text(btnFailed->gameObject(), "Label", "Ok", 44, k::kCentre, {0, 6}, {300, 70});
}

void buildShareNotice(engine::Scene& scene) {
  engine::GameObject* go = k::canvas(scene, "ShareNotice", kNoticeOrder);
  engine::UiImage* back = k::image(go, "Back", "ui/counter_bg_wide", k::kBottom, {0, 260}, {520, 120});
  back->setRaycastTarget(false);
  engine::UiText* tx = k::text(back->gameObject(), "txNotice", "", 52, k::kCentre, {0, 4}, {480, 90}, kCream);
  auto* notice = go->addComponent<ShareNotice>();
  notice->txNotice = tx;
  notice->imgBack = back;
}

}  // namespace

void ServiceMngrs::Create(engine::Scene& scene) {
  scene.createObject("ZarnoAnalytics")->addComponent<ZarnoAnalytics>();
  scene.createObject("AdmobMngr")->addComponent<AdmobMngr>();
  scene.createObject("AdmobInterMngr")->addComponent<AdmobInterMngr>();
  scene.createObject("AdmobRewardedMngr")->addComponent<AdmobRewardedMngr>();
  buildReelAds(scene);
  buildShareNotice(scene);
}

}  // namespace scenes
