// The screen mapping: the camera's aspect fixed to the native 1.6 once the scene has started, the
// world-to-canvas conversion on screens of other shapes, and the per-scene singletons.

#include <gtest/gtest.h>

#include "level/CamUI.h"
#include "level/ScrMngr.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vec3;
using testing_support::EngineFixture;

// Carries the engine's main-camera tag, unlike the UI camera in the last test, which is left
// untagged.
engine::Camera* AddMainCamera(engine::Scene& s) {
  engine::GameObject* go = s.createObject("Main Camera");
  go->setTag(engine::Camera::kMainTag);
  return go->addComponent<engine::Camera>();
}

struct CanvasCase {
  int iWidth;
  int iHeight;
};

// The three screens are exactly native, wider and narrower, so the factor aspect / 1.6 is tried at
// 1, above 1 and below 1.
TEST(ScrMngrTest, FixesTheAspectAndStretchesCanvasXByTheScreensShape) {
  const Vec3 v{2.0f, -1.5f, 0.25f};
  for (const CanvasCase c : {CanvasCase{2048, 1280}, CanvasCase{2400, 1080}, CanvasCase{1024, 768}}) {
    SCOPED_TRACE(std::to_string(c.iWidth) + " x " + std::to_string(c.iHeight));
    EngineFixture f;
    // Set before the load, because the camera's aspect is compared with the screen's shape before
    // any frame has run.
    f.engine().input().setScreenSize(c.iWidth, c.iHeight);
    engine::Camera* cam = nullptr;
    f.load([&](engine::Scene& s) {
      cam = AddMainCamera(s);
      s.createObject("ScrMngr")->addComponent<ScrMngr>();
    });
    const float fScreenAspect = static_cast<float>(c.iWidth) / static_cast<float>(c.iHeight);
    EXPECT_FLOAT_EQ(cam->aspect(), fScreenAspect);  // the scene has not started yet
    f.step(1);
    EXPECT_FLOAT_EQ(cam->aspect(), 1.6f);

    const Vec3 canvas = ScrMngr::WorldPointToUICanvasPoint(v);
    // For 2400 x 1080 the aspect is 2.222, so x becomes 256 * 2.222 / 1.6 = 355.56; for 1024 x 768
    // it is 213.33. The y value stays at -192 on every screen and z passes through unscaled.
    EXPECT_FLOAT_EQ(canvas.x, 2.0f * 128.0f * fScreenAspect / 1.6f);
    EXPECT_FLOAT_EQ(canvas.y, -1.5f * 128.0f);
    EXPECT_FLOAT_EQ(canvas.z, 0.25f);
  }
}

TEST(ScrMngrTest, WithoutACameraLogsAndConvertsWithTheNativeAspect) {
  EngineFixture f;
  f.engine().input().setScreenSize(3200, 1280);
  engine::LogCapture log;
  f.load([](engine::Scene& s) { s.createObject("ScrMngr")->addComponent<ScrMngr>(); });
  f.step(1);
  EXPECT_TRUE(log.has("ScrMngr->Start : no main camera"));
  // The screen's aspect is 3200 / 1280 = 2.5, so one unit becomes 128 * 2.5 / 1.6 = 200. The 1.6
  // cannot have come from a camera, as the scene has none.
  EXPECT_FLOAT_EQ(ScrMngr::WorldPointToUICanvasPoint(Vec3{1.0f, 1.0f, 0.0f}).x, 128.0f * 2.5f / 1.6f);
}

TEST(ScrMngrTest, SingletonsBelongToTheCurrentScene) {
  EngineFixture f;
  engine::Camera* uiCam = nullptr;
  ScrMngr* scrMngr = nullptr;
  f.load([&](engine::Scene& s) {
    AddMainCamera(s);
    scrMngr = s.createObject("ScrMngr")->addComponent<ScrMngr>();
    engine::GameObject* goUi = s.createObject("UI Camera");
    // Added before CamUI, whose `cam` is expected to point to it without a frame having run.
    uiCam = goUi->addComponent<engine::Camera>();
    goUi->addComponent<CamUI>();
  });
  ASSERT_NE(CamUI::ins, nullptr);  // set at creation, before the scene starts
  EXPECT_EQ(CamUI::ins->cam, uiCam);
  EXPECT_EQ(ScrMngr::ins, scrMngr);

  f.load([](engine::Scene& s) { s.createObject("Empty"); }, "Other");
  // Checked without a step: both pointers must be cleared by the scene change itself, or they
  // would still name components of the scene that was left.
  EXPECT_EQ(CamUI::ins, nullptr);
  EXPECT_EQ(ScrMngr::ins, nullptr);
}

}  // namespace
