// Pools: filling before the level's own start-up, the round-robin search for an idle member, and
// growth by one member (with its log line) when every member is busy.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "level/Pooler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "support/EngineFixture.h"

namespace {

using testing_support::EngineFixture;

// A pooled object's component, so a test can tell a copy from an empty object.
class Shell : public engine::Component {};

// Asks its pool for an object in its own start, like the level's start-up does.
class EarlyCustomer : public engine::Component {
 public:
  // Filled in after both objects exist, since the customer is deliberately created before the
  // pool.
  Pooler* pooler = nullptr;
  engine::GameObject* got = nullptr;
  std::size_t iSizeSeen = 0;

 protected:
  void start() override {
    // Read before the request, because GetGo may itself add a member and hide that the pool was
    // not filled yet.
    iSizeSeen = pooler->list.size();
    got = pooler->GetGo();
  }
};

// The name matters as well as the component: the copies carry it, and the growth message ends with
// it.
engine::Template ShellTemplate() {
  return engine::Template("Shell", [](engine::GameObject& go) { go.addComponent<Shell>(); });
}

// A scene holding one pool. The template and the count are set while the scene is being built, and
// the pool is filled by the time the single step returns.
struct PoolScene {
  EngineFixture f;
  Pooler* pooler = nullptr;

  explicit PoolScene(int iPoolCount) {
    f.load([&](engine::Scene& s) {
      pooler = s.createObject("PoolShell")->addComponent<Pooler>();
      pooler->templateBase = ShellTemplate();
      pooler->iPoolCount = iPoolCount;
    });
    f.step(1);
  }

