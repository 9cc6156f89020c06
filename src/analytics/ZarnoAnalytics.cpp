/*
 * Keeps a persistent queue of analytics events in the settings store and drains it from a
 * coroutine. On start it decides whether this installation takes part, makes sure a user id exists
 * and repairs the two stored ids, and then it queues the start events and launches the sender.
 * Producer and sender meet in the store: AddEvent writes an entry and moves iLastId, while
 * SendToApi reads at iCurrentId and moves that id once the entry is confirmed or found missing.
 * The repair has to come before the first event is queued, because queueing trusts iLastId.
 */
#include "analytics/ZarnoAnalytics.h"

#include <charconv>
#include <climits>
#include <cstddef>
#include <memory>
#include <random>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "platform/services/SettingsStore.h"
#include "platform/services/WebClient.h"
#include "progression/US.h"

namespace {

constexpr int kUserIdDigits = 40;

// The user id and the turret-info numbers come from a generator of their own: they must differ
// between installations, and drawing them must not move the game's seeded sequence (a run with a
// seed plays the same whether or not an id was stored before).
int OwnRandom(int a, int b) {
  // Seeded once, on the first call; later calls continue the same sequence.
  static std::mt19937 gen{std::random_device{}()};
  // The upper bound b is excluded, so OwnRandom(0, 10) gives 0..9; a must be less than b.
  return std::uniform_int_distribution<int>(a, b - 1)(gen);
}
constexpr std::size_t kReplyShown = 40;

// A stored integer that really is an integer: a value of another type reads as the default, so two
// different defaults tell it apart from a stored number.
bool ReadStoredInt(const engine::SettingsStore& store, const std::string& key, int& iOut) {
  // A missing key also yields two different defaults and returns false with iOut untouched, so
  // callers test hasKey first to tell "absent" from "unreadable".
  const int a = store.getInt(key, INT_MIN);
  const int b = store.getInt(key, INT_MAX);
  if (a != b) return false;
  iOut = a;
  return true;
}

// A server's reply as it may appear in the log: printable ASCII only, and short.
std::string Printable(const std::string& s) {
  std::string out;
  for (char c : s) {
    // Tested before appending, so a 40-character reply is shown whole and the dots appear from the
    // 41st on.
    if (out.size() >= kReplyShown) {
      out += "...";
      break;
    }
    const auto u = static_cast<unsigned char>(c);
    out += (u >= 0x20 && u < 0x7f) ? c : '?';
  }
  // The byte count is that of the whole reply, not of the shortened text.
  return "\"" + out + "\" (" + std::to_string(s.size()) + " bytes)";
}

}  // namespace

// ---- creation -------------------------------------------------------------------------------

void ZarnoAnalytics::awake() {
  if (ins != nullptr && ins != this) {
    gameObject()->destroy();
    return;
  }
  ins = this;
  gameObject()->dontDestroyOnLoad();
}

void ZarnoAnalytics::onDestroy() {
  // A duplicate destroyed in awake also ends up here while ins points to the surviving instance,
  // so the pointer is cleared only by its owner.
  if (ins == this) ins = nullptr;
}

void ZarnoAnalytics::start() {
  US* us = US::ins;
  // The key already contains sSlot and the store helpers add it again; this is what produces the
  // doubled prefix. Dropping it here would lose the values of existing installations.
  const std::string sVersionKey = sSlot + "sAnlVersion";
  // The version is stamped only while no level progress exists. An installation with progress and
  // a different stamp, or none, compares unequal below and stays disabled for the run.
  if (us && us->iLevelUserMax == 0) SetString(sVersionKey, sAnlVersion);
  bEnabled = GetString(sVersionKey, "UNKNOWN") == sAnlVersion;

  const std::string sUserKey = sSlot + "sIdUser";
  sIdUser = GetString(sUserKey);
  // The id is drawn once and then read back on later runs; this happens even when analytics is
  // disabled.
  if (sIdUser.empty()) {
    for (int i = 0; i < kUserIdDigits; ++i) sIdUser += static_cast<char>('0' + OwnRandom(0, 10));
    SetString(sUserKey, sIdUser);
  }
  // Must run before the first SendEvent: AddEvent takes its slot from iLastId and could overwrite
  // a waiting entry if that id were wrong.
  if (bEnabled) CheckStoredIds();

  SendEvent(GetMainGroupName(), "GameStart", 1);
  if (us) {
    // Raised before the event is queued, so the event carries the number of this start; the count
    // is saved whether or not analytics is enabled.
    us->iAppStartCount += 1;
    us->SaveSettings();
    SendEvent(GetMainGroupName(), "AppStartNo", us->iAppStartCount);
  } else {
    engine::Log::write("ZarnoAnalytics:Start -> US missing : app start not counted");
  }
  if (bEnabled) startRoutine(SendToApi());
}

