/*
 * Keeps the player's progress and settings in fields and moves them to and from the settings
 * store. Slot values lie under the prefix in sSlot; music, sound and start count lie under global
 * keys. At creation LoadSlotInfo() finds the slot and LoadSettings() fills the fields with checked
 * values; SetSlot() does this again for a later choice. Callers change fields and then call
 * SaveSettings(), which clamps and writes them. Level records and treasures have no fields here
 * and go straight to the store, so iSlotNo and sSlot must already agree when they are used.
 */
#include "progression/US.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <iterator>
#include <system_error>

#include "platform/core/Engine.h"
#include "platform/core/Excerpt.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/services/Services.h"
#include "platform/services/SettingsStore.h"
#include "progression/LevelSaveObj.h"
#include "waves/LevelInfoHelper.h"

namespace {

constexpr std::int64_t kOneDaySec = 86400;

// Global keys, shared by all slots.
constexpr std::string_view kKeySlotNo = "iSlotNo";
constexpr std::string_view kKeyMusic = "bMusic";
constexpr std::string_view kKeySoundEffect = "bSoundEffect";
constexpr std::string_view kKeyAppStartCount = "iAppStartCount";

std::string Numbered(std::string_view sKey, int iNumber) { return std::string(sKey) + std::to_string(iNumber); }

// The "_" between the numbers keeps keys apart: 1 and 12 give "1_12", 11 and 2 give "11_2".
std::string Numbered(std::string_view sKey, int iNumber0, int iNumber1) {
  return std::string(sKey) + std::to_string(iNumber0) + "_" + std::to_string(iNumber1);
}

// The difficulty's name is part of the stored key, as in "l_4_Hell_iStarCount". Changing a name in
// LevelDifficultyName() would leave the stars saved so far unfound.
std::string StarCountKey(int iLevelNo, US::LevelDifficulties levelDif) {
  return "l_" + std::to_string(iLevelNo) + "_" + US::LevelDifficultyName(levelDif) + "_iStarCount";
}

std::string LockedKey(int iLevelNo) { return "l_" + std::to_string(iLevelNo) + "_bLocked"; }

int ClampSlot(int iSlotNoNew) { return std::clamp(iSlotNoNew, 0, US::iSlotCount - 1); }

// A plain decimal integer ("-" allowed, nothing else around it) that fits 64 bits.
bool ParseDecimal(std::string_view s, std::int64_t& iOut) {
  // iOut is written only on success. from_chars takes no leading space or "+" and stops at the
  // first foreign character, so the pointer check below is what refuses "12x".
  if (s.empty()) return false;
  std::int64_t v = 0;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || ptr != s.data() + s.size()) return false;
  iOut = v;
  return true;
}

}  // namespace

// ---- creation and destruction ---------------------------------------------------------------

void US::awake() {
  // The switches are copied once, here. A later SetDevSwitch() changes the AsBuilt values and
  // leaves this object as it is.
  bLevelTest = bLevelTestAsBuilt;
  bYoda = bYodaAsBuilt;
  bScrShot = bScrShotAsBuilt;
  iLevelTestCount = 100;

  listSlotLevels.fill(-1);
  bMusic = bSoundEffect = true;
  for (auto& row : iTurretLevelUpg) row.fill(0);
  iTurretRadiusUpg.fill(0);
  iTurretTimeUpg.fill(0);
  iTotalStarCount.fill(0);

  ins = this;
  iSlotNo = 0;
  // Defaults come before the load, because LoadSlotInfo() returns without reading any settings
  // when the stored slot number is negative.
  ResetSettings();
  LoadSlotInfo();

  // Runs after the load, since it carries the loaded slot, level and sound switches over the wipe.
  if (bLevelTest) DevReset();
}

void US::onDestroy() {
  if (ins == this) ins = nullptr;
}

// ---- slots ----------------------------------------------------------------------------------

