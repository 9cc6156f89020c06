// The save data: slots and their keys, loading and saving, level records, stored times, scene names,
// developer switches, and a round trip of every key through a real store file.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/services/Clock.h"
#include "platform/services/Services.h"
#include "platform/services/SettingsStore.h"
#include "platform/services/SqliteSettingsStore.h"
#include "progression/LevelSaveObj.h"
#include "progression/US.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::EngineFixture;
using LD = US::LevelDifficulties;

constexpr std::int64_t kNow = 1'700'000'000;  // the fake clock's universal time
constexpr std::int64_t kOneDay = 86400;

// Also registered as Level_010 further down, so that a US wakes in the level scene too.
void BuildUsScene(engine::Scene& s) { s.createObject("US")->addComponent<US>(); }

// One headless engine with a fake clock two hours east of UTC; every Open() is a scene change, so
// a new US loads from the store, exactly as the next scene of the game would.
class UsFixture {
 public:
  // The clock goes in before any scene is loaded, because a US without a stored reward time works
  // out its default from the current time. The offset of two hours would show up in any value
  // taken from local time.
  UsFixture() { f_.engine().services().setClock(std::make_unique<engine::FakeClock>(engine::DateTime{kNow, 7200})); }

  // Takes ownership of the store. Call it before Open(), since a US reads its values while its
  // scene loads and would otherwise have read the store that was there before.
  void UseStore(std::unique_ptr<engine::SettingsStore> store) { f_.engine().services().setSettings(std::move(store)); }

  US& Open() {
    // Loading replaces the scene of the previous Open(), and its US goes with it. A reference from
    // an earlier call must not be used after this one.
    f_.load(&BuildUsScene, "UsScene");
    return *US::ins;
  }

  EngineFixture& fixture() { return f_; }
  // Asked for anew on each call, so after UseStore it gives the new store and not the one it
  // replaced.
  engine::SettingsStore& store() { return engine::Services::settings(); }

 private:
  EngineFixture f_;
};

class USTest : public ::testing::Test {
 protected:
  // The switches belong to the class and not to one US, so a switch left on would reach the US of
  // the next test. Clearing on both sides also covers a test that stops early.
  void SetUp() override { US::ClearDevSwitches(); }
  void TearDown() override { US::ClearDevSwitches(); }

  engine::SettingsStore& store() { return fx.store(); }

  UsFixture fx;
};

TEST_F(USTest, FreshDeviceLoadsDefaultsAndWritesNothing) {
  // The capture starts before the scene is loaded, so that lines logged during loading are caught
  // as well.
  engine::LogCapture log;
  US& us = fx.Open();
  EXPECT_EQ(US::ins, &us);
  EXPECT_EQ(us.iSlotNo, 0);
  EXPECT_EQ(us.sSlot, "Slot_00_");
  // An entry of -1 marks a slot that has not been used. Choosing the slot raises it to 0, and
  // later saves put the highest level there.
  EXPECT_EQ(us.listSlotLevels, (std::array<int, 4>{-1, -1, -1, -1}));
  EXPECT_EQ(us.levelDifficulty, LD::Casual);
  EXPECT_EQ(us.gameType, US::GameTypes::Normal);
  EXPECT_EQ(us.iPurchase, 148);
  EXPECT_EQ(us.iExpAdReward, 200);
  EXPECT_EQ(us.iLevel, 0);
  EXPECT_EQ(us.iExp, 0);
  EXPECT_TRUE(us.bMusic);
  EXPECT_TRUE(us.bSoundEffect);
  EXPECT_EQ(us.iLastVideoFinishSec, -1);
  // A new slot can collect its first daily reward at once.
  EXPECT_EQ(us.iDailyRewardDay, 1);
  EXPECT_EQ(us.iDailyRewardLastSec, kNow - kOneDay);
  EXPECT_FALSE(us.bLevelTest || us.bYoda || us.bScrShot);
  EXPECT_EQ(us.iLevelTestCount, 100);
  // hasKey is needed here: getInt could not tell a missing key from a default that loading had
  // written out.
  EXPECT_FALSE(store().hasKey("iSlotNo"));
  EXPECT_FALSE(store().hasKey("Slot_00_iExp"));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(USTest, InsIsSetAtCreationAndClearedWhenItsSceneGoes) {
  US& us = fx.Open();
  EXPECT_EQ(US::ins, &us);
  // This scene holds no US, so nothing sets ins again after the old one has gone.
  fx.fixture().load([](engine::Scene& s) { s.createObject("Empty"); }, "NoSaveData");
  EXPECT_EQ(US::ins, nullptr);
}

TEST_F(USTest, ChoosingASlotOnAFreshDeviceMarksItUsedAndPlaysItsDifficulty) {
  US& us = fx.Open();
  us.SetSlot(2);
  // The fallback -9 is a value these tests do not expect in any key, so a key that was not written
  // cannot pass for a right one. -1 would not do, as it is a real entry of the slot list.
  EXPECT_EQ(store().getInt("iSlotNo", -9), 2);
  // Only the chosen entry moves, from -1 to 0. The other three must be written as well, still at
  // -1.
  const std::vector<int> expected = {-1, -1, 0, -1};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(store().getInt("Slot_02_listSlotLevels_" + std::to_string(i), -9), expected[static_cast<size_t>(i)])
        << "entry " << i;
    // The US was opened on slot 0, so this shows that the prefix had already changed when the list
    // was written.
    EXPECT_FALSE(store().hasKey("Slot_00_listSlotLevels_" + std::to_string(i)));
  }
  EXPECT_EQ(us.sSlot, "Slot_02_");
  // The slot number is also the difficulty: 0 Casual, 1 Normal, 2 Veteran, 3 Hell.
  EXPECT_EQ(us.levelDifficulty, LD::Veteran);

  // The second US has only the store to go by, so these checks show what was really saved and not
  // what was left in memory.
  US& next = fx.Open();
  EXPECT_EQ(next.iSlotNo, 2);
  EXPECT_EQ(next.sSlot, "Slot_02_");
  EXPECT_EQ(next.levelDifficulty, LD::Veteran);
  EXPECT_EQ(next.listSlotLevels, (std::array<int, 4>{-1, -1, 0, -1}));
}