// ---- the store ------------------------------------------------------------------------------

const std::string& ZarnoAnalytics::SlotKey(std::string_view sKey) const {
  // The returned reference points into a buffer that the next SlotKey or HasEvent call overwrites,
  // so use it at once and do not keep it.
  sKeyBuffer_.assign(sSlot);
  sKeyBuffer_.append(sKey);
  return sKeyBuffer_;
}
// Builds the same key as sSlot + GetEventKey(i) + "sGroup", for example "ZarnoA_Event_7_sGroup",
// without temporary strings. The two spellings must stay in step, or stored events become
// invisible to the sender.
bool ZarnoAnalytics::HasEvent(int i) const {
  char sId[16];
  const auto [end, ec] = std::to_chars(sId, sId + sizeof sId, i);
  sKeyBuffer_.assign(sSlot);
  // to_chars writes no terminator, so the digits are appended as the range up to end.
  sKeyBuffer_.append("Event_").append(sId, end).append("_sGroup");
  return !engine::Services::settings().getString(sKeyBuffer_).empty();
}

std::string ZarnoAnalytics::GetString(std::string_view sKey, std::string_view sDefault) const {
  return engine::Services::settings().getString(SlotKey(sKey), sDefault);
}
void ZarnoAnalytics::SetString(std::string_view sKey, std::string_view sValue) {
  engine::Services::settings().setString(sSlot + std::string(sKey), sValue);
}
int ZarnoAnalytics::GetInt(std::string_view sKey, int iDefault) const {
  return engine::Services::settings().getInt(SlotKey(sKey), iDefault);
}
void ZarnoAnalytics::SetInt(std::string_view sKey, int iValue) {
  engine::Services::settings().setInt(sSlot + std::string(sKey), iValue);
}
float ZarnoAnalytics::GetFloat(std::string_view sKey, float fDefault) const {
  return engine::Services::settings().getFloat(sSlot + std::string(sKey), fDefault);
}
void ZarnoAnalytics::SetFloat(std::string_view sKey, float fValue) {
  engine::Services::settings().setFloat(sSlot + std::string(sKey), fValue);
}
void ZarnoAnalytics::DeleteKey(std::string_view sKey) {
  engine::Services::settings().deleteKey(sSlot + std::string(sKey));
}

void ZarnoAnalytics::CheckStoredIds() {
  const engine::SettingsStore& store = engine::Services::settings();
  int iCurrent = 0;
  const std::string sCurrentKey = sSlot + "iCurrentId";
  // An absent key is the normal state of a new installation and is left alone; only a present
  // value that is no integer or lies outside 0..iMaxEventId is rebuilt.
  if (store.hasKey(sCurrentKey) && (!ReadStoredInt(store, sCurrentKey, iCurrent) || iCurrent < 0 ||
                                    iCurrent > iMaxEventId)) {
    // The oldest entry present is where sending goes on.
    int iFound = 0;
    for (int i = 0; i <= iMaxEventId; ++i) {
      if (HasEvent(i)) {
        iFound = i;
        break;
      }
    }
    engine::Log::write("ZarnoAnalytics:CheckStoredIds -> iCurrentId unreadable : sending from " +
                       std::to_string(iFound));
    // The repaired value is also the starting point of the iLastId search below, so this id has to
    // be settled first.
    iCurrent = iFound;
    SetInt("iCurrentId", iCurrent);
  }
  int iLast = -1;
  const std::string sLastKey = sSlot + "iLastId";
  if (store.hasKey(sLastKey) &&
      (!ReadStoredInt(store, sLastKey, iLast) || iLast < -1 || iLast > iMaxEventId)) {
    // New events go behind the newest entry, found going once round the ring from the current id,
    // so that none of the stored ones is overwritten.
    int i = iCurrent;
    // With no entry found, the next event lands exactly on the current id: current 5 gives last 4
    // and the next id 5, and current 0 gives -1, the value for an empty queue.
    int iLastFound = iCurrent - 1;
    for (int n = 0; n < iMaxEventId; ++n) {
      // Later hits replace earlier ones, so the last hit in ring order wins: with current 99999
      // and entries 99999, 100000 and 1, the result is 1.
      if (HasEvent(i)) iLastFound = i;
      i = NextId(i);
    }
    engine::Log::write("ZarnoAnalytics:CheckStoredIds -> iLastId unreadable : queueing after " +
                       std::to_string(iLastFound));
    SetInt("iLastId", iLastFound);
  }
}

