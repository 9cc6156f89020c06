// ButtonScript, the --press driver: a button on a panel that is still sliding in is pressed only
// once it stays put, so that the pointer's down and up both land on it even at a few frames a
// second (a slow window), where a panel moves further in a frame than a button is wide.

#include <gtest/gtest.h>

#include "app/ButtonScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/UiButton.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiRect.h"
#include "scenes/SceneKit.h"
#include "support/EngineFixture.h"

namespace {

TEST(ButtonScriptTest, AButtonOnASlidingPanelIsPressedOnceItStops) {
  testing_support::EngineFixture::useGameAssets();
  testing_support::EngineFixture f;
  int iClicks = 0;
  engine::UiRect* panel = nullptr;
  f.load([&](engine::Scene& s) {
    engine::GameObject* canvas = scenes::kit::canvas(s, "Canvas");
    engine::GameObject* go = scenes::kit::image(canvas, "Panel", "ui/btn_round_play", scenes::kit::kCentre, {}, {400, 400})
                                 ->gameObject();
    panel = go->getComponent<engine::UiRect>();
    scenes::kit::button(go, "BtnGo", "ui/btn_round_play", scenes::kit::kCentre, {}, {120, 120}, [&](int) { ++iClicks; });
    s.createObject("Script")->addComponent<app::ButtonScript>(std::vector<std::string>{"BtnGo"});
  });
  // Longer than the settle time, and more than a button's width each frame.
  for (int i = 0; i < 60; ++i) {
    panel->setAnchoredPosition({i % 2 == 0 ? -150.0f : 150.0f, 0.0f});
    f.step(1);
  }
  panel->setAnchoredPosition({});
  EXPECT_EQ(iClicks, 0) << "not pressed while it moves";
  f.step(64);
  EXPECT_EQ(iClicks, 1) << "pressed once it stays put";
}

}  // namespace
