// Scenes by name, loads between frames, survivors, the singleton that refuses a second copy, and
// templates.

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing_support::EngineFixture;

// The pattern of the game's cross-scene managers: the first copy stays, later copies remove
// themselves at creation.
class SurvivingManager : public Component {
 public:
  static SurvivingManager* ins;
  static int destroyed;
  int updates = 0;

 protected:
  void awake() override {
    if (ins != nullptr && ins != this) {
      // The refused copy leaves ins alone, so the first manager stays reachable.
      gameObject()->destroy();
      return;
    }
    ins = this;
    gameObject()->dontDestroyOnLoad();
  }
  void update() override { ++updates; }
  void onDestroy() override {
    ++destroyed;
    // A refused copy gets here too; without the check it would clear the pointer to the survivor.
    if (ins == this) ins = nullptr;
  }
};
SurvivingManager* SurvivingManager::ins = nullptr;
int SurvivingManager::destroyed = 0;

// An ordinary component that goes with its scene. The destroyed count is static so it can be read
// after the instance is gone.
class Counter : public Component {
 public:
  static int destroyed;
  int updates = 0;

 protected:
  void update() override { ++updates; }
  void onDestroy() override { ++destroyed; }
};
int Counter::destroyed = 0;

TEST(SceneTest, LoadHappensBetweenFramesAndSurvivorsKeepRunning) {
  // Statics outlive a test, so leftovers from an earlier one would upset the counts below.
  SurvivingManager::ins = nullptr;
  SurvivingManager::destroyed = 0;
  Counter::destroyed = 0;
  EngineFixture f;
  // Both scenes use this builder, so loading the second one creates a second manager beside the
  // survivor.
  auto withManager = [](Scene& s) {
    s.createObject("Sound")->addComponent<SurvivingManager>();
    s.createObject("Local")->addComponent<Counter>();
  };
  f.engine().scenes().registerScene("Menu", withManager);
  f.engine().scenes().registerScene("Map", withManager);
  f.engine().scenes().loadSceneNow("Menu");
  // loadSceneNow builds the scene within the call, so awake() has set ins without a frame step.
  SurvivingManager* first = SurvivingManager::ins;
  ASSERT_NE(first, nullptr);
  f.step(2);

  ASSERT_TRUE(f.engine().scenes().loadScene("Map"));
  EXPECT_EQ(f.scene().name(), "Menu") << "the load waits for the end of the frame";
  // The old scene still gets this frame's update; then Map is built and its manager asks to be
  // destroyed in awake().
  f.step(1);
  EXPECT_EQ(f.scene().name(), "Map");
  EXPECT_EQ(Counter::destroyed, 1) << "the old scene's objects are gone";
  EXPECT_EQ(SurvivingManager::ins, first) << "the later copy must not replace the original";
  EXPECT_EQ(SurvivingManager::destroyed, 0) << "its onDestroy waits for the end of the frame";
  f.step(2);
  EXPECT_EQ(SurvivingManager::destroyed, 1);
  // The copy is gone, and the survivor is not found through the new scene either.
  EXPECT_EQ(f.scene().find("Sound"), nullptr);
  // Two frames before the load request, one that ends in the load and two after it: 2 + 1 + 2 = 5.
  EXPECT_EQ(first->updates, 5) << "the survivor ran every frame, the copy never";
}

TEST(SceneTest, UnknownSceneIsLoggedAndTheCurrentOneStays) {
  EngineFixture f;
  f.load([](Scene& s) { s.createObject("Here"); }, "Here");
  LogCapture log;
  EXPECT_FALSE(f.engine().scenes().loadScene("Nowhere"));
  // Loads wait for the end of a frame, so one must pass before the name proves anything.
  f.step(1);
  EXPECT_EQ(f.scene().name(), "Here");
  EXPECT_TRUE(log.has("Scenes: no scene named \"Nowhere\""));
}

TEST(SceneTest, FindSearchesInactiveObjectsAndPaths) {
  EngineFixture f;
  f.load([](Scene& s) {
    GameObject* ui = s.createObject("Canvas");
    GameObject* menu = s.createObject("Menu", ui);
    menu->setActive(false);
    s.createObject("BtnPlay", menu)->setTag("Button");
  });
  ASSERT_NE(f.scene().find("Menu"), nullptr);
  // The button is switched on itself but sits under an inactive menu; the path and the tag must
  // both reach it.
  EXPECT_EQ(f.scene().find("Canvas")->findChild("Menu/BtnPlay"), f.scene().findWithTag("Button"));
  EXPECT_EQ(f.scene().find("Canvas")->findChild("Menu/Nope"), nullptr);
}

TEST(SceneTest, TemplateCopiesAreFreshObjectsThatAwakeOnceBuilt) {
  EngineFixture f;
  f.load([](Scene&) {});
  int builds = 0;
  // The builder runs again for each instantiate, so the two copies share no objects.
  Template tmpl("Enemy", [&builds](GameObject& go) {
    ++builds;
    go.addComponent<Counter>();
    go.scene()->createObject("Shadow", &go);
    // Switched off while still being built, so the copy comes out inactive, and its child with it.
    go.setActive(false);
  });
  GameObject* a = f.scene().instantiate(tmpl);
  GameObject* b = f.scene().instantiate(tmpl);
  EXPECT_NE(a, b);
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(a->name(), "Enemy");
  EXPECT_FALSE(a->activeInHierarchy());
  ASSERT_NE(a->findChild("Shadow"), nullptr);
  EXPECT_FALSE(a->findChild("Shadow")->activeInHierarchy());
  a->setActive(true);
  f.step(3);
  // Only a was switched on, so the three frames count for it and not for b.
  EXPECT_EQ(a->getComponent<Counter>()->updates, 3);
  EXPECT_EQ(b->getComponent<Counter>()->updates, 0);
}

}  // namespace
}  // namespace engine
