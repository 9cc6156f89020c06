#pragma once
// US ("user settings"): everything the game remembers between plays, for the current save slot.
//
// Four save slots, each tied to one difficulty (slot n plays `LevelDifficulties` n). US holds the
// chosen slot's progress in memory — current and highest level, stored experience, permanent turret
// upgrades, star totals, the daily-reward clock, counters — plus the sound switches shared by all
// slots, and maps all of it onto the device's settings store (`engine::Services::settings()`).
// Level records (stars and lock of one level, `LevelSaveObj`), treasure flags and the map's unlock
// notices live only in the store and are read on request.
//
// Every scene holds one US, owned by the scene. At creation it becomes `US.ins` and loads the slot
// chosen last; when its scene goes it clears `ins`. Other components read and change the public
// fields directly and must call `SaveSettings()` (or a narrower save) before the scene changes: the
// next scene's US reads the store again and sees nothing else. All calls on the game thread.
//
// Store layout. Global keys: "iSlotNo", "bMusic", "bSoundEffect", "iAppStartCount". Every other key
// is prefixed with `sSlot` ("Slot_0" + slot + "_"), e.g. "Slot_02_iExp". Numbers inside keys are
// plain decimal. Integers are stored as ints, flags as 0/1 (read back true only for 1). The two
// 64-bit times are stored as decimal strings, which keep every value exactly (an int of the store
// is 32 bits, a float would round); a stored time that is not a plain decimal integer reads as
// absent (-1). The key names are what players' stored files hold: never rename one.
//
// Saves go to the store's memory at once and reach the disk in one transaction at the end of the
// frame, so a save of many keys lands whole or not at all.
//
// A slot number outside 0..3 is clamped. A negative stored "iSlotNo" means that no slot can be
// trusted: nothing is loaded and the reset defaults stay in memory, as on a fresh device, until the
// main menu picks a slot. Until then no slot key is written at all, so a save in between can't
// overwrite slot 0's real progress with those defaults (global keys are still written).
//
// Developer switches (`bLevelTest`, `bYoda`, `bScrShot`) are off as built and set at creation from
// the build's choice, which `SetDevSwitch` changes for a developer run.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "combat/TurUpgMngr.h"
#include "platform/core/Component.h"
#include "platform/services/Clock.h"

namespace engine {
class SettingsStore;
}

class LevelSaveObj;  // progression/LevelSaveObj.h; include it to use the level records

class US : public engine::Component {
 public:
  // Slot n plays difficulty n. Member names appear in stored keys and in analytics keys.
  enum class LevelDifficulties { Casual = 0, Normal = 1, Veteran = 2, Hell = 3 };
  // Whatever the slot stored; no screen changes it.
  enum class GameTypes { Normal = 0, SingleLife = 1, Endless = 2 };

  static inline US* ins = nullptr;
  static constexpr int iLevelCount = 100;
  static constexpr int iSlotCount = 4;
  static constexpr int iLevelDifficultyCount = 4;

  // The ranges the game itself can reach. Every stored value is kept within its range when it is
  // loaded (a value outside is logged and clamped) and when it is saved, and sums that grow them
  // saturate (AddSaturated), so no later arithmetic on them can overflow. Experience and counters
  // get far more room than any player uses; 500 upgrade levels of one kind cost millions of
  // experience (and already make a turret reach the whole field).
  static constexpr int iExpMax = 1'000'000'000;
  static constexpr int iCountMax = 1'000'000'000;
  static constexpr int iUpgradeLevelMax = 500;
  static constexpr int iStarCountMax = 3;
  static constexpr int iTotalStarCountMax = iLevelCount * iStarCountMax;

  // iValue + iAdd kept within [0, iMax], whatever the sizes.
  static int AddSaturated(int iValue, int iAdd, int iMax);