void US::LoadSlotInfo() {
  iSlotNo = ReadInt(kKeySlotNo, 0);
  // iSlotNo stays negative from here on, and SaveSlotInfo() and SaveSlotUserMax() return at once
  // on such a number. Choosing a slot with SetSlot() ends this state.
  if (iSlotNo < 0) {
    engine::Log::write("US:LoadSlotInfo -> stored iSlotNo is negative : " + std::to_string(iSlotNo) +
                       " : no slot loaded");
    return;
  }
  if (iSlotNo >= iSlotCount) {
    engine::Log::write("US:LoadSlotInfo -> stored iSlotNo out of range : " + std::to_string(iSlotNo));
  }
  // A number that is too large leads to the last slot rather than to none.
  iSlotNo = ClampSlot(iSlotNo);
  // Must be set before the reads below, as ReadSlotInt() puts this prefix in front of each key.
  sSlot = SlotPrefix(iSlotNo);
  for (int i = 0; i < iSlotCount; ++i) {
    // -1: a slot never used.
    listSlotLevels[static_cast<std::size_t>(i)] = ReadSlotInt(Numbered("listSlotLevels_", i), -1, -1, iLevelCount);
  }
  LoadSettings();
}

void US::SaveSlotInfo() {
  if (iSlotNo < 0) return;
  iSlotNo = ClampSlot(iSlotNo);
  sSlot = SlotPrefix(iSlotNo);
  Store().setInt(kKeySlotNo, iSlotNo);
  // Every slot keeps a copy of the whole list; the one of the slot chosen last is read at start.
  for (int i = 0; i < iSlotCount; ++i) {
    SetSlotInt(Numbered("listSlotLevels_", i), listSlotLevels[static_cast<std::size_t>(i)]);
  }
}

void US::SaveSlotUserMax() {
  if (iSlotNo < 0) return;
  const int iSlot = ClampSlot(iSlotNo);
  // Only choosing a slot puts it in use: a save before that (the sound switch on the main menu,
  // a level started directly) must not show a never chosen slot as played.
  if (listSlotLevels[static_cast<std::size_t>(iSlot)] < 0) return;
  // The list in memory and the stored entry change together, so a later SaveSlotInfo() does not
  // write back an older level.
  listSlotLevels[static_cast<std::size_t>(iSlot)] = iLevelUserMax;
  SetSlotInt(Numbered("listSlotLevels_", iSlot), iLevelUserMax);
}

void US::SetSlot(int iSlotNoNew) {
  iSlotNo = ClampSlot(iSlotNoNew);
  int& iSlotLevel = listSlotLevels[static_cast<std::size_t>(iSlotNo)];
  // Turns "never used" into "used, at level 0", which lets SaveSlotUserMax() record progress for
  // this slot from now on.
  if (iSlotLevel < 0) iSlotLevel = 0;
  sSlot = SlotPrefix(iSlotNo);
  SaveSlotInfo();
  // Replaces the fields with the new slot's values. Changes to the previous slot that were not
  // saved before SetSlot() are lost.
  LoadSettings();

  if (bScrShot) {
    UnlockAllLevels();
    // Changed in memory only; it reaches the store with the next SaveSettings().
    iLevelUserMax = iLevelCount - 1;
  }
  // Comes after the screenshot switch, so with both on the values set here win.
  if (bYoda) {
    UnlockAllLevels();
    iLevel = iLevelUserMax = 40;
    iExp = 0;
    iExpAdReward = 1350;
    SaveSettings();
  }
}

// ---- the slot's values ----------------------------------------------------------------------

void US::ResetSettings() {
  // LoadSettings() names 148, and 200 for iExpAdReward below, again as the answers for missing
  // keys. Change them in both places, or a fresh slot and a reset one will differ.
  iPurchase = 148;
  iDailyRewardDay = 1;
  iDailyRewardLastSec = -1;
  iLastVideoFinishSec = -1;
  iLevel = 0;
  iLevelUserMax = 0;
  iExp = 0;
  iExpAdReward = 200;
  bMusic = bSoundEffect = true;
  iTotalStarCount.fill(0);
  for (auto& row : iTurretLevelUpg) row.fill(0);
  iTurretRadiusUpg.fill(0);
  iTurretTimeUpg.fill(0);
  iVideoWatchCount = 0;
  iStartedLevelCount = 0;
  iAppStartCount = 0;
  levelDifficulty = LevelDifficulties::Casual;
}

