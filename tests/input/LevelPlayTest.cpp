// The level played by hand through the headless input queue: building from the bar, the hover
// menu's upgrade, sell and settings, the experience weapons, the touch states and the routing of a
// touch, the help pages and the keys.

#include <algorithm>

#include <gtest/gtest.h>

#include "combat/MainTarget.h"
#include "combat/Turret.h"
#include "enemies/Enemy.h"
#include "input/TurretPreInfMngr.h"
#include "level/Pooler.h"
#include "level/MenuAnim.h"
#include "platform/render/UiText.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/UiImage.h"
#include "platform/services/Services.h"
#include "platform/services/SettingsStore.h"
#include "support/EngineFixture.h"
#include "LevelPlayFixture.h"

namespace {

using testing_support::LevelPlay;
using HIT = LevelPlay::HIT;
using TT = LevelPlay::TT;
using States = InputMngr::HoverTouchStates;
using PS = ParcelMngr::ParcelStates;
using engine::Vec2;

// Level_001: parcel (5, 6) is free grass, (8, 3) lies on the way, row 0 is the bar's blocked row.
constexpr int kFreeX = 5, kFreeY = 6;
constexpr int kWayX = 8, kWayY = 3;

// Level 0 is the price of buying the turret; levels 1 and 2 are the prices of the upgrades to
// them.
int price(TT t, int iLevel) { return TurUpgMngr::ins->GetBuyPrice(t, iLevel); }

TEST(LevelPlayTest, DragFromTheBarBuysOnAGreenParcelOnlyWithMouseAndFinger) {
  for (bool bTouch : {false, true}) {
    // Each pointer kind gets a fresh level, so the finger run does not find the coins spent and
    // the parcel taken by the mouse run.
    LevelPlay p;
    const int iCoin = Level::ins->iCoinTarget;
    ASSERT_GE(iCoin, price(TT::Gun, 0));
    // Over the way: red, and the drop buys nothing.
    p.drag(p.item(HIT::Turret, TT::Gun), LevelPlay::fingerFor(kWayX, kWayY), bTouch);
    EXPECT_EQ(Level::ins->iCoinTarget, iCoin) << bTouch;
    EXPECT_TRUE(Level::ins->listTurretInGame.empty());
    // Over free grass: bought there, paid, the preview gone.
    p.drag(p.item(HIT::Turret, TT::Gun), LevelPlay::fingerFor(kFreeX, kFreeY), bTouch);
    EXPECT_EQ(LevelPlay::parcel(kFreeX, kFreeY).state, PS::Turret) << bTouch;
    ASSERT_EQ(Level::ins->listTurretInGame.size(), 1u);
    EXPECT_EQ(Level::ins->listTurretInGame[0], LevelPlay::parcel(kFreeX, kFreeY).turret);
    // The balance is charged at the drop, while the shown count follows over several frames;
    // drag() settles before it returns, so both can be compared.
    EXPECT_EQ(Level::ins->iCoinTarget, iCoin - price(TT::Gun, 0));
    EXPECT_EQ(Level::ins->iCoin, Level::ins->iCoinTarget) << "the shown count reaches the balance";
    EXPECT_FALSE(InputMngr::ins->hoverTurret->spriteRenderer->gameObject()->activeSelf());
    // The same parcel again is red now.
    p.drag(p.item(HIT::Turret, TT::Gun), LevelPlay::fingerFor(kFreeX, kFreeY), bTouch);
    EXPECT_EQ(Level::ins->listTurretInGame.size(), 1u);
  }
}

TEST(LevelPlayTest, PreviewSnapsOneParcelUpAndColoursByParcel) {
  LevelPlay p;
  HoverTurret* ht = InputMngr::ins->hoverTurret;
  ht->StartGame(TT::Rocket);
  // The circle is scaled by its diameter, hence twice the radius.
  EXPECT_FLOAT_EQ(ht->srTurRadius->transform().localScale().x, 2.0f * TurUpgMngr::ins->GetRadius(TT::Rocket, 0));
  ht->UpdatePos(2.3f, -1.2f, false);
  // The preview sits half a parcel left of the finger and one up, then snaps to a parcel centre:
  // 2.3 − 0.5 = 1.8 falls in the parcel centred on 1.5, and −1.2 + 1 = −0.2 in the one centred on
  // −0.5. On the 16 by 10 grid these are column 9 and row 4.
  EXPECT_FLOAT_EQ(ht->spriteRenderer->transform().position().x, 1.5f);
  EXPECT_FLOAT_EQ(ht->spriteRenderer->transform().position().y, -0.5f);
  EXPECT_EQ(ht->iParcelX, 9);
  EXPECT_EQ(ht->iParcelY, 4);
  // bMine picks the mine's preview instead of the gun's, c and r name the parcel, and bGreen is
  // the expected answer.
  struct Case {
    bool bMine;
    int c, r;
    bool bGreen;
  };
  // The two rules mirror each other: a turret wants free grass, a mine wants the way. The blocked
  // bar row refuses a turret although no turret stands there.
  const Case cases[] = {{false, kFreeX, kFreeY, true}, {false, kWayX, kWayY, false}, {false, 3, 0, false},
                        {true, kWayX, kWayY, true},    {true, kFreeX, kFreeY, false}};
  for (const Case& c : cases) {
    if (c.bMine) {
      ht->StartGameForGroundBomb();
    } else {
      ht->StartGame(TT::Gun);
    }
    const Vec2 at = LevelPlay::fingerFor(c.c, c.r);
    ht->UpdatePos(at.x, at.y, false);
    // The row marker and the radius circle must change colour together, so both are checked
    // against the same answer.
    EXPECT_EQ(ht->srRow->sprite(), c.bGreen ? ht->spriteGreenBg : ht->spriteRedBg) << c.c << "," << c.r;
    EXPECT_EQ(ht->srTurRadius->sprite(), c.bGreen ? ht->spriteGreenRadius : ht->spriteRedRadius);
  }
  // Above the top row nothing is indexed and nothing is allowed.
  ht->StartGame(TT::Gun);
  // One parcel above 4.6 is 5.6, past the grid's upper edge at 5. The last argument makes this a
  // drop and not just a move, and still nothing may be bought.
  ht->UpdatePos(0.2f, 4.6f, true);
  EXPECT_FALSE(ht->bAllowed);
  EXPECT_TRUE(Level::ins->listTurretInGame.empty());
}

TEST(LevelPlayTest, TapOpensTheMenuUpgradeRaisesAndSellRefundsAndFrees) {
  LevelPlay p;
  // Enough for the turret and both upgrades, so a refusal later on can only come from the top
  // level and not from the price.
  Level::ins->SetCoin(2000);
  p.drag(p.item(HIT::Turret, TT::Gun), LevelPlay::fingerFor(kFreeX, kFreeY));
  Turret* turret = LevelPlay::parcel(kFreeX, kFreeY).turret;
  ASSERT_NE(turret, nullptr);
  const float fRadius0 = TurUpgMngr::ins->GetRadius(TT::Gun, 0);

  // A tap aims at the parcel's own centre; only drags need fingerFor, because only the preview is
  // shifted from the finger.
  p.tapWorld(LevelPlay::parcelCentre(kFreeX, kFreeY));
  ASSERT_EQ(HoverMenuMngr::ins->iParcelX, kFreeX);
  EXPECT_EQ(HoverMenuMngr::ins->turretUpd, turret);
  EXPECT_EQ(HoverMenuMngr::ins->txUpdUpgrade->text(), std::to_string(price(TT::Gun, 1)));
  // The menu lists what things cost, so the refund for selling appears with a minus sign.
  EXPECT_EQ(HoverMenuMngr::ins->txUpdDestroy->text(), "-" + std::to_string(TurUpgMngr::ins->GetDestroyPrice(TT::Gun, 0)));
  int iCoin = Level::ins->iCoinTarget;
  p.press("BtnHvUpdUpgrade");
  EXPECT_EQ(turret->iLevel, 1);
  EXPECT_EQ(Level::ins->iCoinTarget, iCoin - price(TT::Gun, 1));
  EXPECT_EQ(HoverMenuMngr::ins->iParcelX, -1) << "upgrading closes the menu";
  // Not smaller is all that is asked, since an upgrade need not widen the range.
  EXPECT_GE(TurUpgMngr::ins->GetRadius(TT::Gun, 1), fRadius0);

  // Up to the top level: the menu then offers no upgrade.
  p.tapWorld(LevelPlay::parcelCentre(kFreeX, kFreeY));
  p.press("BtnHvUpdUpgrade");
  // Levels count from 0, so two upgrades reach the third and last one.
  ASSERT_EQ(turret->iLevel, 2);
  p.tapWorld(LevelPlay::parcelCentre(kFreeX, kFreeY));
  EXPECT_EQ(HoverMenuMngr::ins->txUpdUpgrade->text(), "");
  EXPECT_FALSE(HoverMenuMngr::ins->btnUpdUpgrade->interactable());
  iCoin = Level::ins->iCoinTarget;
  // The tap still lands where the button is; only its disabled state keeps the coins from
  // changing.
  p.press("BtnHvUpdUpgrade");
  EXPECT_EQ(Level::ins->iCoinTarget, iCoin) << "a disabled upgrade costs nothing";

  p.tapWorld(LevelPlay::parcelCentre(kFreeX, kFreeY));
  iCoin = Level::ins->iCoinTarget;
  p.press("BtnHvUpdDestroy");
  // The refund goes by the level reached, here 2, not by the price first paid.
  EXPECT_EQ(Level::ins->iCoinTarget, iCoin + TurUpgMngr::ins->GetDestroyPrice(TT::Gun, 2));
  EXPECT_EQ(LevelPlay::parcel(kFreeX, kFreeY).state, PS::Empty);
  EXPECT_TRUE(Level::ins->listTurretInGame.empty());
  EXPECT_FALSE(turret->gameObject()->activeSelf());
  // Free at once for a new turret.
  p.drag(p.item(HIT::Turret, TT::Gun), LevelPlay::fingerFor(kFreeX, kFreeY));
  EXPECT_EQ(LevelPlay::parcel(kFreeX, kFreeY).state, PS::Turret);
}

TEST(LevelPlayTest, MenuTapsOutsideItsBoxOnlyClose) {
  LevelPlay p;
  Level::ins->SetCoin(2000);
  p.drag(p.item(HIT::Turret, TT::Gun), LevelPlay::fingerFor(kFreeX, kFreeY));
  // The second turret stands two columns away, outside the first one's menu box, so a tap on it
  // tests closing and opening apart.
  p.drag(p.item(HIT::Turret, TT::Gun), LevelPlay::fingerFor(kFreeX + 2, kFreeY));
  p.tapWorld(LevelPlay::parcelCentre(kFreeX, kFreeY));
  ASSERT_EQ(HoverMenuMngr::ins->iParcelX, kFreeX);
  // Two columns away: that turret's menu does not open, this one closes.
  p.tapWorld(LevelPlay::parcelCentre(kFreeX + 2, kFreeY));
  EXPECT_EQ(HoverMenuMngr::ins->iParcelX, -1);
  // The first tap was used up by closing the menu; only this second one opens the other turret's.
  p.tapWorld(LevelPlay::parcelCentre(kFreeX + 2, kFreeY));
  EXPECT_EQ(HoverMenuMngr::ins->iParcelX, kFreeX + 2);
}

TEST(LevelPlayTest, SettingsPanelSetsThePriorityAndLeavesAfterTheDelay) {
  LevelPlay p;
  p.drag(p.item(HIT::Turret, TT::Gun), LevelPlay::fingerFor(kFreeX, kFreeY));
  Turret* turret = LevelPlay::parcel(kFreeX, kFreeY).turret;
  ASSERT_NE(turret, nullptr);
  p.tapWorld(LevelPlay::parcelCentre(kFreeX, kFreeY));
  p.press("BtnHvUpdSettings");
  ASSERT_TRUE(HoverMenuMngr::ins->IsSettingsShown());
  // Entry 0 is the mark of the priority a new turret starts with; entry 4, checked below, belongs
  // to Strongest.
  EXPECT_TRUE(HoverMenuMngr::ins->listGoImgRadioRedShootPriority[0]->activeSelf());
  EXPECT_TRUE(TurretPreInfMngr::ins->goTurretPreInf->activeSelf()) << "the info panel shows the turret";
  p.step(40);  // the slide in
  engine::UiButton* strongest = p.button("BtnTurSetStrongest");
  ASSERT_NE(strongest, nullptr);
  // The tap is queued directly because press() would first run 65 frames and then settle, and the
  // panel could be gone before it is looked at.
  p.q.tap(strongest->rect()->screenRect().center());
  p.step(3);
  EXPECT_EQ(turret->shootPriority, Turret::ShootPriority::Strongest);
  EXPECT_TRUE(HoverMenuMngr::ins->listGoImgRadioRedShootPriority[4]->activeSelf());
  EXPECT_FALSE(HoverMenuMngr::ins->listGoImgRadioRedShootPriority[0]->activeSelf());
  EXPECT_TRUE(HoverMenuMngr::ins->IsSettingsShown()) << "still there before the delay";
  // Sixty frames, about a second, are enough for the delay to run out and for both panels to
  // leave.
  p.step(60);
  EXPECT_FALSE(HoverMenuMngr::ins->IsSettingsShown());
  EXPECT_FALSE(TurretPreInfMngr::ins->goTurretPreInf->activeSelf());
}

TEST(LevelPlayTest, ExperienceIsPaidFromTheLevelFirstThenTheStoreWhichIsSavedAtOnce) {
  struct Case {
    int iLevelExp, iStored, iPrice;
    int iLevelAfter, iStoredAfter;
  };
  // The third case splits the price: of 75, the level gives its 50 and the store the other 25,
  // leaving 0 and 75. In the first two the level can pay alone and the store is not touched.
  const Case cases[] = {{100, 40, 75, 25, 40}, {75, 0, 75, 0, 0}, {50, 100, 75, 0, 75}, {0, 300, 150, 0, 150}};
  for (const Case& c : cases) {
    LevelPlay p;
    US::ins->iExp = c.iStored;
    Level::ins->SetExp(c.iLevelExp);
    ASSERT_TRUE(InputMngr::IsExpAffordable(c.iPrice));
    InputMngr::PayExp(c.iPrice);
    EXPECT_EQ(Level::ins->iExp, c.iLevelAfter) << c.iLevelExp << "/" << c.iStored;
    EXPECT_EQ(Level::ins->iExpTarget, c.iLevelAfter);
    EXPECT_EQ(US::ins->iExp, c.iStoredAfter);
    // Only a change of the store is written to the settings, so the saved value is read just in
    // those cases. The default of −1 would reveal a key that was never written.
    if (c.iStoredAfter != c.iStored) {
      EXPECT_EQ(engine::Services::settings().getInt(US::ins->sSlot + "iExp", -1), c.iStoredAfter)
          << "stored experience is saved when it is spent";
    }
    // One point more than what is left in both places must be refused; after the first case that
    // is 25 + 40 + 1 = 66.
    EXPECT_FALSE(InputMngr::IsExpAffordable(c.iLevelAfter + c.iStoredAfter + 1));
  }
}

TEST(LevelPlayTest, ExperienceStillCountingUpIsKeptWhenTheShownAmountPays) {
  LevelPlay p;
  US::ins->iExp = 0;
  Level::ins->SetExp(100);
  // This raises the target to 160 while the shown amount stays at 100, which is enough for the
  // price of 75.
  Level::ins->AddExp(60);  // earned, not yet counted up
  InputMngr::PayExp(75);
  EXPECT_EQ(Level::ins->iExp, 25);
  // The payment comes off both figures: 100 − 75 = 25 shown and 160 − 75 = 85 as the target.
  // Setting the target to the shown amount would lose the 60.
  EXPECT_EQ(Level::ins->iExpTarget, 85) << "the 60 still counting stay owed";
  EXPECT_EQ(US::ins->iExp, 0);
}

TEST(LevelPlayTest, GroundMinePriceFollowsTheReward) {
  // The expected prices match 75 doubled until it covers a fifth of the reward, with 9600 as the
  // cap. 375 / 5 = 75 still fits the first step, 380 / 5 = 76 needs 150, and 2000 / 5 = 400 passes
  // over 300 to 600. The last reward checks that a huge number stays at the cap.
  const std::pair<int, int> cases[] = {{200, 75}, {375, 75}, {380, 150}, {2000, 600}, {60000, 9600}, {1 << 30, 9600}};
  for (auto [iReward, iPrice] : cases) EXPECT_EQ(InputMngr::GroundBombPrice(iReward), iPrice) << iReward;
}

TEST(LevelPlayTest, GasSlowsEveryEnemyAndDoublesToTheCapWithItsLabel) {
  LevelPlay p;
  // The bar's target buttons are MainTarget's: hidden until two enemies walk.
  EXPECT_FALSE(p.item(HIT::TargetSet).spriteRendererButton->visible());
  p.waitForEnemies(2);
  p.step();
  EXPECT_TRUE(p.item(HIT::TargetSet).spriteRendererButton->visible());
  // The nine uses cost 28725 together, so experience never runs short during the loop.
  US::ins->iExp = 100000;
  const int expected[] = {75, 150, 300, 600, 1200, 2400, 4800, 9600, 9600};
  for (int iPrice : expected) {
    ASSERT_EQ(InputMngr::ins->iGasSlowExp, iPrice);
    EXPECT_EQ(InputMngr::ins->srTxGasSlow->sprite(), InputMngr::ins->GetTxSprite(iPrice));
    // The sum of both accounts is compared, because a payment may draw on the level's experience
    // as well as on the store.
    const int iBefore = US::ins->iExp + Level::ins->iExp;
    // The list is copied before the tap: an enemy that enters during the next frames was not there
    // for the gas and must not be checked.
    const std::vector<Enemy*> listBefore = Level::ins->listEnemyInGame;
    p.q.tap(LevelPlay::screen(LevelPlay::itemWorld(p.item(HIT::GasSlow))));
    p.step(3);
    EXPECT_EQ(US::ins->iExp + Level::ins->iExp, iBefore - iPrice);
    for (Enemy* e : listBefore) EXPECT_FLOAT_EQ(e->fSlowPer, 0.5f);
    // A second tap during the cool-down does nothing.
    p.q.tap(LevelPlay::screen(LevelPlay::itemWorld(p.item(HIT::GasSlow))));
    p.step(3);
    EXPECT_EQ(US::ins->iExp + Level::ins->iExp, iBefore - iPrice);
    EXPECT_TRUE(InputMngr::ins->srGasSlowTime->gameObject()->activeSelf());
    // Ending the cool-down by hand lets the next round start at once; the two frames after it let
    // the bar take notice.
    InputMngr::ins->fGasSlowUseRem = 0.0f;
    p.step(2);
  }
}

TEST(LevelPlayTest, BombStrikesEveryEnemyInPlayAndCoolsDownOnlyWhilePlaying) {
  LevelPlay p;
  p.waitForEnemies(2);
  US::ins->iExp = 1000;
  const std::size_t iEnemies = Level::ins->listEnemyInGame.size();
  const int iKilled = Level::ins->iEnemyKilledCount;
  p.q.tap(LevelPlay::screen(LevelPlay::itemWorld(p.item(HIT::Bomb))));
  p.step(3);
  // The first bomb costs 300, taken wholly from the store, and the price for the next one doubles
  // to 600.
  EXPECT_EQ(US::ins->iExp, 700);
  EXPECT_EQ(InputMngr::ins->iBombExp, 600);
  // Two of the three frames have already been counted off the cool-down.
  EXPECT_FLOAT_EQ(InputMngr::ins->fBombUseRem, InputMngr::ins->fBombUseTotal - 2 * testing_support::EngineFixture::kStep);
  p.step(240);
  // At least as many kills as enemies counted before the strike; later arrivals may die too, so
  // the number can be higher.
  EXPECT_GE(Level::ins->iEnemyKilledCount - iKilled, static_cast<int>(iEnemies)) << "every enemy in play was hit";
  // Paused, the cool-down stands still.
  const float fRem = InputMngr::ins->fBombUseRem;
  // A part-used cool-down is needed here: had it reached zero already, standing still would prove
  // nothing.
  Level::ins->BtnPauseClick();
  p.step(30);
  EXPECT_FLOAT_EQ(InputMngr::ins->fBombUseRem, fRem);
  Level::ins->BtnPauseClick();
  // At 4800 the price doubles to the cap and stays there.
  US::ins->iExp = 100000;
  InputMngr::ins->iBombExp = 4800;
  for (int iAfter : {9600, 9600}) {
    // The bomb of the round before may have emptied the field, so each round waits until there is
    // something to strike.
    p.waitForEnemies(1);
    InputMngr::ins->fBombUseRem = 0.0f;
    InputMngr::ins->BtnBombClick();
    EXPECT_EQ(InputMngr::ins->iBombExp, iAfter);
    EXPECT_EQ(InputMngr::ins->srTxBomb->sprite(), InputMngr::ins->spriteTx_9600);
  }
}

TEST(LevelPlayTest, MineIsDraggedOntoAWayAndPaidInExperience) {
  LevelPlay p;
  US::ins->iExp = 200;
  // Settling gives the bar time to light the mine's button for the new experience; a drag from a
  // dimmed button would not start.
  p.settle();
  ASSERT_TRUE(p.item(HIT::GroundBomb).bBtnEnabled);
  p.drag(p.item(HIT::GroundBomb), LevelPlay::fingerFor(kFreeX, kFreeY));
  EXPECT_EQ(US::ins->iExp, 200) << "grass takes no mine";
  p.drag(p.item(HIT::GroundBomb), LevelPlay::fingerFor(kWayX, kWayY));
  EXPECT_TRUE(LevelPlay::parcel(kWayX, kWayY).bHasGroundBomb);
  // The parcel is marked and the price taken in the same drop; the refused drop on grass before it
  // did neither.
  EXPECT_EQ(US::ins->iExp, 200 - InputMngr::ins->iGroundBombExp);
  p.drag(p.item(HIT::GroundBomb), LevelPlay::fingerFor(kWayX, kWayY));
  EXPECT_EQ(US::ins->iExp, 200 - InputMngr::ins->iGroundBombExp) << "one mine per parcel";
  // The mine object itself is laid through the parcel's hook, which the level sets while it lives.
  const auto& listMine = Level::ins->poolerGroundBomb->list;
  // The pool keeps its unused objects inactive, so exactly one active object means that one mine
  // was laid and the refused drops laid none.
  EXPECT_EQ(std::count_if(listMine.begin(), listMine.end(), [](engine::GameObject* go) { return go->activeSelf(); }), 1);
}

TEST(LevelPlayTest, BarButtonsDimByCoinsAndUnlocks) {
  LevelPlay p;
  Level::ins->SetCoin(0);
  // The bar works out its lit buttons while frames run, so every change of coins needs a step
  // before it is checked.
  p.step(2);
  InputMngr::HoverItem& gun = p.item(HIT::Turret, TT::Gun);
  EXPECT_FALSE(gun.bBtnEnabled);
  EXPECT_FLOAT_EQ(gun.spriteRendererButton->color().a, 0.5f);
  // Exactly the price must be enough; a strict comparison in the bar would leave the button dim
  // here.
  Level::ins->SetCoin(price(TT::Gun, 0));
  p.step(2);
  EXPECT_TRUE(gun.bBtnEnabled);
  EXPECT_FLOAT_EQ(gun.spriteRendererButton->color().a, 1.0f);
  // A locked turret stays dim with its lock whatever the coins.
  Level::ins->SetCoin(100000);
  p.step(2);
  for (const InputMngr::HoverItem& i : InputMngr::ins->listHoverItems) {
    if (i.type != HIT::Turret) continue;
    const bool bUnlocked = TurUpgMngr::ins->IsTurretUnlocked(i.turretType);
    EXPECT_EQ(i.bBtnEnabled, bUnlocked) << TurUpgMngr::TurretTypeName(i.turretType);
    // The lock pictures are indexed by the turret type's own value, and each must be shown exactly
    // when its type is locked.
    EXPECT_EQ(InputMngr::ins->listGoTurretLockedImg[static_cast<std::size_t>(i.turretType)]->activeSelf(), !bUnlocked);
  }
}

// The shown coins count down after a purchase; until they reach the balance they must not pay for a
// second turret, neither through the bar's lit button nor through a drag already under way.
TEST(LevelPlayTest, CoinsStillCountingDownAfterABuyCannotBeSpentAgain) {
  LevelPlay p;
  const int g = price(TT::Gun, 0);
  InputMngr::HoverItem& gun = p.item(HIT::Turret, TT::Gun);
  // One and a half prices: after one purchase the balance is g / 2, too little for another, while
  // the shown figure is still above g for a moment.
  Level::ins->SetCoin(g + g / 2);
  p.step(2);
  ASSERT_TRUE(gun.bBtnEnabled);
  Level::ins->AddCoin(-g);  // what a purchase pays
  p.step(1);
  ASSERT_GE(Level::ins->iCoin, g) << "the shown figure is still counting down";
  EXPECT_FALSE(gun.bBtnEnabled);
  EXPECT_FLOAT_EQ(gun.spriteRendererButton->color().a, 0.5f);
  HoverTurret* ht = InputMngr::ins->hoverTurret;
  // The preview is driven directly, past the dimmed button, to stand for a drag that began before
  // the coins were spent. The drop itself must therefore check the balance.
  ht->StartGame(TT::Gun);
  const Vec2 at = LevelPlay::fingerFor(kFreeX, kFreeY);
  ht->UpdatePos(at.x, at.y, true);
  EXPECT_TRUE(Level::ins->listTurretInGame.empty());
  EXPECT_EQ(Level::ins->iCoinTarget, g / 2) << "nothing more paid";
  // Two seconds are enough for the shown figure to count down to the balance.
  p.step(120);
  EXPECT_EQ(Level::ins->iCoin, g / 2);
}

// The touch state, frame by frame, for the mouse and for fingers.
TEST(LevelPlayTest, TouchStatesFollowTheFirstPointer) {
  struct Step {
    const char* what;
    States expected;
  };
  LevelPlay p;
  const Vec2 a = LevelPlay::screen({2.0f, 2.0f});
  const Vec2 b = LevelPlay::screen({3.0f, 2.0f});
  InputMngr& im = *InputMngr::ins;
  // Each entry queues its input, runs a single frame and compares the state, so Began and End,
  // which last one frame, cannot slip by unseen.
  auto run = [&](const std::vector<std::pair<std::function<void()>, States>>& steps, const char* name) {
    int n = 0;
    for (const auto& [act, expected] : steps) {
      act();
      p.step();
      EXPECT_EQ(im.hoverTouch.state, expected) << name << " step " << n++;
    }
  };
  // A pointer that is held without moving still reads as Move, and the frame after End falls back
  // to None.
  run({{[&] { p.q.mouseDown(a); }, States::Began},
       {[&] { p.q.mouseMove(b); }, States::Move},
       {[] {}, States::Move},
       {[&] { p.q.mouseUp(b); }, States::End},
       {[] {}, States::None}},
      "mouse");
  // The last position outlives the release. The tolerance covers the way from world units to
  // screen pixels and back.
  EXPECT_NEAR(im.hoverTouch.fWorldX, 3.0f, 0.02f);
  // Finger 8 takes over with Move and not Began, so lifting the first finger cannot start a new
  // press. A cancelled touch ends like a lifted one.
  run({{[&] { p.q.touchDown(7, a); }, States::Began},
       {[] {}, States::Move},
       {[&] { p.q.touchDown(8, b); }, States::Move},  // a second finger changes nothing
       {[&] { p.q.touchUp(7, a); }, States::End},
       {[] {}, States::Move},                          // the other finger is now the first
       {[&] { p.q.touchCancel(8); }, States::End},
       {[] {}, States::None}},
      "fingers");
}

TEST(LevelPlayTest, TouchesRouteToTheBarOnlyOnLitButtonsInsideTheirSquare) {
  LevelPlay p;
  InputMngr& im = *InputMngr::ins;
  const Vec2 gun = LevelPlay::itemWorld(p.item(HIT::Turret, TT::Gun));
  struct Case {
    Vec2 at;
    bool bLit;
    bool bBar;
  };
  // The square reaches just under 0.55 to each side. The offset of 0.54 on both axes lies about
  // 0.76 from the centre, so it would miss a round area of that size but hits the square.
  const Case cases[] = {
      {gun, true, true},
      {gun + Vec2{0.54f, 0.54f}, true, true},
      {gun + Vec2{0.0f, -0.55f}, true, false},  // exactly on the edge misses
      {gun, false, false},                      // a dimmed button is battlefield
      {Vec2{2.0f, 2.0f}, true, false},          // outside the bar region
  };
  for (const Case& c : cases) {
    // Lit state and touch are set by hand and the check is called without running a frame, because
    // a frame would work them out again from coins and input.
    p.item(HIT::Turret, TT::Gun).bBtnEnabled = c.bLit;
    im.hoverTouch.state = States::Began;
    im.hoverTouch.fWorldX = c.at.x;
    im.hoverTouch.fWorldY = c.at.y;
    im.hoverCurrent = nullptr;
    EXPECT_EQ(im.CheckBottomClick(), c.bBar) << c.at.x << "," << c.at.y << " lit " << c.bLit;
    // Clears whatever a hit has begun, so that the next case does not start in the middle of a
    // drag.
    im.HideAll();
  }
}

TEST(LevelPlayTest, BadPointersLoseNothing) {
  LevelPlay p;
  Level::ins->SetCoin(500);
  p.step(2);
  const int iCoin = Level::ins->iCoinTarget;
  // Outside the window and far beyond the grid.
  for (Vec2 at : {Vec2{-500.0f, -500.0f}, Vec2{1e7f, 1e7f}, Vec2{-1e7f, 3e4f}}) {
    p.q.tap(at);
    p.settle();
    p.q.drag(LevelPlay::screen(LevelPlay::itemWorld(p.item(HIT::Turret, TT::Gun))), at);
    p.settle();
  }
  EXPECT_EQ(Level::ins->iCoinTarget, iCoin);
  EXPECT_TRUE(Level::ins->listTurretInGame.empty());
  // A drag whose window loses the focus, and a drag whose level leaves play, drop nothing.
  p.q.mouseDown(LevelPlay::screen(LevelPlay::itemWorld(p.item(HIT::Turret, TT::Gun))));
  p.step(2);
  // Without a drag under way the checks after the pause would pass for the wrong reason.
  ASSERT_NE(InputMngr::ins->hoverCurrent, nullptr);
  p.q.pause();
  p.step();
  EXPECT_EQ(InputMngr::ins->hoverCurrent, nullptr);
  // The release comes over free grass, where a drag that was still alive would have bought a
  // turret.
  p.q.mouseUp(LevelPlay::screen(LevelPlay::fingerFor(kFreeX, kFreeY)));
  p.settle();
  p.q.mouseDown(LevelPlay::screen(LevelPlay::itemWorld(p.item(HIT::Turret, TT::Gun))));
  p.q.mouseMove(LevelPlay::screen(LevelPlay::fingerFor(kFreeX, kFreeY)), 1);
  p.step(3);
  // Leaving play and coming back before the release puts the level in its normal state again, so
  // only the dropped drag can explain why nothing is bought.
  Level::ins->ChangeLevelState(Level::LevelStates::PauseMenu);
  Level::ins->ChangeLevelState(Level::LevelStates::Game);
  p.q.mouseUp(LevelPlay::screen(LevelPlay::fingerFor(kFreeX, kFreeY)));
  p.settle();
  EXPECT_EQ(Level::ins->iCoinTarget, iCoin);
  EXPECT_TRUE(Level::ins->listTurretInGame.empty());
  EXPECT_EQ(LevelPlay::parcel(kFreeX, kFreeY).state, PS::Empty);
}

// Leaving the app (the window's focus, the page's tab) pauses a level in play, as the pause button
// does; a second request while paused does not set it going again, and menus stay as they are.
TEST(LevelPlayTest, LeavingTheAppPausesALevelInPlay) {
  LevelPlay p;
  p.step(2);
  ASSERT_EQ(Level::ins->levelState, Level::LevelStates::Game);
  // The faster speed is chosen first so that resuming can show that it was remembered and not
  // reset.
  Level::ins->BtnPlayForwardClick();
  p.step();
  ASSERT_FALSE(Level::ins->bPaused);
  p.q.pause();
  p.step(2);
  EXPECT_TRUE(Level::ins->bPaused);
  EXPECT_EQ(Level::ins->levelState, Level::LevelStates::Game);
  // The request must set the pause and not toggle it, as the button does; a toggle would start the
  // level again here.
  p.q.pause();
  p.step(2);
  EXPECT_TRUE(Level::ins->bPaused) << "a second request toggled the pause off";
  Level::ins->BtnPauseClick();
  EXPECT_FALSE(Level::ins->bPaused);
  EXPECT_EQ(Level::ins->iSpeed, 2) << "the pause button goes on at the speed chosen before";
  Level::ins->ChangeLevelState(Level::LevelStates::PauseMenu);
  // The pause menu is already open, so the request finds no level in play and must leave the state
  // alone.
  p.q.pause();
  p.step(2);
  EXPECT_EQ(Level::ins->levelState, Level::LevelStates::PauseMenu);
}

TEST(LevelPlayTest, TappingAnEnemyMarksIt) {
  LevelPlay p;
  p.waitForEnemies(1);
  // A second of walking takes the enemy on from the place where it entered.
  p.step(60);
  Enemy* e = Level::ins->listEnemyInGame[0];
  const Vec2 at = e->transform().position().xy();
  // The tap is off the centre by 0.2 on both axes, so a near hit has to count; the enemy also
  // walks on while the tap is being delivered.
  p.q.tap(LevelPlay::screen(at + Vec2{0.2f, -0.2f}));
  p.step(2);
  EXPECT_EQ(Level::ins->enemyMainTarget, e);
}

TEST(LevelPlayTest, HelpPausesAndClosingResumesAtNormalSpeed) {
  // The second argument keeps the opening page that the other tests close at once.
  LevelPlay p("Level_001", false);
  EXPECT_EQ(HelpMngr::ins->iCurScr, 0) << "the first level opens on the first page";
  EXPECT_TRUE(Level::ins->bPaused);
  p.press("BtnHelpNext0");
  EXPECT_EQ(HelpMngr::ins->iCurScr, 1);
  p.press("BtnHelpClose1");
  EXPECT_EQ(HelpMngr::ins->iCurScr, -1);
  EXPECT_FALSE(Level::ins->bPaused);

  // Speed 2 is set so that the help page has something to reset: unlike the pause button, closing
  // the help goes back to speed 1.
  p.press("BtnPlayForward");
  ASSERT_EQ(Level::ins->iSpeed, 2);
  p.press("BtnHelp");
  EXPECT_EQ(HelpMngr::ins->iCurScr, 0);
  EXPECT_TRUE(Level::ins->bPaused);
  EXPECT_TRUE(HelpMngr::ins->imgHelpSel->gameObject()->activeSelf());
  // While a page is open the bar does not take a drag.
  p.q.mouseDown(LevelPlay::screen(LevelPlay::itemWorld(p.item(HIT::Turret, TT::Gun))));
  p.step(2);
  EXPECT_EQ(InputMngr::ins->hoverCurrent, nullptr);
  // The mouse button is let go before the next press(), which would otherwise begin with the
  // pointer still held.
  p.q.mouseUp({0, 0});
  p.press("BtnHelp");
  EXPECT_FALSE(Level::ins->bPaused);
  EXPECT_EQ(Level::ins->iSpeed, 1);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  // A state change closes an open page at once.
  p.press("BtnHelp");
  Level::ins->ChangeLevelState(Level::LevelStates::PauseMenu);
  EXPECT_EQ(HelpMngr::ins->iCurScr, -1);
  // No frame runs between the state change and this check, so the page has to vanish without its
  // slide out.
  EXPECT_FALSE(HelpMngr::ins->listMenuAnim[0]->gameObject()->activeSelf());
}

TEST(LevelPlayTest, KeysPickUpgradeSellPauseAndBackNeverQuits) {
  LevelPlay p;
  Level::ins->SetCoin(2000);
  p.settle();
  // 1 picks the first turret; the preview follows the mouse and a click drops it.
  p.q.mouseMove(LevelPlay::screen(LevelPlay::fingerFor(kFreeX, kFreeY)));
  p.q.key('1');
  p.step(2);
  // A turret picked by key needs no held button, which is why the preview can follow a bare mouse
  // move until the click.
  EXPECT_TRUE(InputMngr::ins->IsKeyDrag());
  p.q.tap(LevelPlay::screen(LevelPlay::fingerFor(kFreeX, kFreeY)));
  p.settle();
  Turret* turret = LevelPlay::parcel(kFreeX, kFreeY).turret;
  ASSERT_NE(turret, nullptr);
  EXPECT_EQ(turret->turretType, TT::Gun);
  p.tapWorld(LevelPlay::parcelCentre(kFreeX, kFreeY));
  // The upgrade and sell keys act on the turret whose menu is open, so a tap comes before each; an
  // upgrade has closed the menu in between.
  p.q.key('u');
  p.settle();
  EXPECT_EQ(turret->iLevel, 1);
  p.tapWorld(LevelPlay::parcelCentre(kFreeX, kFreeY));
  p.q.key('s');
  p.settle();
  EXPECT_EQ(LevelPlay::parcel(kFreeX, kFreeY).state, PS::Empty);

  p.q.key(' ');
  p.step(2);
  EXPECT_TRUE(Level::ins->bPaused);
  p.q.key(' ');
  // The space before it ends the pause, and the forward key then raises the speed from 1 to 2.
  p.q.key('f', 1);
  p.step(3);
  EXPECT_EQ(Level::ins->iSpeed, 2);

  // Back closes the open menu first, then opens the pause menu, then resumes; it never quits.
  p.tapWorld(LevelPlay::parcelCentre(kFreeX, kFreeY));
  // The turret was sold by key above, so a new one is built to have a menu that back can close.
  p.drag(p.item(HIT::Turret, TT::Gun), LevelPlay::fingerFor(kFreeX, kFreeY));
  p.tapWorld(LevelPlay::parcelCentre(kFreeX, kFreeY));
  ASSERT_GE(HoverMenuMngr::ins->iParcelX, 0);
  // Each back undoes one layer: the open menu goes first and the level plays on, which is why the
  // state is checked after every single press.
  p.q.back();
  p.step(2);
  EXPECT_EQ(HoverMenuMngr::ins->iParcelX, -1);
  EXPECT_EQ(Level::ins->levelState, Level::LevelStates::Game);
  p.q.back();
  p.step(2);
  EXPECT_EQ(Level::ins->levelState, Level::LevelStates::PauseMenu);
  p.q.back();
  p.step(2);
  EXPECT_EQ(Level::ins->levelState, Level::LevelStates::Game);
  EXPECT_FALSE(p.f.engine().quitRequested());
}

TEST(LevelPlayTest, SoundButtonShowsWhetherSoundIsOn) {
  LevelPlay p;
  ASSERT_NE(US::ins, nullptr);
  ASSERT_NE(Level::ins->imgBtnSound, nullptr);
  // The starting setting is read and not assumed; two presses then check both pictures and leave
  // the sound as it was.
  const bool bOn = US::ins->bMusic;
  p.press("BtnSound");
  EXPECT_EQ(Level::ins->imgBtnSound->sprite(), !bOn ? Level::ins->spSoundOn : Level::ins->spSoundOff);
  p.press("BtnSound");
  EXPECT_EQ(Level::ins->imgBtnSound->sprite(), bOn ? Level::ins->spSoundOn : Level::ins->spSoundOff);
}

}  // namespace