  // Gives -1 for an object that is not in the list, so a wrong hand-out shows up as a failed index
  // comparison.
  int IndexOf(const engine::GameObject* go) const {
    for (std::size_t i = 0; i < pooler->list.size(); ++i) {
      if (pooler->list[i] == go) return static_cast<int>(i);
    }
    return -1;
  }
};

// The count includes the template object: 5 means four copies with goBase behind them, and 1 means
// goBase alone.
TEST(PoolerTest, FillsWithInactiveCopiesUnderItselfTemplateLast) {
  for (int iPoolCount : {1, 5}) {
    SCOPED_TRACE(iPoolCount);
    PoolScene p(iPoolCount);
    ASSERT_EQ(p.pooler->list.size(), static_cast<std::size_t>(iPoolCount));
    EXPECT_EQ(p.pooler->list.back(), p.pooler->goBase);
    // A set drops repeats, so equal sizes prove that no object was entered twice.
    std::set<engine::GameObject*> distinct(p.pooler->list.begin(), p.pooler->list.end());
    EXPECT_EQ(distinct.size(), p.pooler->list.size());
    for (engine::GameObject* go : p.pooler->list) {
      EXPECT_FALSE(go->activeSelf());
      EXPECT_EQ(go->parent(), p.pooler->gameObject());
      EXPECT_EQ(go->name(), "Shell");
      EXPECT_NE(go->getComponent<Shell>(), nullptr);
    }
  }
}

TEST(PoolerTest, IsFullBeforeComponentsCreatedEarlierStart) {
  EngineFixture f;
  EarlyCustomer* customer = nullptr;
  engine::LogCapture log;
  f.load([&](engine::Scene& s) {
    // Created first, so the customer would be served too early if the pool filled itself only in
    // its turn among the starts.
    customer = s.createObject("Level")->addComponent<EarlyCustomer>();
    Pooler* pooler = s.createObject("PoolShell")->addComponent<Pooler>();
    pooler->templateBase = ShellTemplate();
    pooler->iPoolCount = 3;
    customer->pooler = pooler;
  });
  f.step(1);
  EXPECT_EQ(customer->iSizeSeen, 3u);
  ASSERT_NE(customer->got, nullptr);
  EXPECT_FALSE(log.contains("not enough pool"));
  // Still three: the early request was met from the filled pool, without growth.
  EXPECT_EQ(customer->pooler->list.size(), 3u);
}

struct CycleCase {
  const char* sName;
  int iPoolCount;
  std::vector<int> listBusy;
  // Written into iLast before the request; the search begins at the index after it.
  int iLastBefore;
  int iExpected;  // index of the member handed out
  bool bGrows;
};

// In the first case the search starts at (2 + 1) % 3 = 0, finds 0 and 1 busy and ends at 2, so the
// member handed out last is also a candidate, but the last one tried. Only when that one is busy
// too does the pool grow, and the new member's index is the old size.
TEST(PoolerTest, LooksRoundFromTheLastHandedOutAndGrowsWhenAllAreBusy) {
  const CycleCase cases[] = {
      {"3 members, 0 and 1 busy, last 2: wraps to 0, 1, then takes 2", 3, {0, 1}, 2, 2, false},
      {"3 members, all busy: grows to 4, hands out the new one", 3, {0, 1, 2}, 2, 3, true},
      {"template alone and busy: grows to 2", 1, {0}, 0, 1, true},
      {"all idle: the one after the last", 4, {}, 0, 1, false},
      {"skips busy members", 4, {1, 2}, 0, 3, false},
      {"wraps past the end", 4, {3}, 2, 0, false},
  };
  for (const CycleCase& c : cases) {
    SCOPED_TRACE(c.sName);
    PoolScene p(c.iPoolCount);
    // Being active is what makes a member busy; there is no separate flag to set.
    for (int i : c.listBusy) p.pooler->list[static_cast<std::size_t>(i)]->setActive(true);
    p.pooler->iLast = c.iLastBefore;
    engine::LogCapture log;

    engine::GameObject* go = p.pooler->GetGo();

    EXPECT_EQ(p.IndexOf(go), c.iExpected);
    EXPECT_EQ(p.pooler->iLast, c.iExpected);
    // GetGo leaves activation to the caller. Until the caller does it, the member still counts as
    // idle.
    EXPECT_FALSE(go->activeSelf());
    const std::size_t nExpected = static_cast<std::size_t>(c.iPoolCount) + (c.bGrows ? 1u : 0u);
    EXPECT_EQ(p.pooler->list.size(), nExpected);
    EXPECT_EQ(log.count("not enough pool : Shell"), c.bGrows ? 1 : 0);
    if (c.bGrows) {
      EXPECT_EQ(go->parent(), p.pooler->gameObject());
      EXPECT_NE(go->getComponent<Shell>(), nullptr);
    }
  }
}

TEST(PoolerTest, KeepsAGrownMemberAndHandsOutEachInTurn) {
  PoolScene p(2);
  engine::LogCapture log;
  std::vector<engine::GameObject*> listTaken;
  for (int i = 0; i < 3; ++i) {  // the third request finds both busy
    engine::GameObject* go = p.pooler->GetGo();
    // Activated straight away, as otherwise the third request would find an idle member and the
    // pool would not grow.
    go->setActive(true);
    listTaken.push_back(go);
  }
  EXPECT_EQ(log.count("not enough pool : Shell"), 1);
  // A second growth of the same pool is not logged again.
  p.pooler->GetGo()->setActive(true);
  // Two members at first, one added by the third request and one by the fourth, which found all
  // three busy.
  EXPECT_EQ(p.pooler->list.size(), 4u);
  EXPECT_EQ(log.count("not enough pool : Shell"), 1);
  for (engine::GameObject* go : p.pooler->list) go->setActive(false);

  log.clear();
  std::set<engine::GameObject*> listSeen;
  // The last hand-out was the new member at index 3, so the search wraps and gives 0, 1 and 2:
  // three different objects, with no growth and nothing logged.
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* go = p.pooler->GetGo();
    go->setActive(true);
    listSeen.insert(go);
  }
  EXPECT_EQ(listSeen.size(), 3u);
  EXPECT_EQ(p.pooler->list.size(), 4u);
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