TEST_F(USTest, SlotsKeepTheirOwnProgressAndShareTheSlotList) {
  US& us = fx.Open();
  us.SetSlot(1);
  us.iLevel = 12;
  us.iExp = 500;
  us.iTurretLevelUpg[0][0] = 4;
  us.SaveSettings();

  // Slot 3 has no keys yet. Its defaults must replace the values of slot 1 in memory, or the next
  // save would write 500 experience points into the wrong slot.
  us.SetSlot(3);
  EXPECT_EQ(us.iExp, 0);
  EXPECT_EQ(us.iLevel, 0);
  EXPECT_EQ(us.iTurretLevelUpg[0][0], 0);
  EXPECT_EQ(us.levelDifficulty, LD::Hell);
  // The list moved to slot 3's copy, so slot 1's progress still shows after a restart.
  US& restarted = fx.Open();
  EXPECT_EQ(restarted.iSlotNo, 3);
  // Entry 1 keeps the 12 saved while slot 1 was in play, and entry 3 is 0 because that slot has
  // just been chosen. Each slot prefix has its own copy of the whole list, so the list has to
  // travel along when the slot changes.
  EXPECT_EQ(restarted.listSlotLevels, (std::array<int, 4>{-1, 12, -1, 0}));

  restarted.SetSlot(1);
  EXPECT_EQ(restarted.iExp, 500);
  EXPECT_EQ(restarted.iLevel, 12);
  EXPECT_EQ(restarted.iTurretLevelUpg[0][0], 4);
  EXPECT_EQ(restarted.levelDifficulty, LD::Normal);
}

TEST_F(USTest, SlotNumbersOutsideTheFourSlotsAreClamped) {
  // Numbers above 3 become 3 and numbers below 0 become 0. The 4 is the first one past the end,
  // and 1 shows that a valid number is left alone.
  const std::vector<std::pair<int, int>> cases = {{7, 3}, {4, 3}, {-2, 0}, {1, 1}};
  for (const auto& [asked, slot] : cases) {
    US& us = fx.Open();
    us.SetSlot(asked);
    EXPECT_EQ(us.iSlotNo, slot) << "SetSlot(" << asked << ")";
    EXPECT_EQ(us.sSlot, "Slot_0" + std::to_string(slot) + "_");
    EXPECT_EQ(static_cast<int>(us.levelDifficulty), slot);
    EXPECT_EQ(store().getInt("iSlotNo", -9), slot);
  }
  // A stored number that is too high is clamped just like one passed to SetSlot: 9 becomes 3, and
  // the 31 points prove that slot 3 was really loaded. A negative stored number is handled
  // differently, as the next test shows.
  store().setInt("iSlotNo", 9);
  store().setInt("Slot_03_iExp", 31);
  engine::LogCapture log;
  US& us = fx.Open();
  EXPECT_TRUE(log.has("US:LoadSlotInfo -> stored iSlotNo out of range : 9"));
  EXPECT_EQ(us.iSlotNo, 3);
  EXPECT_EQ(us.iExp, 31);
}

TEST_F(USTest, NegativeStoredSlotLoadsNothingAndNeverOverwritesSlotZero) {
  // The three values under Slot_00_ play the part of real progress. If -1 were simply clamped to
  // 0, the US would work on slot 0, and a save could replace them.
  store().setInt("iSlotNo", -1);
  store().setInt("Slot_00_iExp", 500);
  store().setInt("Slot_00_iLevel", 12);
  store().setInt("Slot_00_listSlotLevels_0", 12);
  engine::LogCapture log;
  US& us = fx.Open();
  EXPECT_TRUE(log.contains("US:LoadSlotInfo -> stored iSlotNo is negative : -1"));
  EXPECT_EQ(us.iExp, 0);
  EXPECT_EQ(us.iLevel, 0);
  EXPECT_EQ(us.listSlotLevels, (std::array<int, 4>{-1, -1, -1, -1}));

  // Saves before a slot is picked keep slot 0's real progress.
  us.bMusic = false;
  // From here to SetIntForSlot every call would normally write under the slot prefix. With no slot
  // chosen they must leave no trace there, while SaveSettings still writes the values shared by
  // all slots.
  us.SaveSettings();
  LevelSaveObj lso = us.GetLevelSaveObj(3, LD::Casual);
  lso.bLocked = false;
  us.SaveLevelSaveObj(lso);
  us.SetTreasureCollected(4);
  us.SetIntForSlot("iTurUnlockInfoShown_2", 1);
  EXPECT_EQ(store().getInt("Slot_00_iExp", -9), 500);
  EXPECT_EQ(store().getInt("Slot_00_iLevel", -9), 12);
  EXPECT_EQ(store().getInt("Slot_00_listSlotLevels_0", -9), 12);
  EXPECT_FALSE(store().hasKey("Slot_00_l_3_bLocked"));
  EXPECT_FALSE(store().hasKey("Slot_00_IsTreasureCollected_4"));
  EXPECT_FALSE(store().hasKey("Slot_00_iTurUnlockInfoShown_2"));
  EXPECT_EQ(store().getInt("bMusic", -9), 0);  // global values are not the slot's

  // Picking the slot from the main menu then loads it whole.
  us.SetSlot(0);
  // The 500 and 12 come from the store. The US held zeros for both when it saved above, so they
  // would be lost if that save had reached slot 0.
  EXPECT_EQ(us.iExp, 500);
  EXPECT_EQ(us.iLevel, 12);
}

TEST_F(USTest, SavingRaisesTheHighestLevelToTheSelectedLevel) {
  US& us = fx.Open();
  us.SetSlot(1);
  us.iLevel = 7;
  // The highest level is put below the selected one on purpose. Saving takes the larger of 7 and
  // 5, in memory as well as in the store, and the slot's entry in the list follows it.
  us.iLevelUserMax = 5;
  us.SaveSettings();
  EXPECT_EQ(us.iLevelUserMax, 7);
  EXPECT_EQ(us.listSlotLevels[1], 7);
  EXPECT_EQ(store().getInt("Slot_01_iLevel", -9), 7);
  EXPECT_EQ(store().getInt("Slot_01_iLevelUserMax", -9), 7);
  EXPECT_EQ(store().getInt("Slot_01_listSlotLevels_1", -9), 7);

  // Going back to an earlier level never lowers it.
  us.iLevel = 3;
  us.SaveSettings();
  // The larger of 3 and 7 is still 7, so replaying an old level costs the player nothing.
  EXPECT_EQ(store().getInt("Slot_01_iLevelUserMax", -9), 7);
  EXPECT_EQ(store().getInt("Slot_01_listSlotLevels_1", -9), 7);
}