void US::LoadSettings() {
  ResetSettings();

  // Read without a range, unlike the other numbers of the slot: any stored integer is taken as it
  // is.
  iPurchase = ReadInt(SlotKey("iUsc0"), 148);
  // 100 is a real value: the level after the last one, once every level is won.
  iLevel = ReadSlotInt("iLevel", 0, 0, iLevelCount);
  iLevelUserMax = ReadSlotInt("iLevelUserMax", 0, 0, iLevelCount);
  iExp = ReadSlotInt("iExp", 0, 0, iExpMax);
  iExpAdReward = ReadSlotInt("iExpAdReward", 200, 0, iExpMax);
  for (int d = 0; d < iLevelDifficultyCount; ++d) {
    iTotalStarCount[static_cast<std::size_t>(d)] =
        ReadSlotInt(Numbered("iTotalStarCount_", d), 0, 0, iTotalStarCountMax);
  }

  // The difficulty is the slot's: its stored copy is never read back.
  levelDifficulty = static_cast<LevelDifficulties>(std::clamp(iSlotNo, 0, iLevelDifficultyCount - 1));

  // An unknown value becomes Normal. Clamping it, as ReadSlotInt() does, would turn a value that
  // is too large into Endless.
  const int iGameType = ReadInt(SlotKey("gameType"), 0);
  if (iGameType >= static_cast<int>(GameTypes::Normal) && iGameType <= static_cast<int>(GameTypes::Endless)) {
    gameType = static_cast<GameTypes>(iGameType);
  } else {
    engine::Log::write("US:LoadSettings -> stored value out of range : " + SlotKey("gameType") + " = " +
                       std::to_string(iGameType));
    gameType = GameTypes::Normal;
  }

  // A negative count would make its next upgrade free or pay experience back.
  for (int t = 0; t < TurUpgMngr::iTurretCount; ++t) {
    const auto ti = static_cast<std::size_t>(t);
    for (int d = 0; d < TurUpgMngr::iDamageTypeCount; ++d) {
      iTurretLevelUpg[ti][static_cast<std::size_t>(d)] =
          ReadSlotInt(Numbered("iTurretLevelUpg_", t, d), 0, 0, iUpgradeLevelMax);
    }
    iTurretRadiusUpg[ti] = ReadSlotInt(Numbered("iTurretRadiusUpg_", t), 0, 0, iUpgradeLevelMax);
    iTurretTimeUpg[ti] = ReadSlotInt(Numbered("iTurretTimeUpg_", t), 0, 0, iUpgradeLevelMax);
  }

  bMusic = ReadInt(kKeyMusic, 1) == 1;
  bSoundEffect = ReadInt(kKeySoundEffect, 1) == 1;
  iVideoWatchCount = ReadSlotInt("iVideoWatchCount", 0, 0, iCountMax);
  iStartedLevelCount = ReadSlotInt("iStartedLevelCount", 0, 0, iCountMax);
  // This count is global, so the full key goes in directly and no slot prefix is added.
  iAppStartCount = ReadIntInRange(std::string(kKeyAppStartCount), 0, 0, iCountMax);
  iDailyRewardDay = ReadSlotInt("iDailyRewardDay", 1, 1, iCountMax);

  iDailyRewardLastSec = ReadSlotSec("iDailyRewardLastSec");
  // ReadSlotSec() answers -1 for a missing time and for an unreadable one, so both start the
  // series anew. With the time set one day back, MapDailyReward finds its 24 hours already over.
  if (iDailyRewardLastSec == -1) {
    // A new slot may collect its first daily reward at once.
    iDailyRewardDay = 1;
    iDailyRewardLastSec = GetNowInSec() - kOneDaySec;
  }
  iLastVideoFinishSec = ReadSlotSec("iLastVideoFinishSec");
}