// ---- queueing -------------------------------------------------------------------------------

void ZarnoAnalytics::SendEvent(const std::string& sGroup, const std::string& sKey, int iValue) {
  SendEventIns(sGroup, sKey, "int", iValue);
}
void ZarnoAnalytics::SendEvent(const std::string& sGroup, const std::string& sKey, const std::string& sValue) {
  SendEventIns(sGroup, sKey, "string", sValue);
}
void ZarnoAnalytics::SendTurretInfo(int iStarCount) { SendTurretInfoIns(iStarCount); }

void ZarnoAnalytics::SendEventIns(const std::string& sGroup, const std::string& sKey, const std::string& sType,
                                  int iValue) {
  // Numbers are stored as text; sType is what tells the receiver how to read them.
  SendEventIns(sGroup, sKey, sType, std::to_string(iValue));
}
void ZarnoAnalytics::SendEventIns(const std::string& sGroup, const std::string& sKey, const std::string& sType,
                                  const std::string& sValue) {
  if (bEnabled) AddEvent(sGroup, sKey, sType, sValue);
}

void ZarnoAnalytics::AddEvent(const std::string& sGroup, const std::string& sKey, const std::string& sType,
                              const std::string& sValue) {
  if (!bEnabled) return;
  if (sGroup.empty()) {
    // An empty group marks a missing entry; such an event could never be sent.
    engine::Log::write("ZarnoAnalytics:AddEvent -> empty group : event \"" + sKey + "\" not queued");
    return;
  }
  int iId = GetInt("iLastId", -1) + 1;
  // Keeps new ids on the same ring as NextId: after 100000 the sum is 100001 and becomes 1. With
  // nothing queued yet, the default -1 leads to id 0.
  if (iId > iMaxEventId || iId < 0) iId = 1;
  const std::string sEvent = GetEventKey(iId);
  SetString(sEvent + "sGroup", sGroup);
  SetString(sEvent + "sKey", sKey);
  SetString(sEvent + "sType", sType);
  SetString(sEvent + "sValue", sValue);
  // Written after the four fields, so iLastId names an entry whose group HasEvent can already
  // find.
  SetInt("iLastId", iId);
}

void ZarnoAnalytics::DeleteEvent(int iEventId) {
  const std::string sEvent = GetEventKey(iEventId);
  for (const char* sField : {"sGroup", "sKey", "sType", "sValue"}) DeleteKey(sEvent + sField);
}

// The inputs are all fields of the same record, so a change to this formula or to the record must
// keep both matching. Without a US the loop is skipped and the level counts as 0: numbers 10 and 2
// give 317 + 30 + 10 = 357.
int ZarnoAnalytics::TurretInfoCheck(int iRandA, int iRandB) {
  US* us = US::ins;
  int iCheck = 317;
  for (int t = 0; us && t < TurUpgMngr::iTurretCount; ++t) {
    // One of the four damage columns is taken per turret, turning with its index: turret 5 uses
    // column 1.
    const int iUpg = us->iTurretLevelUpg[static_cast<std::size_t>(t)][static_cast<std::size_t>(t % 4)];
    // For turret 3 at upgrade 2 this adds (31 % 7) * 4 = 12.
    iCheck += ((iUpg * 13 + 5) % 7) * (t + 1);
  }
  iCheck += iRandA * 3 + iRandB * 5 + (us ? us->iLevelUserMax : 0) * 11;
  return iCheck;
}

