#pragma once
// ZarnoAnalytics: the analytics event queue, surviving scene loads (static `ins`).
//
// So far only the face its callers use; the queue and its upload come with the analytics
// subsystem. Until then no scene creates one, `ins` stays null and callers skip it.

#include <string>

#include "platform/core/Component.h"

class ZarnoAnalytics : public engine::Component {
 public:
  static inline ZarnoAnalytics* ins = nullptr;

  static std::string GetMainGroupName() { return std::string(); }
  void SendEvent(const std::string& /*sGroup*/, const std::string& /*sKey*/, int /*iValue*/) {}
  void SendTurretInfo(int /*iStarCount*/) {}
};