void US::SaveSettings() {
  engine::SettingsStore& store = Store();
  // Clamps the fields themselves, not just what is written, so memory and store hold the same
  // values afterwards.
  ClampToReach();
  // Raised before the writes below, because SaveSlotUserMax() copies iLevelUserMax into the slot
  // list. With iLevel 12 and a maximum of 10, both entries are stored as 12. A level outside the
  // progress does not move the maximum.
  if (iLevelUserMax < iLevel && !bLevelOutsideProgress) iLevelUserMax = iLevel;

  if (CanWriteSlot()) {
    SetSlotInt("iUsc0", iPurchase);
    // While the level lies outside the progress, the store keeps the level saved before it.
    if (!bLevelOutsideProgress) SetSlotInt("iLevel", iLevel);
    SaveSlotUserMax();
    SetSlotInt("iLevelUserMax", iLevelUserMax);
    SetSlotInt("iExp", iExp);
    SetSlotInt("iExpAdReward", iExpAdReward);
    for (int d = 0; d < iLevelDifficultyCount; ++d) {
      SetSlotInt(Numbered("iTotalStarCount_", d), iTotalStarCount[static_cast<std::size_t>(d)]);
    }
    SetSlotInt("levelDifficulty", static_cast<int>(levelDifficulty));
    SetSlotInt("gameType", static_cast<int>(gameType));
    for (int t = 0; t < TurUpgMngr::iTurretCount; ++t) {
      const auto ti = static_cast<std::size_t>(t);
      for (int d = 0; d < TurUpgMngr::iDamageTypeCount; ++d) {
        SetSlotInt(Numbered("iTurretLevelUpg_", t, d), iTurretLevelUpg[ti][static_cast<std::size_t>(d)]);
      }
      SetSlotInt(Numbered("iTurretRadiusUpg_", t), iTurretRadiusUpg[ti]);
      SetSlotInt(Numbered("iTurretTimeUpg_", t), iTurretTimeUpg[ti]);
    }
    SetSlotInt("iVideoWatchCount", iVideoWatchCount);
    SetSlotInt("iStartedLevelCount", iStartedLevelCount);
    SetSlotInt("iDailyRewardDay", iDailyRewardDay);
    // Times are 64-bit and the store's integers are int, so times are kept as decimal text, which
    // ReadSlotSec() parses back.
    SetSlotString("iDailyRewardLastSec", std::to_string(iDailyRewardLastSec));
    SetSlotString("iLastVideoFinishSec", std::to_string(iLastVideoFinishSec));
  } else {
    engine::Log::write("US:SaveSettings -> no slot loaded : only the global values are saved");
  }

  // The order of the writes does not matter: the store commits the frame's writes together.
  store.setInt(kKeyMusic, bMusic ? 1 : 0);
  store.setInt(kKeySoundEffect, bSoundEffect ? 1 : 0);
  store.setInt(kKeyAppStartCount, iAppStartCount);
}

// Covers what SaveSettings() writes, including the global sound switches and start count. Stars,
// locks and collected treasures have keys of their own and stay, as does gameType, which
// ResetSettings() leaves alone.
void US::ResetAllUserSettings() {
  ResetSettings();
  SaveSettings();
}

// ---- level records, treasures, other slot values --------------------------------------------

LevelSaveObj US::GetLevelSaveObj(int iLevelNo, LevelDifficulties levelDif) const {
  const engine::SettingsStore& store = Store();
  LevelSaveObj lso;
  lso.iLevel = iLevelNo;
  lso.levelDifficulty = levelDif;
  lso.iStarCount = ReadSlotInt(StarCountKey(iLevelNo, levelDif), 0, 0, iStarCountMax);
  // The first level is open whatever is stored. For the others a missing key counts as locked, and
  // any stored integer except 1 counts as open.
  lso.bLocked = iLevelNo != 0 && store.getInt(SlotKey(LockedKey(iLevelNo)), 1) == 1;
  return lso;
}

LevelSaveObj US::GetLeveSaveObjCurrentLevel() const { return GetLevelSaveObj(iLevel, levelDifficulty); }

void US::SaveLevelSaveObj(const LevelSaveObj& lso) {
  if (!CanWriteSlot()) {
    engine::Log::write("US:SaveLevelSaveObj -> no slot loaded : level " + std::to_string(lso.iLevel) +
                       " not saved");
    return;
  }
  // The same exception as in GetLevelSaveObj(): level 0 is stored as open even if the record says
  // locked.
  const bool bLocked = lso.iLevel != 0 && lso.bLocked;
  SetSlotInt(StarCountKey(lso.iLevel, lso.levelDifficulty), lso.iStarCount);
  SetSlotInt(LockedKey(lso.iLevel), bLocked ? 1 : 0);
}