  // ---- the current slot (see the overview for the keys) ----
  std::string sSlot = "Slot_00_";
  int iSlotNo = 0;
  // Highest level index reached in each slot; -1 = never used.
  std::array<int, iSlotCount> listSlotLevels{-1, -1, -1, -1};
  LevelDifficulties levelDifficulty = LevelDifficulties::Casual;
  GameTypes gameType = GameTypes::Normal;
  int iLevel = 0;         // selected / next level, from 0
  int iLevelUserMax = 0;  // highest level reached; unlocks turrets and damage types; only grows
  int iExp = 0;           // stored experience
  int iExpAdReward = 200;  // experience of one reward, base of the daily reward
  std::array<int, iLevelDifficultyCount> iTotalStarCount{};  // by LevelDifficulties
  // Permanent upgrades bought: [turret type][damage type], [turret type], [turret type].
  std::array<std::array<int, TurUpgMngr::iDamageTypeCount>, TurUpgMngr::iTurretCount> iTurretLevelUpg{};
  std::array<int, TurUpgMngr::iTurretCount> iTurretRadiusUpg{};
  std::array<int, TurUpgMngr::iTurretCount> iTurretTimeUpg{};
  int iDailyRewardDay = 1;
  // Seconds since 1970-01-01 00:00:00 UTC.
  std::int64_t iDailyRewardLastSec = -1;
  std::int64_t iLastVideoFinishSec = -1;  // -1 = never
  bool bMusic = true;        // shared by all slots
  bool bSoundEffect = true;  // shared by all slots
  int iVideoWatchCount = 0;
  int iStartedLevelCount = 0;
  int iAppStartCount = 0;  // shared by all slots
  int iPurchase = 148;     // kept with the slot; nothing reads it
  // Set by a level scene started directly (not from the map) whose level is not the slot's selected
  // one: while set, saves keep the stored level and highest level as they were, so a developer's
  // run of a far level changes no progress. Winning the level clears it and records the win.
  bool bLevelOutsideProgress = false;

  // ---- developer switches ----
  bool bLevelTest = false;
  int iLevelTestCount = 100;
  bool bYoda = false;
  bool bScrShot = false;

  // ---- slots ----
  // Chooses slot n (clamped to 0..3), marks it used, stores the choice and loads its data.
  void SetSlot(int iSlotNoNew);
  // Loads the slot chosen last (creation).
  void LoadSlotInfo();
  // Writes "iSlotNo" and the whole slot list under the current prefix.
  void SaveSlotInfo();
  // Writes this slot's entry of the slot list (its highest level); nothing for a slot never chosen.
  void SaveSlotUserMax();

  // ---- the slot's values ----
  void LoadSettings();
  // Writes every slot value and the global switches and counters; also raises iLevelUserMax to
  // iLevel, so selecting a level raises the highest level reached (not while
  // bLevelOutsideProgress: then the stored level and highest level stay).
  void SaveSettings();
  // In-memory defaults; leaves the game type, the slot and the slot list alone. Writes nothing.
  void ResetSettings();
  // ResetSettings, then SaveSettings. Level records, treasures and unlock notices stay stored.
  void ResetAllUserSettings();

  // ---- level records, treasures, other slot values (read from the store on every call) ----
  // A new record, owned by the caller. Level 0 is never locked.
  LevelSaveObj GetLevelSaveObj(int iLevelNo, LevelDifficulties levelDif) const;
  LevelSaveObj GetLeveSaveObjCurrentLevel() const;
  // Stars under the record's difficulty, the lock for every difficulty at once; level 0 is stored
  // unlocked whatever the record says.
  void SaveLevelSaveObj(const LevelSaveObj& lso);
  // Stored 1 = collected, 0 = not; any other value is logged and read as collected when above 1.
  bool IsTreasureCollected(int iTreasureLevel) const;
  void SetTreasureCollected(int iTreasureLevel);
  // Any integer under the slot prefix ("iTurUnlockInfoShown_" + t is the map's).
  int GetIntForSlot(std::string_view sKey, int iDefault) const;
  void SetIntForSlot(std::string_view sKey, int iValue);

  // ---- time ----
  // Whole seconds since 1970-01-01 00:00:00 UTC of a local date and time.
  static std::int64_t GetDateInSec(engine::DateTime date);
  // The inverse: 1970-01-01 00:00:00 UTC plus `iSec` seconds, as a universal time.
  static engine::DateTime GetDateFromSec(std::int64_t iSec);