// Readers find fields by position, so order and count are fixed: eight leading fields, then six
// per turret, which puts turret 2 at index 20. Without a US, zeros and the Casual name fill the
// places, so the layout does not change.
std::string ZarnoAnalytics::BuildTurretInfo(int iStarCount, int iRandA, int iRandB) const {
  US* us = US::ins;
  const std::string sep(sSep);
  std::string s = sIdUser;
  s += sep + std::to_string(TurretInfoCheck(iRandA, iRandB));
  s += sep + std::to_string(iRandA);
  s += sep + std::to_string(iRandB);
  s += sep + std::to_string(us ? us->iLevelUserMax : 0);
  s += sep + US::LevelDifficultyName(us ? us->levelDifficulty : US::LevelDifficulties::Casual);
  s += sep + std::to_string(iStarCount);
  s += sep + GetMainGroupName();
  for (std::size_t t = 0; t < static_cast<std::size_t>(TurUpgMngr::iTurretCount); ++t) {
    for (std::size_t d = 0; d < 4; ++d) s += sep + std::to_string(us ? us->iTurretLevelUpg[t][d] : 0);
    s += sep + std::to_string(us ? us->iTurretRadiusUpg[t] : 0);
    s += sep + std::to_string(us ? us->iTurretTimeUpg[t] : 0);
  }
  return s;
}

void ZarnoAnalytics::SendTurretInfoIns(int iStarCount) {
  if (!bEnabled) return;
  // The excluded upper bounds make the ranges 1..1999 and 1..81. Both numbers are drawn here once,
  // because the check number and the plain fields must use the same pair.
  const int iRandA = OwnRandom(1, 2000);
  const int iRandB = OwnRandom(1, 82);
  AddEvent(GetMainGroupName(), "TurretInfo", "TurretInfo", BuildTurretInfo(iStarCount, iRandA, iRandB));
}

// ---- the upload -----------------------------------------------------------------------------

std::string ZarnoAnalytics::PercentEncode(std::string_view s) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    // Where char is signed, bytes from 0x80 up would be negative and the shift below would index
    // outside kHex.
    const auto u = static_cast<unsigned char>(c);
    const bool bPlain = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' ||
                        u == '.' || u == '_' || u == '~';
    if (bPlain) {
      out += c;
    } else {
      out += '%';
      // High half first, then low: a space (0x20) becomes "%20". UTF-8 characters are encoded byte
      // by byte.
      out += kHex[u >> 4];
      out += kHex[u & 0x0f];
    }
  }
  return out;
}

std::string ZarnoAnalytics::BuildUrl(const std::string& sType, const std::string& sGroup, const std::string& sKey,
                                     const std::string& sValue) const {
  const std::string sHost = Host();
  if (sHost.empty()) return std::string();
  // kApiPath begins with a slash and Host has had its trailing ones removed, so exactly one joins
  // them.
  return sHost + std::string(kApiPath) + "?sType=" + PercentEncode(sType) + "&sGroup=" + PercentEncode(sGroup) +
         "&sKey=" + PercentEncode(sKey) + "&sValue=" + PercentEncode(sValue) + "&sSecret=" + PercentEncode(sIdUser);
}

std::string ZarnoAnalytics::Host() const {
  std::string sHost = engine::Services::settings().getString(kSettingHost);
  while (!sHost.empty() && sHost.back() == '/') sHost.pop_back();
  return sHost;
}

bool ZarnoAnalytics::HasEventsToSend() const {
  // After a failed attempt the answer is no, so a run waiting to finish does not hang on an
  // unreachable server; the next confirmed event clears the flag.
  if (!bEnabled || bLastSendFailed_ || engine::Services::settings().getString(kSettingHost).empty()) return false;
  // The current id may be a hole with entries behind it, so the last id is checked too. Once the
  // last entry is confirmed it is deleted, and both tests fail.
  return HasEvent(GetInt("iCurrentId", 0)) || HasEvent(GetInt("iLastId", -1));
}

