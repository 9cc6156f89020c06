// US's outward links: the rate page, the seven other games and sharing.

#include <string>

#include "analytics/ZarnoAnalytics.h"
#include "platform/services/Services.h"
#include "platform/services/StoreLinks.h"
#include "progression/ShareNotice.h"
#include "progression/US.h"

namespace {

// Common path for the rate page and the game links: it sends one analytics event with a count of
// 1, then opens the address. Without an analytics instance the event is skipped and the address
// still opens.
void CountAndOpen(const std::string& sKey, const std::string& sUrl) {
  // Counted first: the click counts also when no browser or store app opens.
  if (ZarnoAnalytics::ins) ZarnoAnalytics::ins->SendEvent(ZarnoAnalytics::GetMainGroupName(), sKey, 1);
  engine::Services::openUrl(sUrl);
}

}  // namespace

void US::OpenRatePage() { CountAndOpen("Rate", engine::StoreLinks::rateAndroid()); }

void US::DownloadOtherGame(int n) {
  // The number becomes part of the event key, so n = 3 is counted as "DownloadOtherGame3" and each
  // game gets its own tally.
  CountAndOpen("DownloadOtherGame" + std::to_string(n), engine::StoreLinks::otherGame(n));
}

std::string US::GetShareText(int iScoreShare, int iLevelShare) {
  std::string s = iScoreShare <= 0 ? std::string("Check this awesome game.")
                                   : "I have scored " + std::to_string(iScoreShare) + " at level " +
                                         std::to_string(iLevelShare) + " Can you beat me?";
  s += "\n\nAndroid\n" + engine::StoreLinks::rateAndroid();
  s += "\n\niOS\n" + engine::StoreLinks::rateIos();
  s += "\n\nFacebook\n" + engine::StoreLinks::social();
  return s;
}

void US::Share(int iScoreShare, int iLevelShare) {
  const engine::ShareOutcome outcome = engine::Services::shareText(sShareSubject, GetShareText(iScoreShare, iLevelShare));
  // The notice appears for the Copied outcome alone; any other outcome ends without a message from
  // here.
  if (outcome == engine::ShareOutcome::Copied && ShareNotice::ins) ShareNotice::ins->Show("Copied");
}