TEST_F(USTest, LevelRecordsKeepStarsPerDifficultyAndOneLockPerLevel) {
  US& us = fx.Open();
  us.SetSlot(0);

  // Level 0 is open whatever is stored; every other level starts locked.
  store().setInt("Slot_00_l_0_bLocked", 1);
  for (LD d : {LD::Casual, LD::Normal, LD::Veteran, LD::Hell}) EXPECT_FALSE(us.GetLevelSaveObj(0, d).bLocked);
  // With nothing stored, the record still carries the level and difficulty it was asked for.
  // SaveLevelSaveObj takes only the record, so it needs them to build the keys.
  const LevelSaveObj fresh = us.GetLevelSaveObj(5, LD::Casual);
  EXPECT_TRUE(fresh.bLocked);
  EXPECT_EQ(fresh.iStarCount, 0);
  EXPECT_EQ(fresh.iLevel, 5);
  EXPECT_EQ(fresh.levelDifficulty, LD::Casual);

  LevelSaveObj casual = fresh;
  casual.bLocked = false;
  casual.iStarCount = 3;
  us.SaveLevelSaveObj(casual);
  // The lock has one key for the level, so the unlock saved through Casual is seen here. The stars
  // have one key for each difficulty, so the three Casual stars are not.
  LevelSaveObj hell = us.GetLevelSaveObj(5, LD::Hell);
  EXPECT_FALSE(hell.bLocked);  // unlocking opened it in every difficulty
  EXPECT_EQ(hell.iStarCount, 0);
  hell.iStarCount = 1;
  us.SaveLevelSaveObj(hell);

  // Star keys name the difficulty between level and field, while the lock key has no such part.
  EXPECT_EQ(store().getInt("Slot_00_l_5_Casual_iStarCount", -9), 3);
  EXPECT_EQ(store().getInt("Slot_00_l_5_Hell_iStarCount", -9), 1);
  EXPECT_EQ(store().getInt("Slot_00_l_5_bLocked", -9), 0);
  EXPECT_EQ(us.GetLevelSaveObj(5, LD::Casual).iStarCount, 3);
  EXPECT_EQ(us.GetLevelSaveObj(5, LD::Normal).iStarCount, 0);

  // A locked record of level 0 is stored open.
  LevelSaveObj first = us.GetLevelSaveObj(0, LD::Casual);
  first.bLocked = true;
  us.SaveLevelSaveObj(first);
  EXPECT_EQ(store().getInt("Slot_00_l_0_bLocked", -9), 0);

  us.iLevel = 5;
  us.levelDifficulty = LD::Hell;
  // The level and difficulty come from the fields set just above. One star proves that the Hell
  // record was read: the Casual one has three.
  const LevelSaveObj current = us.GetLeveSaveObjCurrentLevel();
  EXPECT_EQ(current.iLevel, 5);
  EXPECT_EQ(current.levelDifficulty, LD::Hell);
  EXPECT_EQ(current.iStarCount, 1);
}

TEST_F(USTest, TreasuresAndSlotIntegersLiveUnderTheSlotPrefix) {
  US& us = fx.Open();
  us.SetSlot(1);
  EXPECT_FALSE(us.IsTreasureCollected(12));
  us.SetTreasureCollected(12);
  EXPECT_TRUE(us.IsTreasureCollected(12));
  EXPECT_EQ(store().getInt("Slot_01_IsTreasureCollected_12", -9), 1);
  store().setInt("Slot_01_IsTreasureCollected_13", 2);  // a later version's state: opened, never paid twice
  EXPECT_TRUE(us.IsTreasureCollected(13));

  // The fallback 7 is neither 0 nor the 1 stored next, so getting it back shows that the key was
  // missing and the caller's value was used.
  EXPECT_EQ(us.GetIntForSlot("iTurUnlockInfoShown_3", 7), 7);
  us.SetIntForSlot("iTurUnlockInfoShown_3", 1);
  EXPECT_EQ(us.GetIntForSlot("iTurUnlockInfoShown_3", 7), 1);
  EXPECT_EQ(store().getInt("Slot_01_iTurUnlockInfoShown_3", -9), 1);

  // Slot 2 has its own prefix, so both the treasure and the integer set in slot 1 read as missing
  // here.
  us.SetSlot(2);
  EXPECT_FALSE(us.IsTreasureCollected(12));
  EXPECT_EQ(us.GetIntForSlot("iTurUnlockInfoShown_3", 0), 0);
}

TEST_F(USTest, ResetAllUserSettingsKeepsRecordsTreasuresNoticesAndTheGameType) {
  US& us = fx.Open();
  us.SetSlot(2);
  LevelSaveObj lso = us.GetLevelSaveObj(4, LD::Veteran);
  lso.bLocked = false;
  lso.iStarCount = 2;
  us.SaveLevelSaveObj(lso);
  us.SetTreasureCollected(4);
  us.SetIntForSlot("iTurUnlockInfoShown_6", 1);
  us.iExp = 900;
  us.iLevel = 9;
  us.iTurretRadiusUpg[3] = 2;
  us.gameType = US::GameTypes::SingleLife;
  // Everything is saved before the reset, so the zeros found in the store below must have been
  // written over real values.
  us.SaveSettings();

  us.ResetAllUserSettings();
  EXPECT_EQ(us.iExp, 0);
  EXPECT_EQ(us.iLevel, 0);
  EXPECT_EQ(us.iTurretRadiusUpg[3], 0);
  EXPECT_EQ(us.gameType, US::GameTypes::SingleLife);
  EXPECT_EQ(us.iSlotNo, 2);
  // No SaveSettings stands between the reset and these checks: the reset writes its defaults to
  // the store itself.
  EXPECT_EQ(store().getInt("Slot_02_iExp", -9), 0);
  EXPECT_EQ(store().getInt("Slot_02_iTurretRadiusUpg_3", -9), 0);
  // SingleLife is stored as 1, so this also tells the kept type from Normal, which a full reset
  // would have left.
  EXPECT_EQ(store().getInt("Slot_02_gameType", -9), 1);

  const LevelSaveObj kept = us.GetLevelSaveObj(4, LD::Veteran);
  EXPECT_FALSE(kept.bLocked);
  EXPECT_EQ(kept.iStarCount, 2);
  EXPECT_TRUE(us.IsTreasureCollected(4));
  EXPECT_EQ(us.GetIntForSlot("iTurUnlockInfoShown_6", 0), 1);
}