engine::Routine ZarnoAnalytics::SendToApi() {
  // What went wrong last, so that a server failing the same way for hours logs it once.
  std::string sLastFailure;
  bool bNoHostLogged = false;
  int iTypeLogged = -1;
  while (true) {
    // Read afresh on each pass, since the store is the only record of the position.
    int iId = GetInt("iCurrentId", 0);
    if (iId < 0 || iId > iMaxEventId) iId = 0;
    if (!HasEvent(iId)) {
      const int iLast = GetInt("iLastId", -1);
      // Skips only when a later entry is known to exist. With current 4, entries 6 and 7 and last
      // 7, ids 4 and 5 are passed without waiting and 6 is sent. Once 7 is confirmed, its entry is
      // gone and the routine idles instead.
      if (iLast >= 0 && iLast != iId && HasEvent(iLast)) {
        // The queue goes on behind a missing entry: skip it instead of waiting for a wrap-around.
        engine::Log::write("ZarnoAnalytics:SendToApi -> event " + std::to_string(iId) + " missing : skipped");
        SetInt("iCurrentId", NextId(iId));
        continue;
      }
      co_await engine::WaitSeconds(fWaitEmpty);
      continue;
    }
    if (Host().empty()) {
      // The event stays where it is, unread: a run without a host allocates nothing for it.
      if (!bNoHostLogged) engine::Log::info("ZarnoAnalytics:SendToApi -> no analytics.host set : events kept");
      bNoHostLogged = true;
      co_await engine::WaitSeconds(fWaitRetry);
      continue;
    }
    const std::string sEvent = GetEventKey(iId);
    const std::string sGroup = GetString(sEvent + "sGroup");
    const std::string sKey = GetString(sEvent + "sKey");
    const std::string sType = GetString(sEvent + "sType");
    const std::string sValue = GetString(sEvent + "sValue");
    const std::string sUrl = BuildUrl(sType, sGroup, sKey, sValue);
    // Rearms the message, so a host that disappears again later is logged again.
    bNoHostLogged = false;
    // Remembering the id keeps the retries of one event from repeating this message.
    if (sType != "int" && sType != "string" && sType != "TurretInfo" && iTypeLogged != iId) {
      iTypeLogged = iId;
      engine::Log::write("ZarnoAnalytics:SendToApi -> event " + std::to_string(iId) + " has unknown type \"" + sType +
                         "\" : sent as it is");
    }

    // The shared pointer keeps the request alive across the wait; result below refers into it.
    const std::shared_ptr<engine::WebRequest> request = engine::Services::web().get(sUrl);
    co_await *request;
    const engine::WebResult& result = request->result();
    std::string sFailure;
    if (result.isNetworkError) {
      sFailure = "network error: " + result.error;
    } else if (result.isHttpError) {
      // The body is judged only after network and HTTP errors are ruled out, and it must match
      // exactly: "Ok" followed by a newline counts as a failure.
      sFailure = "HTTP status " + std::to_string(result.status);
    } else if (result.text != "Ok") {
      sFailure = "reply " + Printable(result.text);
    }
    bLastSendFailed_ = !sFailure.empty();
    if (!sFailure.empty()) {
      if (sFailure != sLastFailure) {
        engine::Log::write("ZarnoAnalytics:SendToApi -> event " + std::to_string(iId) + " not confirmed (" + sFailure +
                           ") : retry in 10 s");
      }
      sLastFailure = sFailure;
      // iCurrentId has not moved, so the next pass sends the same event again, and those behind it
      // wait to keep the order.
      co_await engine::WaitSeconds(fWaitRetry);
      continue;
    }
    sLastFailure.clear();
    // Deleted before the id moves on: if only the deletion took effect, the id would point at a
    // hole, which the skip above handles. The other order could leave a confirmed entry behind in
    // the ring.
    DeleteEvent(iId);
    SetInt("iCurrentId", NextId(iId));
    co_await engine::WaitSeconds(fWaitNext);
  }
}