bool US::IsTreasureCollected(int iTreasureLevel) const {
  const std::string sKey = SlotKey(Numbered("IsTreasureCollected_", iTreasureLevel));
  const int iValue = Store().getInt(sKey, 0);
  if (iValue == 0 || iValue == 1) return iValue == 1;
  // A state this version does not know (a later version's, or a broken value): a chest that may
  // have paid already stays opened, so it never pays twice.
  engine::Log::write("US:IsTreasureCollected -> stored value out of range : " + sKey + " = " + std::to_string(iValue) +
                     " : read as " + (iValue > 1 ? "collected" : "not collected"));
  return iValue > 1;
}

void US::SetTreasureCollected(int iTreasureLevel) {
  if (!CanWriteSlot()) {
    engine::Log::write("US:SetTreasureCollected -> no slot loaded : treasure " + std::to_string(iTreasureLevel) +
                       " not saved");
    return;
  }
  SetSlotInt(Numbered("IsTreasureCollected_", iTreasureLevel), 1);
}

int US::GetIntForSlot(std::string_view sKey, int iDefault) const { return Store().getInt(SlotKey(sKey), iDefault); }

// The key gets the current slot's prefix, so the same sKey holds a separate value in each slot.
// Without a loaded slot the value is dropped and logged.
void US::SetIntForSlot(std::string_view sKey, int iValue) {
  if (!CanWriteSlot()) {
    engine::Log::write("US:SetIntForSlot -> no slot loaded : " + std::string(sKey) + " not saved");
    return;
  }
  SetSlotInt(sKey, iValue);
}

// ---- time -----------------------------------------------------------------------------------

std::int64_t US::GetDateInSec(engine::DateTime date) { return engine::Clock::toUniversal(date).unixSeconds; }

engine::DateTime US::GetDateFromSec(std::int64_t iSec) { return engine::DateTime{iSec, 0}; }

// The local time is turned into Unix seconds, which do not depend on the time zone, so stored
// times can be compared after the zone has changed.
std::int64_t US::GetNowInSec() { return GetDateInSec(engine::Services::clock().localNow()); }

// ---- scenes and labels ----------------------------------------------------------------------

void US::LoadLevel() { engine::Engine::current().scenes().loadScene(GetLevelSceneName()); }

// Index 6 gives "Level_007", or "Level_007_scrshot" with the screenshot switch on. The scenes must
// carry exactly these names.
std::string US::GetLevelSceneName() const {
  std::string sName = "Level_" + DecimalPadded(iLevel);
  if (bScrShot) sName += "_scrshot";
  return sName;
}

std::string US::GetLevelStringForAnalytics(int i) { return "l_" + DecimalPadded(i); }

std::string US::DecimalPadded(int iLevelNo) {
  // The player counts from 1: index 0 is "001", 99 is "100".
  const std::string sNumber = std::to_string(static_cast<std::int64_t>(iLevelNo) + 1);
  // The limits are compared with the index, not with the printed number: 8 gives "009", 9 gives
  // "010", 98 gives "099" and 99 gives "100".
  if (iLevelNo < 9) return "00" + sNumber;
  if (iLevelNo <= 98) return "0" + sNumber;
  return sNumber;
}

std::string US::LevelDifficultyName(LevelDifficulties levelDif) {
  switch (levelDif) {
    case LevelDifficulties::Casual:
      return "Casual";
    case LevelDifficulties::Normal:
      return "Normal";
    case LevelDifficulties::Veteran:
      return "Veteran";
    case LevelDifficulties::Hell:
      return "Hell";
  }
  // Reached by a value outside the four names. Its number still gives each such value a star key
  // of its own.
  return std::to_string(static_cast<int>(levelDif));
}

// ---- developer switches ---------------------------------------------------------------------

