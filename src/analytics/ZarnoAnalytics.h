#pragma once
// ZarnoAnalytics: the analytics event queue and its upload, surviving scene loads (static `ins`).
//
// Events are never sent directly. `SendEvent` writes each one into the settings store as a numbered
// entry (a ring of ids 0..100000; the id after 100000 is 1), and the timed routine `SendToApi` sends
// the entries one by one, in order, over the engine's web client, deleting an entry only after the
// server has answered exactly "Ok". So events outlive quitting, crashes and missing network: a
// confirmed event whose deletion had not yet reached the disk is sent once more on the next run,
// nothing else is repeated and nothing is lost.
//
// Store layout (p = `sSlot`, "ZarnoA_"): p + "iLastId" (last queued id, -1 none), p + "iCurrentId"
// (next id to send, 0), p + "Event_" + i + "_" + "sGroup"/"sKey"/"sType"/"sValue" (strings; an
// empty group means no event i), and the two keys that installed games hold with the prefix doubled,
// p + p + "sAnlVersion" and p + p + "sIdUser". Never rename one.
//
// The upload goes to the setting "analytics.host" (scheme, host and port, e.g.
// "http://127.0.0.1:8765") + kApiPath; an empty host sends nothing and keeps the queue. Query values
// are percent-encoded, so any group, key or value reaches the server exactly. `sSecret` carries the
// installation's user id; it is never written to the log.
//
// Bad stored data is logged once and worked around, keeping every event that can be kept: an
// unreadable or out-of-range id is rebuilt from the entries present; a missing entry inside the
// queue (a hole) is skipped rather than blocking everything behind it; an unknown type is sent as it
// is, for the server to judge.
//
// One instance lives for the run: the first scene's copy becomes `ins` and survives scene loads, a
// later scene's copy destroys itself at creation. Callers test `ins` and do nothing without it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

class ZarnoAnalytics : public engine::Component {
 public:
  static inline ZarnoAnalytics* ins = nullptr;

  static constexpr std::string_view sSep = "ABC";
  static constexpr std::string_view sAnlVersion = "1_0_9";
  static constexpr int iMaxEventId = 100000;
  static constexpr std::string_view kApiPath = "/zarnoworks/zarno_analytics/vexo3.php";
  static constexpr std::string_view kSettingHost = "analytics.host";
  // Waits of the sender, seconds of game time.
  static constexpr float fWaitEmpty = 1.0f;
  static constexpr float fWaitRetry = 10.0f;
  static constexpr float fWaitNext = 0.1f;

  std::string sSlot = "ZarnoA_";
  std::string sIdUser;
  bool bEnabled = false;

  static std::string GetMainGroupName() { return "AND_1_0_9"; }

  // ---- queueing (any time; nothing happens while not bEnabled) ----
  void SendEvent(const std::string& sGroup, const std::string& sKey, int iValue);
  void SendEvent(const std::string& sGroup, const std::string& sKey, const std::string& sValue);
  void SendTurretInfo(int iStarCount);
  void SendEventIns(const std::string& sGroup, const std::string& sKey, const std::string& sType, int iValue);
  void SendEventIns(const std::string& sGroup, const std::string& sKey, const std::string& sType,
                    const std::string& sValue);
  void SendTurretInfoIns(int iStarCount);
  void AddEvent(const std::string& sGroup, const std::string& sKey, const std::string& sType,
                const std::string& sValue);
  void DeleteEvent(int iEventId);

  // The turret-info record of the current slot (fields joined by sSep), with the two random
  // numbers given; the check number lets the server tell a record made by the game.
  std::string BuildTurretInfo(int iStarCount, int iRandA, int iRandB) const;
  static int TurretInfoCheck(int iRandA, int iRandB);

  // ---- the store, under sSlot ----
  static std::string GetEventKey(int i) { return "Event_" + std::to_string(i) + "_"; }
  std::string GetString(std::string_view sKey, std::string_view sDefault = {}) const;
  void SetString(std::string_view sKey, std::string_view sValue);
  int GetInt(std::string_view sKey, int iDefault) const;
  void SetInt(std::string_view sKey, int iValue);
  float GetFloat(std::string_view sKey, float fDefault) const;
  void SetFloat(std::string_view sKey, float fValue);
  void DeleteKey(std::string_view sKey);

  // ---- the upload ----
  static int NextId(int i) { return i + 1 > iMaxEventId ? 1 : i + 1; }
  // RFC 3986: everything but letters, digits and "-._~" as %XX.
  static std::string PercentEncode(std::string_view s);
  // The upload host without its trailing slashes; empty when none is set.
  std::string Host() const;
  // The request for one event; empty when no host is set.
  std::string BuildUrl(const std::string& sType, const std::string& sGroup, const std::string& sKey,
                       const std::string& sValue) const;
  engine::Routine SendToApi();
  // Events wait in the queue and the upload can send them (enabled, a host set, and the last
  // attempt did not fail). A run that ends on its own (headless) uses it to let the last events
  // out first.
  bool HasEventsToSend() const;

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  // Rebuilds "iCurrentId" and "iLastId" when what is stored is not a usable id.
  void CheckStoredIds();
  bool HasEvent(int i) const;
  // sSlot + a key, built in a kept buffer: the upload asks the store every second while it waits,
  // and a level's frames allocate nothing.
  const std::string& SlotKey(std::string_view sKey) const;
  bool bLastSendFailed_ = false;
  mutable std::string sKeyBuffer_;
};
