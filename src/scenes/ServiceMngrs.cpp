/*
 * Builds the service objects that a scene carries besides its own content, and wires the two that
 * have something to show. The analytics and advertisement managers are bare objects with one
 * component each. The rewarded-video manager and the share notice each sit on the root of their
 * own canvas, with their panels and labels as children, and receive pointers to those children
 * after being added. Close buttons lead back into the manager through handlers that hold its
 * pointer.
 */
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
// Higher than the result panels (950 against 850), so the notice stays visible over an open one.
constexpr int kNoticeOrder = 950;

// One result panel: a full-screen layer that slides, with a card, a heading and a close button.
engine::GameObject* resultPanel(engine::GameObject* canvas, const char* name, const char* card, MenuAnim** anim) {
  // The animation goes on the full-screen layer, the parent of both the dim and the card, so the
  // two move together. The caller receives it through `anim`, which must point to a valid
  // variable.
  engine::GameObject* layer = k::fill(canvas, name)->gameObject();
  *anim = layer->addComponent<MenuAnim>();
  k::fill(layer, "Dim")->gameObject()->addComponent<engine::UiImage>(engine::Assets::sprite("ui/menu_dim"));
  // The card is returned, not the layer, so whatever the caller adds is anchored to its 1100 × 640
  // rectangle: kTop with y -110 puts a heading's centre 110 pixels below the card's top edge.
  return k::image(layer, "Card", card, k::kCentre, {0, 0}, {1100, 640})->gameObject();
}

void buildReelAds(engine::Scene& scene) {
  engine::GameObject* go = k::canvas(scene, "ReelAdsMngr", kPanelsOrder);
  // The panels first, the manager last: it hides them when it awakes.
  MenuAnim* animFinished = nullptr;
  engine::GameObject* finished = resultPanel(go, "MenuFinished", "ads/reward_card", &animFinished);
  k::text(finished, "Header", "Video Reward", 72, k::kTop, {0, -110}, {900, 100}, kInk);
  // The icon, then the amount after it (its width varies with the number of digits).
  k::image(finished, "IconExp", "ui/icon_exp", k::kCentre, {-150, 10}, {120, 120});
  // Positions are centres, so 110 less half of 360 starts the left-aligned amount at -70, which is
  // 20 pixels after the icon's right edge at -90.
  engine::UiText* txReward = k::text(finished, "txReward", "", 96, k::kCentre, {110, 10}, {360, 130}, kInk,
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
  // The buttons come after the manager because their handlers copy its pointer. It sits on the
  // canvas above both panels, so buttons and manager belong to one object tree.
  engine::UiButton* btnFinished = k::button(finished, "BtnFinishedClose", "ui/btn_rect_normal", k::kBottom, {0, 110},
                                            {340, 100}, [mngr](int) { mngr->BtnFinishedCloseClick(); });
  k::text(btnFinished->gameObject(), "Label", "Ok", 44, k::kCentre, {0, 6}, {300, 70});
  engine::UiButton* btnFailed = k::button(failed, "BtnFailedClose", "ui/btn_rect_normal", k::kBottom, {0, 110},
                                          {340, 100}, [mngr](int) { mngr->BtnFailedCloseClick(); });
  k::text(btnFailed->gameObject(), "Label", "Ok", 44, k::kCentre, {0, 6}, {300, 70});
}

void buildShareNotice(engine::Scene& scene) {
  engine::GameObject* go = k::canvas(scene, "ShareNotice", kNoticeOrder);
  // Low on the screen, below the scoring screen's buttons.
  engine::UiImage* back = k::image(go, "Back", "ads/notice_bg", k::kBottom, {0, 70}, {560, 110});
  back->setRaycastTarget(false);
  engine::UiText* tx = k::text(back->gameObject(), "txNotice", "", 50, k::kCentre, {0, 4}, {500, 90}, kCream);
  auto* notice = go->addComponent<ShareNotice>();
  notice->txNotice = tx;
  notice->imgBack = back;
}

}  // namespace

// Makes no check for managers that already exist: each call builds the full set, and dropping
// duplicates is left to the managers themselves.
void ServiceMngrs::Create(engine::Scene& scene) {
  scene.createObject("ZarnoAnalytics")->addComponent<ZarnoAnalytics>();
  scene.createObject("AdmobMngr")->addComponent<AdmobMngr>();
  scene.createObject("AdmobInterMngr")->addComponent<AdmobInterMngr>();
  scene.createObject("AdmobRewardedMngr")->addComponent<AdmobRewardedMngr>();
  buildReelAds(scene);
  buildShareNotice(scene);
}

}  // namespace scenes