void US::UpdateUpgradesForDebug(int iDebugLevel) {
  const TurUpgMngr* tum = TurUpgMngr::ins;
  if (!tum) {
    engine::Log::write("US:UpdateUpgradesForDebug -> no TurUpgMngr in the scene : upgrades unchanged");
    return;
  }
  // The simulated purchases start from nothing, so the slot's real upgrades are replaced, and its
  // experience too at the end.
  for (auto& row : iTurretLevelUpg) row.fill(0);
  iTurretRadiusUpg.fill(0);
  iTurretTimeUpg.fill(0);

  // A player who earned every level's experience (the even levels from 2 on twice, as replays do)
  // and always bought the cheapest upgrade there was, the earlier one of equal prices.
  struct Candidate {
    TurUpgMngr::UpgradeTypes upgType = TurUpgMngr::UpgradeTypes::Damage;
    int iTurret = -1;
    int iDamageType = 0;
    int iCost = 0;
  };
  std::int64_t iBudget = 0;
  for (int L = 0; L < iDebugLevel; ++L) {
    const int iLevelExp = LevelInfoHelper::GetLevelExpToDistribute(L);
    // With 100 experience for each level and iDebugLevel 4, levels 0, 1 and 3 add 100 and level 2
    // adds 200: 500 in all.
    iBudget += iLevelExp;
    if (L % 2 == 0 && L >= 2) iBudget += iLevelExp;
    // One purchase per pass. Each one changes the cost of its own next level, so the cheapest
    // upgrade is searched for again every time.
    for (;;) {
      Candidate best;
      for (int t = 0; t < TurUpgMngr::iTurretCount; ++t) {
        if (!tum->IsTurretUnlocked(t)) continue;
        const auto ti = static_cast<std::size_t>(t);
        for (int d = 0; d < TurUpgMngr::iDamageTypeCount; ++d) {
          if (!tum->IsDamageTypeAvailable(d)) continue;
          const int iCost = tum->GetUpgradeDamageExp(t, d, iTurretLevelUpg[ti][static_cast<std::size_t>(d)]);
          // The strict comparison keeps the earlier of equal prices. A damage cost below 1 is no
          // candidate.
          if (iCost >= 1 && (best.iTurret < 0 || iCost < best.iCost)) {
            best = {TurUpgMngr::UpgradeTypes::Damage, t, d, iCost};
          }
        }
        // Radius and effect time only ever undercut a damage upgrade found before them.
        if (tum->IsRadiusUpgrageAvailable(t)) {
          const int iCost = tum->GetUpgradeRadiusExp(t, iTurretRadiusUpg[ti]);
          if (best.iTurret >= 0 && iCost < best.iCost) best = {TurUpgMngr::UpgradeTypes::Radius, t, 0, iCost};
        }
        if (tum->IsEffectTimeUpgrageAvailable(t)) {
          const int iCost = tum->GetUpgradeEffectTimeExp(t, iTurretTimeUpg[ti]);
          if (best.iTurret >= 0 && iCost < best.iCost) best = {TurUpgMngr::UpgradeTypes::Time, t, 0, iCost};
        }
      }
      // If the cheapest one is too dear, no other candidate fits either. The rest of the budget is
      // carried over to the next level's income.
      if (best.iTurret < 0 || best.iCost > iBudget) break;
      iBudget -= best.iCost;
      const auto ti = static_cast<std::size_t>(best.iTurret);
      switch (best.upgType) {
        case TurUpgMngr::UpgradeTypes::Damage:
          iTurretLevelUpg[ti][static_cast<std::size_t>(best.iDamageType)] += 1;
          break;
        case TurUpgMngr::UpgradeTypes::Radius:
          iTurretRadiusUpg[ti] += 1;
          break;
        case TurUpgMngr::UpgradeTypes::Time:
          iTurretTimeUpg[ti] += 1;
          break;
        default:
          engine::Log::write("US:UpdateUpgradesForDebug -> invalid upgType : " +
                             std::to_string(static_cast<int>(best.upgType)));
          break;
      }
    }
  }
  // The 64-bit rest is cut to the range of int before the cast; SaveSettings() then limits it
  // further to iExpMax.
  iExp = static_cast<int>(std::min<std::int64_t>(iBudget, std::numeric_limits<int>::max()));
  SaveSettings();

  for (int t = 0; t < TurUpgMngr::iTurretCount; ++t) {
    const auto ti = static_cast<std::size_t>(t);
    const std::string sName = TurUpgMngr::TurretTypeName(t);
    for (int d = 0; d < TurUpgMngr::iDamageTypeCount; ++d) {
      engine::Log::write(sName + " : " + TurUpgMngr::DamageTypeName(d) + " : " +
                         std::to_string(iTurretLevelUpg[ti][static_cast<std::size_t>(d)]));
    }
    engine::Log::write(sName + " : Radius : " + std::to_string(iTurretRadiusUpg[ti]));
    engine::Log::write(sName + " : Effect Time  : " + std::to_string(iTurretTimeUpg[ti]));
  }
}