  // ---- scenes and labels ----
  // Asks the engine for the scene of level iLevel; the change happens between frames.
  void LoadLevel();
  // "Level_" + iLevel + 1 in three digits (+ "_scrshot" with bScrShot): Level_001 … Level_100.
  std::string GetLevelSceneName() const;
  // "l_" + i + 1 in three digits: l_001 … l_100.
  static std::string GetLevelStringForAnalytics(int i);
  // Member name of a difficulty as used in keys ("Casual" …); an unknown value gives its number.
  static std::string LevelDifficultyName(LevelDifficulties levelDif);

  // The developer upgrade simulation, run at level start while bLevelTest is on: replaces the
  // slot's permanent upgrades and stored experience with those of a player who earned the
  // experience of levels 0 .. iDebugLevel - 1 and always bought the cheapest upgrade (the earlier
  // of equal prices), judging unlocks by the real iLevelUserMax. Saves, and logs every turret's
  // levels.
  // Needs the scene's TurUpgMngr; without one it logs and changes nothing.
  void UpdateUpgradesForDebug(int iDebugLevel);

  // The developer switches by field name: the one list SetDevSwitch, the command line's help and its
  // message for an unknown name read. DevSwitchNames() joins it with ", " for those texts.
  static constexpr std::array<std::string_view, 3> listDevSwitchName{"bLevelTest", "bYoda", "bScrShot"};
  static std::string DevSwitchNames();

  // Turns one developer switch on for every US created from now on, by its field name (one of
  // listDevSwitchName). False, and nothing changes, for any other name. For the command line of
  // developer runs; a US that exists already keeps its switches.
  static bool SetDevSwitch(std::string_view name);
  // All switches off again, as built (tests).
  static void ClearDevSwitches();

  // ---- outward links (store pages, sharing; addresses from platform/services/StoreLinks.h) ----
  // Each store action first counts itself in analytics ("Rate", "DownloadOtherGame1" …), then
  // opens its page. The share text: "Check this awesome game." for a score of 0 or less, else
  // "I have scored S at level L Can you beat me?", then the Android, iOS and social addresses.
  // On the desktop it lands on the clipboard and ShareNotice shows "Copied".
  void OpenRatePage();
  void DownloadOtherGame1() { DownloadOtherGame(1); }
  void DownloadOtherGame2() { DownloadOtherGame(2); }
  void DownloadOtherGame3() { DownloadOtherGame(3); }
  void DownloadOtherGame4() { DownloadOtherGame(4); }
  void DownloadOtherGame5() { DownloadOtherGame(5); }
  void DownloadOtherGame6() { DownloadOtherGame(6); }
  void DownloadOtherGame7() { DownloadOtherGame(7); }
  void Share(int iScoreShare, int iLevelShare);
  void ShareGame() { Share(-1, -1); }
  static std::string GetShareText(int iScoreShare, int iLevelShare);
  static constexpr std::string_view sShareSubject = "Brindlemoor";

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  static engine::SettingsStore& Store();
  static std::string SlotPrefix(int iSlotNoNew);
  static std::string DecimalPadded(int iLevelNo);
  static std::int64_t GetNowInSec();

  std::string SlotKey(std::string_view sKey) const;
  // Slot writes, refused while no slot is loaded (iSlotNo < 0).
  bool CanWriteSlot() const { return iSlotNo >= 0; }
  void SetSlotInt(std::string_view sKey, int iValue);
  void SetSlotString(std::string_view sKey, std::string_view sValue);
  // An integer of the store; a value of another type there is logged and reads as iDefault.
  static int ReadInt(std::string_view sFullKey, int iDefault);
  // A slot integer (ReadSlotInt) or any integer, kept within [iMin, iMax]; a value outside is
  // logged and clamped.
  static int ReadIntInRange(const std::string& sFullKey, int iDefault, int iMin, int iMax);
  int ReadSlotInt(std::string_view sKey, int iDefault, int iMin, int iMax) const;
  std::int64_t ReadSlotSec(std::string_view sKey) const;
  // Keeps the in-memory values within the ranges above (before they are saved).
  void ClampToReach();
  void UnlockAllLevels();
  void DevReset();
  void DownloadOtherGame(int n);

  static inline bool bLevelTestAsBuilt = false;
  static inline bool bYodaAsBuilt = false;
  static inline bool bScrShotAsBuilt = false;
};