TEST_F(USTest, FlagsReadTrueOnlyForOne) {
  // A 2 or a -1 would become true in a plain C++ conversion from int to bool, but here counts as
  // off. Only the missing key falls back to the default, which is on.
  const std::vector<std::pair<std::optional<int>, bool>> cases = {
      {std::nullopt, true}, {1, true}, {0, false}, {2, false}, {-1, false}};
  for (const auto& [stored, expected] : cases) {
    if (stored) {
      store().setInt("bMusic", *stored);
      store().setInt("bSoundEffect", *stored);
    } else {
      // The keys are removed for the absent case, so it does not depend on its place in the table
      // or on what another case stored.
      store().deleteKey("bMusic");
      store().deleteKey("bSoundEffect");
    }
    US& us = fx.Open();
    EXPECT_EQ(us.bMusic, expected) << "stored " << stored.value_or(-99);
    EXPECT_EQ(us.bSoundEffect, expected) << "stored " << stored.value_or(-99);
  }
}

TEST_F(USTest, StoredTimesMustBePlainDecimalIntegers) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  struct Case {
    std::optional<std::string> stored;
    std::int64_t expected;  // -1: read as absent
  };
  // The accepted form is an optional minus sign and digits that fit into 64 bits. A plus sign, a
  // space, a fraction, a hex prefix or a trailing letter spoils the whole text; no leading part
  // such as the 12 of "12x" is used. The text "-1" is well formed, but it equals the value that
  // stands for no time.
  const std::vector<Case> cases = {
      {std::nullopt, -1},
      {"-1", -1},
      {"1700000123", 1'700'000'123},
      {"0", 0},
      {"-5", -5},
      {"9007199254740993", 9'007'199'254'740'993},  // 2^53 + 1: a double would lose the 3
      {"9223372036854775807", kMax},
      {"-9223372036854775808", kMin},
      {"9223372036854775808", -1},  // one past the largest
      {"", -1},
      {"abc", -1},
      {"12x", -1},
      {"+5", -1},
      {" 5", -1},
      {"5 ", -1},
      {"1.5", -1},
      {"0x10", -1},
  };
  engine::LogCapture log;
  for (const Case& c : cases) {
    store().deleteKey("Slot_00_iLastVideoFinishSec");
    store().deleteKey("Slot_00_iDailyRewardLastSec");
    // A day of 4 is stored in every round, so the checks below can see whether it was kept or
    // dropped together with the time.
    store().setInt("Slot_00_iDailyRewardDay", 4);
    if (c.stored) {
      store().setString("Slot_00_iLastVideoFinishSec", *c.stored);
      store().setString("Slot_00_iDailyRewardLastSec", *c.stored);
    }
    US& us = fx.Open();
    const std::string what = c.stored ? "\"" + *c.stored + "\"" : "absent";
    EXPECT_EQ(us.iLastVideoFinishSec, c.expected) << what;
    // The reward day means nothing without the time of the last reward. When that time is absent,
    // both start over: one day ago and day 1, although a 4 is stored.
    if (c.expected == -1) {
      EXPECT_EQ(us.iDailyRewardLastSec, kNow - kOneDay) << what;
      EXPECT_EQ(us.iDailyRewardDay, 1) << what;
    } else {
      // The other numbers are taken as they stand, even -5 and both 64-bit limits, and the stored
      // day 4 survives with them.
      EXPECT_EQ(us.iDailyRewardLastSec, c.expected) << what;
      EXPECT_EQ(us.iDailyRewardDay, 4) << what;
    }
  }

  // One capture spans the whole loop. The line names the key and quotes the text as stored, which
  // makes stray spaces visible in the log.
  EXPECT_TRUE(log.has("US:LoadSettings -> stored time is not a decimal integer : Slot_00_iLastVideoFinishSec = \"12x\""));

  // A time stored as a number is not ours either.
  store().setInt("Slot_00_iLastVideoFinishSec", 77);
  EXPECT_EQ(fx.Open().iLastVideoFinishSec, -1);
}

TEST_F(USTest, StoredValuesOutsideTheirRangeAreClampedAndLogged) {
  struct Case {
    const char* key;
    int stored;
    int expected;
    // A pointer to a data member lets one loop check different int fields, read below as
    // us.*(c.field).
    int US::*field;
  };
  // Levels run from 0 to 100, so -3 becomes 0 and 250 becomes 100. The reward day starts at 1, so
  // a stored 0 is raised to 1 and not left alone.
  const std::vector<Case> cases = {
      {"Slot_00_iLevel", -3, 0, &US::iLevel},
      {"Slot_00_iLevel", 250, 100, &US::iLevel},
      {"Slot_00_iLevelUserMax", -1, 0, &US::iLevelUserMax},
      {"Slot_00_iExp", -40, 0, &US::iExp},
      {"Slot_00_iDailyRewardDay", 0, 1, &US::iDailyRewardDay},
  };
  for (const Case& c : cases) {
    store().deleteAll();
    // A valid reward time is needed for the iDailyRewardDay case. Without one, the day is set to 1
    // whatever is stored, and the expected 1 would appear even if nothing were clamped.
    store().setString("Slot_00_iDailyRewardLastSec", "1000");
    store().setInt(c.key, c.stored);
    engine::LogCapture log;
    US& us = fx.Open();
    EXPECT_EQ(us.*(c.field), c.expected) << c.key << " = " << c.stored;
    EXPECT_TRUE(log.has(std::string("US:LoadSettings -> stored value out of range : ") + c.key + " = " +
                        std::to_string(c.stored)))
        << c.key;
  }

  // The level after the last one is a real value (every level won), and so are large counts.
  engine::LogCapture log;
  store().deleteAll();
  store().setInt("Slot_00_iLevel", 100);
  store().setInt("Slot_00_iTurretLevelUpg_3_2", 40);
  store().setInt("Slot_00_iTurretRadiusUpg_9", -2);
  // A game type has no nearest neighbour to clamp to. The unknown 9 falls back to Normal and not
  // to the last type.
  store().setInt("Slot_00_gameType", 9);
  US& us = fx.Open();
  EXPECT_EQ(us.iLevel, 100);
  EXPECT_EQ(us.iTurretLevelUpg[3][2], 40);
  EXPECT_EQ(us.iTurretRadiusUpg[9], 0);
  EXPECT_EQ(us.gameType, US::GameTypes::Normal);
  EXPECT_TRUE(log.has("US:LoadSettings -> stored value out of range : Slot_00_gameType = 9"));
  store().setInt("Slot_00_gameType", 1);
  EXPECT_EQ(fx.Open().gameType, US::GameTypes::SingleLife);
}

// Hostile numbers: every stored value is kept within what the game itself can reach, so that no
// later sum overflows.
TEST_F(USTest, AbsurdStoredValuesAreClampedToWhatTheGameCanReach) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct Case {
    const char* key;
    int stored;
    int expected;
    // A function is used and not a member pointer, because some of these values sit inside arrays
    // and the star counts are read through GetLevelSaveObj.
    std::function<int(const US&)> read;
  };
  // The star total stops at 300, which is 100 levels with 3 stars each; the last case shows the
  // limit of 3 for one level. Entries of the slot list may go down to -1, the mark of an unused
  // slot, while the other lower limits here are 0.
  const std::vector<Case> cases = {
      {"Slot_00_iExp", kMax, US::iExpMax, [](const US& u) { return u.iExp; }},
      {"Slot_00_iExpAdReward", kMax, US::iExpMax, [](const US& u) { return u.iExpAdReward; }},
      {"Slot_00_iStartedLevelCount", kMax, US::iCountMax, [](const US& u) { return u.iStartedLevelCount; }},
      {"Slot_00_iVideoWatchCount", kMax, US::iCountMax, [](const US& u) { return u.iVideoWatchCount; }},
      {"Slot_00_iDailyRewardDay", kMax, US::iCountMax, [](const US& u) { return u.iDailyRewardDay; }},
      {"iAppStartCount", kMax, US::iCountMax, [](const US& u) { return u.iAppStartCount; }},
      {"Slot_00_iTotalStarCount_0", kMax, 300, [](const US& u) { return u.iTotalStarCount[0]; }},
      {"Slot_00_iTotalStarCount_3", kMin, 0, [](const US& u) { return u.iTotalStarCount[3]; }},
      {"Slot_00_iTurretRadiusUpg_4", 8800, US::iUpgradeLevelMax, [](const US& u) { return u.iTurretRadiusUpg[4]; }},
      {"Slot_00_iTurretTimeUpg_8", kMax, US::iUpgradeLevelMax, [](const US& u) { return u.iTurretTimeUpg[8]; }},
      {"Slot_00_iTurretLevelUpg_1_0", 2000, US::iUpgradeLevelMax, [](const US& u) { return u.iTurretLevelUpg[1][0]; }},
      {"Slot_00_listSlotLevels_2", kMin, -1, [](const US& u) { return u.listSlotLevels[2]; }},
      {"Slot_00_listSlotLevels_1", kMax, 100, [](const US& u) { return u.listSlotLevels[1]; }},
      {"Slot_00_l_4_Casual_iStarCount", kMin, 0,
       [](const US& u) { return u.GetLevelSaveObj(4, LD::Casual).iStarCount; }},
      {"Slot_00_l_4_Casual_iStarCount", kMax, 3,
       [](const US& u) { return u.GetLevelSaveObj(4, LD::Casual).iStarCount; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
    store().deleteAll();
    // As above, the reward day is only read from the store when a usable time stands beside it.
    store().setString("Slot_00_iDailyRewardLastSec", "1000");
    store().setInt(c.key, c.stored);
    engine::LogCapture log;
    US& us = fx.Open();
    // The value is read before the log is checked, because the star cases fetch their record only
    // at this point.
    EXPECT_EQ(c.read(us), c.expected);
    EXPECT_TRUE(log.has(std::string("US:LoadSettings -> stored value out of range : ") + c.key + " = " +
                        std::to_string(c.stored)));
    // Whatever the game holds in memory is saved within range as well.
    us.iExp = kMax;
    // Setting the fields directly goes round the checks made on loading, so the limits found in
    // the store must come from SaveSettings.
    us.iTurretRadiusUpg[0] = kMax;
    us.SaveSettings();
    EXPECT_EQ(store().getInt("Slot_00_iExp"), US::iExpMax);
    EXPECT_EQ(store().getInt("Slot_00_iTurretRadiusUpg_0"), US::iUpgradeLevelMax);
  }

  struct Sum {
    int value, add, max, expected;
  };
  // The sum is held between 0 and the given maximum and must not overflow on the way. Two largest
  // ints give the largest int, two smallest give 0, 10 and -50 also give 0, and 10 and 5 give a
  // plain 15.
  for (const Sum& c : {Sum{US::iExpMax, 500, US::iExpMax, US::iExpMax}, Sum{kMax, kMax, kMax, kMax},
                       Sum{10, 5, 100, 15}, Sum{10, -50, 100, 0}, Sum{kMin, kMin, 100, 0}}) {
    EXPECT_EQ(US::AddSaturated(c.value, c.add, c.max), c.expected) << c.value << " + " << c.add;
  }
}

TEST_F(USTest, StoredValuesOfTheWrongTypeAreLoggedAndReadAsTheirDefaults) {
  struct Case {
    const char* key;
    std::function<void(engine::SettingsStore&)> store;
    std::function<bool(const US&)> isDefault;
  };
  // Each stored value would differ from the default if it were converted: slot 2, music off, level
  // 7, 900 points. A silent conversion from text or float would therefore fail the check.
  const std::vector<Case> cases = {
      {"iSlotNo", [](engine::SettingsStore& s) { s.setString("iSlotNo", "2"); },
       [](const US& u) { return u.iSlotNo == 0; }},
      {"iSlotNo", [](engine::SettingsStore& s) { s.setFloat("iSlotNo", 2.0f); },
       [](const US& u) { return u.iSlotNo == 0; }},
      {"bMusic", [](engine::SettingsStore& s) { s.setString("bMusic", "0"); }, [](const US& u) { return u.bMusic; }},
      {"Slot_00_iLevel", [](engine::SettingsStore& s) { s.setFloat("Slot_00_iLevel", 7.0f); },
       [](const US& u) { return u.iLevel == 0; }},
      {"Slot_00_iExp", [](engine::SettingsStore& s) { s.setString("Slot_00_iExp", "900"); },
       [](const US& u) { return u.iExp == 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    store().deleteAll();
    c.store(store());
    engine::LogCapture log;
    US& us = fx.Open();
    EXPECT_TRUE(c.isDefault(us));
    const std::string sLine = std::string("US:LoadSettings -> stored value is not an integer : ") + c.key + " : ";
    // Only the start of the line is compared, up to the key. The rest is left open, so the test
    // does not depend on how the stored value is described.
    EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(),
                            [&](const std::string& l) { return l.starts_with(sLine); }))
        << testing::PrintToString(log.lines());
  }
  // A stored integer equal to the default is no such value.
  store().deleteAll();
  // A loader that spotted wrong types by getting its fallback back would mistake this stored 0 for
  // one. The empty log shows that it does not.
  store().setInt("iSlotNo", 0);
  engine::LogCapture log;
  fx.Open();
  EXPECT_TRUE(log.lines().empty()) << testing::PrintToString(log.lines());
}

TEST_F(USTest, LevelScenesAndAnalyticsLabelsCountFromOneInThreeDigits) {
  struct Case {
    int iLevel;
    const char* scene;
    const char* label;
  };
  // The cases sit where the number of digits changes. Level indexes start at 0 and names at 1, so
  // 8 gives 009, 9 gives 010, 98 gives 099 and 99 gives 100.
  const std::vector<Case> cases = {
      {0, "Level_001", "l_001"}, {7, "Level_008", "l_008"},  {8, "Level_009", "l_009"},
      {9, "Level_010", "l_010"}, {41, "Level_042", "l_042"}, {98, "Level_099", "l_099"},
      {99, "Level_100", "l_100"},
  };
  US& us = fx.Open();
  for (const Case& c : cases) {
    us.iLevel = c.iLevel;
    EXPECT_EQ(us.GetLevelSceneName(), c.scene);
    // The label is made from the number passed in, without a US, while the scene name above is
    // made from the iLevel field.
    EXPECT_EQ(US::GetLevelStringForAnalytics(c.iLevel), c.label);
  }
  us.iLevel = 9;
  // Set on this one object and not through SetDevSwitch, so the US already in use changes the
  // scene name at once.
  us.bScrShot = true;
  EXPECT_EQ(us.GetLevelSceneName(), "Level_010_scrshot");
}

TEST_F(USTest, LoadLevelChangesSceneAndTheNextSceneLoadsTheSameSlot) {
  engine::SceneManager& scenes = fx.fixture().engine().scenes();
  // LoadLevel finds its scene by name, so Level_010 must be registered before it is asked for. It
  // is the scene for iLevel 9.
  scenes.registerScene("Level_010", &BuildUsScene);
  US& us = fx.Open();
  us.SetSlot(1);
  us.iLevel = 9;
  us.iExp = 321;
  // The US in the next scene takes its values from the store and not from this object, so they are
  // saved before leaving.
  us.SaveSettings();
  us.LoadLevel();
  EXPECT_EQ(scenes.activeScene()->name(), "UsScene");  // not before the frame ends
  fx.fixture().step();
  ASSERT_EQ(scenes.activeScene()->name(), "Level_010");
  // The old scene has gone and the reference us with it. From here on the test reaches the save
  // data through US::ins only.
  ASSERT_NE(US::ins, nullptr);
  EXPECT_EQ(US::ins->gameObject()->scene()->name(), "Level_010");
  EXPECT_EQ(US::ins->iSlotNo, 1);
  EXPECT_EQ(US::ins->iLevel, 9);
  EXPECT_EQ(US::ins->iExp, 321);

  // A level without a scene is logged by the engine and play stays where it is.
  engine::LogCapture log;
  // The field is set directly, so the limit applied on loading does not step in. The name asked
  // for is one higher, Level_151, for which no scene is registered.
  US::ins->iLevel = 150;
  US::ins->LoadLevel();
  fx.fixture().step();
  EXPECT_EQ(scenes.activeScene()->name(), "Level_010");
  EXPECT_TRUE(log.contains("Level_151"));
}

TEST_F(USTest, DatesConvertToUniversalSecondsAndBack) {
  // unixSeconds is universal time already. The same moment seen two hours east or five hours west
  // gives the same seconds, so the offset must not be added or taken away.
  EXPECT_EQ(US::GetDateInSec(engine::DateTime{kNow, 7200}), kNow);
  EXPECT_EQ(US::GetDateInSec(engine::DateTime{kNow, -18000}), kNow);
  // This is 2^53 + 1, which a double cannot hold exactly, so a conversion that passed through
  // floating point would come back changed.
  const std::int64_t big = 9'007'199'254'740'993;
  const engine::DateTime back = US::GetDateFromSec(big);
  EXPECT_EQ(back.unixSeconds, big);
  EXPECT_TRUE(back.isUniversal());
  // A time before 1970 is negative and must survive the trip as well.
  EXPECT_EQ(US::GetDateInSec(US::GetDateFromSec(-12345)), -12345);
}

TEST_F(USTest, DevSwitchesAreTurnedOnByFieldNameOnly) {
  // The name must match exactly, including case and spaces. iLevelTestCount and bMusic are real
  // fields of US but no switches, so they are refused too.
  const std::vector<std::pair<const char*, bool>> names = {
      {"bLevelTest", true}, {"bYoda", true},           {"bScrShot", true}, {"byoda", false},
      {"", false},          {"iLevelTestCount", false}, {"bMusic", false},  {"bYoda ", false},
  };
  for (const auto& [name, known] : names) EXPECT_EQ(US::SetDevSwitch(name), known) << "\"" << name << "\"";
  // The loop above really turned all three switches on. The US opened next shows that clearing
  // them worked.
  US::ClearDevSwitches();
  US& us = fx.Open();
  EXPECT_FALSE(us.bLevelTest || us.bYoda || us.bScrShot);

  // A US already there keeps its switches; the next one takes the developer's choice.
  ASSERT_TRUE(US::SetDevSwitch("bScrShot"));
  EXPECT_FALSE(us.bScrShot);
  EXPECT_TRUE(fx.Open().bScrShot);
}

TEST_F(USTest, YodaOpensEveryLevelAtLevelFortyWhenASlotIsChosen) {
  // The 700 points are stored first, so that the 0 below shows progress being replaced and not
  // merely absent.
  store().setInt("Slot_01_iExp", 700);
  ASSERT_TRUE(US::SetDevSwitch("bYoda"));
  US& us = fx.Open();
  // With this switch on, the new values appear once SetSlot is called, and they are written to
  // that slot's keys without a separate save.
  us.SetSlot(1);
  EXPECT_EQ(us.iLevel, 40);
  EXPECT_EQ(us.iLevelUserMax, 40);
  EXPECT_EQ(us.iExp, 0);
  EXPECT_EQ(us.iExpAdReward, 1350);
  EXPECT_EQ(store().getInt("Slot_01_iLevel", -9), 40);
  EXPECT_EQ(store().getInt("Slot_01_iExpAdReward", -9), 1350);
  // Level 0 is open in any case, so the samples start at 1, the first level that can be locked,
  // and end at 99, the last one.
  for (int L : {1, 50, 99}) EXPECT_FALSE(us.GetLevelSaveObj(L, LD::Normal).bLocked) << L;
}

TEST_F(USTest, ScreenshotSwitchOpensEveryLevelWithoutSavingTheHighestLevel) {
  ASSERT_TRUE(US::SetDevSwitch("bScrShot"));
  US& us = fx.Open();
  us.SetSlot(0);
  EXPECT_EQ(us.iLevelUserMax, 99);
  // The raised level stays in memory after SetSlot, so the slot's stored highest level is not
  // touched by taking screenshots.
  EXPECT_FALSE(store().hasKey("Slot_00_iLevelUserMax"));
  EXPECT_FALSE(us.GetLevelSaveObj(99, LD::Casual).bLocked);
  us.iLevel = 3;
  EXPECT_EQ(us.GetLevelSceneName(), "Level_004_scrshot");
}

TEST_F(USTest, LevelTestSwitchWipesTheStoreButKeepsSlotLevelAndSound) {
  // Slot, music and level are the values that must outlive the wipe; the points, the treasure and
  // the foreign key must not. Music is stored as off, because on is the default and would prove
  // nothing.
  store().setInt("iSlotNo", 2);
  store().setInt("bMusic", 0);
  store().setInt("Slot_02_iLevel", 100);
  store().setInt("Slot_02_iExp", 500);
  store().setInt("Slot_02_IsTreasureCollected_3", 1);
  // A key that US does not know shows that the whole store is emptied and not just the keys US
  // writes.
  store().setString("someone_elses_key", "x");
  ASSERT_TRUE(US::SetDevSwitch("bLevelTest"));
  engine::LogCapture log;
  US& us = fx.Open();
  EXPECT_TRUE(log.has("************debug only begin US RESET**************"));
  EXPECT_FALSE(store().hasKey("someone_elses_key"));
  EXPECT_FALSE(us.IsTreasureCollected(3));
  EXPECT_EQ(us.iSlotNo, 2);
  EXPECT_EQ(us.levelDifficulty, LD::Veteran);
  EXPECT_FALSE(us.bMusic);
  EXPECT_EQ(us.iExp, 0);
  EXPECT_EQ(us.iLevel, 99);  // capped at iLevelTestCount - 1
  EXPECT_EQ(us.iLevelUserMax, 99);
  // The wipe removed these keys, so finding them again shows that the values carried over in
  // memory were saved afterwards. The points come back as an explicit 0.
  EXPECT_EQ(store().getInt("iSlotNo", -9), 2);
  EXPECT_EQ(store().getInt("Slot_02_iLevelUserMax", -9), 99);
  EXPECT_EQ(store().getInt("Slot_02_iExp", -9), 0);
  for (int L : {1, 42, 99}) EXPECT_FALSE(us.GetLevelSaveObj(L, LD::Veteran).bLocked) << L;
}

// ---- every key through a real store file ------------------------------------------------------

class TempDir {
 public:
  TempDir() {
    // mkdtemp writes the final name over the six X characters, so it needs a buffer it may change.
    // That is why the pattern is a string of its own.
    std::string pattern = (fs::temp_directory_path() / "bm-us-XXXXXX").string();
    // A fatal ASSERT returns from the function it stands in, which a constructor does not allow,
    // so the failure is only recorded here.
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
  }
  ~TempDir() {
    // With an error code, a failed removal is reported through ec and not thrown, since an
    // exception must not leave a destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Distinct values for every stored field of slot 2, so a key written under the wrong name or read
// into the wrong field cannot go unnoticed.
void FillEveryField(US& us) {
  // Each number has to lie within the limits that US applies on saving and loading. One outside
  // would come back clamped and fail the round trip. Most also differ from the defaults, so a key
  // that was not read is noticed.
  us.iPurchase = 149;
  us.iLevel = 17;
  us.iLevelUserMax = 23;
  us.iExp = 12345;
  us.iExpAdReward = 375;
  us.iTotalStarCount = {11, 12, 13, 14};
  us.gameType = US::GameTypes::Endless;
  for (int t = 0; t < TurUpgMngr::iTurretCount; ++t) {
    for (int d = 0; d < TurUpgMngr::iDamageTypeCount; ++d) {
      // Turret 3 with damage type 2 gets 132. The damage index stays below 10, so no two cells of
      // this table share a number and swapped indexes show up.
      us.iTurretLevelUpg[static_cast<size_t>(t)][static_cast<size_t>(d)] = 100 + 10 * t + d;
    }
    us.iTurretRadiusUpg[static_cast<size_t>(t)] = 200 + t;
    us.iTurretTimeUpg[static_cast<size_t>(t)] = 300 + t;
  }
  // Music and sound get opposite values, so that mixing up the two keys would be noticed.
  us.bMusic = false;
  us.bSoundEffect = true;
  us.iVideoWatchCount = 41;
  us.iStartedLevelCount = 42;
  us.iAppStartCount = 43;
  us.iDailyRewardDay = 6;
  us.iDailyRewardLastSec = 1'700'000'123;
  us.iLastVideoFinishSec = 9'007'199'254'740'993;
}

// The key scheme, spelled out independently of the code under test: name and stored int value.
std::vector<std::pair<std::string, int>> ExpectedIntKeys() {
  std::vector<std::pair<std::string, int>> keys = {
      {"iSlotNo", 2}, {"bMusic", 0}, {"bSoundEffect", 1}, {"iAppStartCount", 43},
  };
  const std::string s = "Slot_02_";
  // Entry 2 of the list is 23, the highest level, and not the selected 17. The field iPurchase is
  // stored under the name iUsc0. The list and levelDifficulty follow from choosing slot 2, and the
  // keys for levels 5 and 9, the treasure and the notice come from separate calls in the test, not
  // from FillEveryField.
  const std::vector<std::pair<std::string, int>> slotKeys = {
      {"listSlotLevels_0", -1},   {"listSlotLevels_1", -1},   {"listSlotLevels_2", 23}, {"listSlotLevels_3", -1},
      {"iUsc0", 149},             {"iLevel", 17},             {"iLevelUserMax", 23},    {"iExp", 12345},
      {"iExpAdReward", 375},      {"iTotalStarCount_0", 11},  {"iTotalStarCount_1", 12}, {"iTotalStarCount_2", 13},
      {"iTotalStarCount_3", 14},  {"levelDifficulty", 2},     {"gameType", 2},          {"iVideoWatchCount", 41},
      {"iStartedLevelCount", 42}, {"iDailyRewardDay", 6},     {"l_5_Casual_iStarCount", 3},
      {"l_5_Hell_iStarCount", 1}, {"l_5_bLocked", 0},         {"l_9_bLocked", 1},       {"IsTreasureCollected_7", 1},
      {"iTurUnlockInfoShown_9", 1},
  };
  for (const auto& [k, v] : slotKeys) keys.emplace_back(s + k, v);
  // The counts are written as plain numbers and not taken from TurUpgMngr. If the code handled
  // fewer turrets or damage types, keys would be missing here, whereas a shared constant would
  // shrink both sides alike.
  for (int t = 0; t < 11; ++t) {
    for (int d = 0; d < 4; ++d) {
      keys.emplace_back(s + "iTurretLevelUpg_" + std::to_string(t) + "_" + std::to_string(d), 100 + 10 * t + d);
    }
    keys.emplace_back(s + "iTurretRadiusUpg_" + std::to_string(t), 200 + t);
    keys.emplace_back(s + "iTurretTimeUpg_" + std::to_string(t), 300 + t);
  }
  return keys;
}

// Both times are stored as text, which keeps the full 64-bit number; the second one does not fit
// into an int.
const std::vector<std::pair<std::string, std::string>> kExpectedStringKeys = {
    {"Slot_02_iDailyRewardLastSec", "1700000123"},
    {"Slot_02_iLastVideoFinishSec", "9007199254740993"},
};

// Its own test: it needs two engines one after the other, and only one may live at a time.
TEST(USStoreFileTest, EveryKeyRoundTripsThroughAStoreFile) {
  // This test does not use the USTest fixture, so it has to clear the switches itself.
  US::ClearDevSwitches();
  // Declared before both fixtures and so destroyed last, which means the directory is removed only
  // after the reader has gone too.
  TempDir dir;
  {
    UsFixture writer;
    auto file = engine::SqliteSettingsStore::open(dir.path());
    ASSERT_NE(file, nullptr);
    writer.UseStore(std::move(file));
    US& us = writer.Open();
    us.SetSlot(2);
    // The fields are filled after SetSlot, because choosing a slot loads that slot's values over
    // whatever was in memory.
    FillEveryField(us);
    us.SaveSettings();
    LevelSaveObj casual = us.GetLevelSaveObj(5, LD::Casual);
    casual.bLocked = false;
    casual.iStarCount = 3;
    us.SaveLevelSaveObj(casual);
    // Read after the Casual record was saved, so it carries the unlocked state and saving it
    // leaves the shared lock of level 5 at 0.
    LevelSaveObj hell = us.GetLevelSaveObj(5, LD::Hell);
    hell.iStarCount = 1;
    us.SaveLevelSaveObj(hell);
    // Saved just as it was read. A missing lock key also reads as locked, so only the stored 1
    // checked below shows that the lock is written out.
    LevelSaveObj locked = us.GetLevelSaveObj(9, LD::Normal);
    us.SaveLevelSaveObj(locked);
    us.SetTreasureCollected(7);
    us.SetIntForSlot("iTurUnlockInfoShown_9", 1);
    // What follows relies on the file alone, so the test stops here if the values could not be
    // written.
    ASSERT_TRUE(writer.store().flush());
  }  // the engine goes and closes the file

  UsFixture reader;
  auto file = engine::SqliteSettingsStore::open(dir.path());
  ASSERT_NE(file, nullptr);
  reader.UseStore(std::move(file));
  engine::SettingsStore& store = reader.store();
  // The raw keys are checked before Open(), while no US of this engine has run. They are therefore
  // exactly what the writer left behind.
  for (const auto& [key, value] : ExpectedIntKeys()) {
    EXPECT_EQ(store.getInt(key, -999999), value) << key;
  }
  for (const auto& [key, value] : kExpectedStringKeys) EXPECT_EQ(store.getString(key, "absent"), value) << key;

  US& us = reader.Open();
  US expected;  // never awoken: only a holder of the values written above
  FillEveryField(expected);
  // Slot, prefix, list and difficulty are not set by FillEveryField, so they are compared with
  // literal values and not with the holder.
  EXPECT_EQ(us.iSlotNo, 2);
  EXPECT_EQ(us.sSlot, "Slot_02_");
  EXPECT_EQ(us.listSlotLevels, (std::array<int, 4>{-1, -1, 23, -1}));
  EXPECT_EQ(us.levelDifficulty, LD::Veteran);
  EXPECT_EQ(us.gameType, expected.gameType);
  EXPECT_EQ(us.iPurchase, expected.iPurchase);
  EXPECT_EQ(us.iLevel, expected.iLevel);
  EXPECT_EQ(us.iLevelUserMax, expected.iLevelUserMax);
  EXPECT_EQ(us.iExp, expected.iExp);
  EXPECT_EQ(us.iExpAdReward, expected.iExpAdReward);
  EXPECT_EQ(us.iTotalStarCount, expected.iTotalStarCount);
  EXPECT_EQ(us.iTurretLevelUpg, expected.iTurretLevelUpg);
  EXPECT_EQ(us.iTurretRadiusUpg, expected.iTurretRadiusUpg);
  EXPECT_EQ(us.iTurretTimeUpg, expected.iTurretTimeUpg);
  EXPECT_EQ(us.bMusic, expected.bMusic);
  EXPECT_EQ(us.bSoundEffect, expected.bSoundEffect);
  EXPECT_EQ(us.iVideoWatchCount, expected.iVideoWatchCount);
  EXPECT_EQ(us.iStartedLevelCount, expected.iStartedLevelCount);
  EXPECT_EQ(us.iAppStartCount, expected.iAppStartCount);
  EXPECT_EQ(us.iDailyRewardDay, expected.iDailyRewardDay);
  EXPECT_EQ(us.iDailyRewardLastSec, expected.iDailyRewardLastSec);
  EXPECT_EQ(us.iLastVideoFinishSec, expected.iLastVideoFinishSec);

  const LevelSaveObj casual = us.GetLevelSaveObj(5, LD::Casual);
  EXPECT_FALSE(casual.bLocked);
  EXPECT_EQ(casual.iStarCount, 3);
  EXPECT_EQ(us.GetLevelSaveObj(5, LD::Hell).iStarCount, 1);
  EXPECT_TRUE(us.GetLevelSaveObj(9, LD::Normal).bLocked);
  EXPECT_TRUE(us.IsTreasureCollected(7));
  EXPECT_EQ(us.GetIntForSlot("iTurUnlockInfoShown_9", 0), 1);
}

}  // namespace