std::string US::DevSwitchNames() {
  std::string sNames;
  for (std::string_view sName : listDevSwitchName) {
    if (!sNames.empty()) sNames += ", ";
    sNames += sName;
  }
  return sNames;
}

// The name must match exactly; an unknown one changes nothing and returns false. The switch takes
// effect in the next US that is created, because awake() makes the copies.
bool US::SetDevSwitch(std::string_view name) {
  // In listDevSwitchName's order.
  bool* const listAsBuilt[] = {&bLevelTestAsBuilt, &bYodaAsBuilt, &bScrShotAsBuilt};
  // Catches a name added without its switch or the reverse. It cannot notice a wrong order, which
  // would turn on another switch.
  static_assert(std::size(listAsBuilt) == listDevSwitchName.size());
  for (std::size_t i = 0; i < listDevSwitchName.size(); ++i) {
    if (listDevSwitchName[i] != name) continue;
    *listAsBuilt[i] = true;
    return true;
  }
  return false;
}

void US::ClearDevSwitches() { bLevelTestAsBuilt = bYodaAsBuilt = bScrShotAsBuilt = false; }

// Casual is enough to open a level for all difficulties, because LockedKey() holds no difficulty.
// The Casual stars are read and written back with the record.
void US::UnlockAllLevels() {
  for (int L = 0; L < iLevelCount; ++L) {
    LevelSaveObj lso = GetLevelSaveObj(L, LevelDifficulties::Casual);
    lso.bLocked = false;
    SaveLevelSaveObj(lso);
  }
}

// A tester's fresh start at a chosen level: everything stored is wiped, the slot, difficulty, level
// and sound switches survive, and every level below iLevelTestCount is open.
void US::DevReset() {
  engine::Log::info("************debug only begin US RESET**************");
  // Copied before the wipe, as ResetSettings() puts the difficulty, level and sound switches back
  // to their defaults.
  const int iSlotNoKept = iSlotNo;
  const LevelDifficulties levelDifficultyKept = levelDifficulty;
  const int iLevelKept = iLevel;
  const bool bMusicKept = bMusic;
  const bool bSoundEffectKept = bSoundEffect;

  // Empties the whole store: all slots, level records, treasures and global keys, not just the
  // current slot.
  Store().deleteAll();
  ResetSettings();
  iSlotNo = iSlotNoKept;
  levelDifficulty = levelDifficultyKept;
  // Keeps the level within the opened ones: with a test count of 100, a kept level of 100 becomes
  // 99.
  iLevel = std::min(iLevelKept, iLevelTestCount - 1);
  bMusic = bMusicKept;
  bSoundEffect = bSoundEffectKept;
  // Writes the slot number and the slot list again. The list is still in memory, since
  // ResetSettings() does not touch it.
  SaveSlotInfo();
  SaveSettings();

  for (int L = 0; L < iLevelCount; ++L) {
    LevelSaveObj lso = GetLevelSaveObj(L, levelDifficulty);
    lso.bLocked = L >= iLevelTestCount;
    SaveLevelSaveObj(lso);
  }
  // Set after the first save, so a second one is needed to store it and to update the slot list.
  iLevelUserMax = iLevelTestCount - 1;
  SaveSettings();
}

// ---- store access ---------------------------------------------------------------------------

engine::SettingsStore& US::Store() { return engine::Services::settings(); }

// Slot 2 gives "Slot_02_". This text begins each of the slot's keys, so changing it would cut off
// what is stored.
std::string US::SlotPrefix(int iSlotNoNew) { return "Slot_0" + std::to_string(iSlotNoNew) + "_"; }

std::string US::SlotKey(std::string_view sKey) const {
  std::string s;
  s.reserve(sSlot.size() + sKey.size());
  s += sSlot;
  s += sKey;
  return s;
}

void US::SetSlotInt(std::string_view sKey, int iValue) { Store().setInt(SlotKey(sKey), iValue); }

void US::SetSlotString(std::string_view sKey, std::string_view sValue) { Store().setString(SlotKey(sKey), sValue); }

int US::ReadInt(std::string_view sFullKey, int iDefault) {
  const engine::SettingsStore& store = Store();
  // With default 0, a stored text answers 0 here and 1 to the second question below, which asks
  // with default 1, so it is logged. A stored integer 0 answers 0 both times and passes silently,
  // and so does a missing key.
  const int iValue = store.getInt(sFullKey, iDefault);
  // The store answers the default for a value of another type; two different defaults tell such
  // a value from a stored integer that equals the default.
  if (iValue == iDefault && store.hasKey(sFullKey) && store.getInt(sFullKey, iDefault ^ 1) == (iDefault ^ 1)) {
    engine::Log::write("US:LoadSettings -> stored value is not an integer : " + std::string(sFullKey) + " : " +
                       std::to_string(iDefault) + " used");
  }
  return iValue;
}

int US::ReadSlotInt(std::string_view sKey, int iDefault, int iMin, int iMax) const {
  return ReadIntInRange(SlotKey(sKey), iDefault, iMin, iMax);
}

int US::ReadIntInRange(const std::string& sFullKey, int iDefault, int iMin, int iMax) {
  const int iValue = ReadInt(sFullKey, iDefault);
  if (iValue >= iMin && iValue <= iMax) return iValue;
  engine::Log::write("US:LoadSettings -> stored value out of range : " + sFullKey + " = " + std::to_string(iValue));
  // Takes the nearest limit, not the default: a stored 130 for a range of 0..100 is read as 100.
  // The store keeps the old value until something saves the key again.
  return std::clamp(iValue, iMin, iMax);
}

// The sum is formed in 64 bits and cannot wrap. With iMax 100, 90 + 20 gives 100, and 5 - 9 gives
// 0. iMax must not be negative.
int US::AddSaturated(int iValue, int iAdd, int iMax) {
  const long long iSum = static_cast<long long>(iValue) + iAdd;
  return static_cast<int>(std::clamp<long long>(iSum, 0, iMax));
}

// Uses the same limits as the reads in LoadSettings(). If the two drift apart, a value saved here
// is reported as out of range and changed at the next load. The times and iPurchase have no limits
// and are left alone.
void US::ClampToReach() {
  iLevel = std::clamp(iLevel, 0, iLevelCount);
  iLevelUserMax = std::clamp(iLevelUserMax, 0, iLevelCount);
  // The lower limit is -1, not 0, so that slots never used keep their mark.
  for (int& i : listSlotLevels) i = std::clamp(i, -1, iLevelCount);
  iExp = std::clamp(iExp, 0, iExpMax);
  iExpAdReward = std::clamp(iExpAdReward, 0, iExpMax);
  for (int& i : iTotalStarCount) i = std::clamp(i, 0, iTotalStarCountMax);
  for (auto& row : iTurretLevelUpg) {
    for (int& i : row) i = std::clamp(i, 0, iUpgradeLevelMax);
  }
  for (int& i : iTurretRadiusUpg) i = std::clamp(i, 0, iUpgradeLevelMax);
  for (int& i : iTurretTimeUpg) i = std::clamp(i, 0, iUpgradeLevelMax);
  iVideoWatchCount = std::clamp(iVideoWatchCount, 0, iCountMax);
  iStartedLevelCount = std::clamp(iStartedLevelCount, 0, iCountMax);
  iAppStartCount = std::clamp(iAppStartCount, 0, iCountMax);
  iDailyRewardDay = std::clamp(iDailyRewardDay, 1, iCountMax);
}

std::int64_t US::ReadSlotSec(std::string_view sKey) const {
  const std::string sFullKey = SlotKey(sKey);
  // The default "-1" is itself a valid number, so a missing key gives -1 without a log line.
  // Unreadable text gives -1 too, but is logged.
  const std::string sValue = Store().getString(sFullKey, "-1");
  std::int64_t iSec = -1;
  if (!ParseDecimal(sValue, iSec)) {
    engine::Log::write("US:LoadSettings -> stored time is not a decimal integer : " + sFullKey + " = " +
                       engine::Excerpt(sValue));
    return -1;
  }
  return iSec;
}
