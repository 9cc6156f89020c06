/*
 * Resolves each link and game name through one settings lookup, with defaults assembled from a
 * shared address prefix and a table of games.
 */
#include "platform/services/StoreLinks.h"

#include <array>
#include <string_view>

#include "platform/services/Services.h"
#include "platform/services/SettingsStore.h"

namespace engine::StoreLinks {
namespace {

struct OtherGame {
  std::string_view sName;
  std::string_view sId;
};
// A row's position is the game number less one, so reordering rows pairs stored overrides with
// another game's defaults.
constexpr std::array<OtherGame, kOtherGameCount> kOtherGames{{
    {"Kettle Harbour", "kettleharbour"},
    {"Ashgrove Rally", "ashgroverally"},
    {"Lanternfell", "lanternfell"},
    {"Copperwing", "copperwing"},
    {"Mirewatch", "mirewatch"},
    {"Tidewright", "tidewright"},
    {"Stonebell Siege", "stonebellsiege"},
}};
constexpr std::string_view kStorePrefix = "https://play.google.com/store/apps/details?id=com.zarnoworks.";

// A missing key comes back from getString as an empty string and so takes the same path as a
// stored empty value. The result owns its text, which lets callers pass a temporary as the
// default.
std::string read(const std::string& key, std::string_view sDefault) {
  std::string s = Services::settings().getString(key);
  return s.empty() ? std::string(sDefault) : s;
}

}  // namespace

std::string rateAndroid() { return read("links.rate_android", std::string(kStorePrefix) + "brindlemoor"); }
std::string rateIos() { return read("links.rate_ios", "https://apps.apple.com/app/brindlemoor/id1510420871"); }
std::string social() { return read("links.social", "https://www.facebook.com/zarnoworks"); }

std::string otherGame(int n) {
  // Keeps the index inside the table: 7 reads row 6, while 0 and 8 stop here.
  if (n < 1 || n > kOtherGameCount) return std::string();
  return read("links.other_game_" + std::to_string(n),
              std::string(kStorePrefix) + std::string(kOtherGames[static_cast<std::size_t>(n - 1)].sId));
}

std::string otherGameName(int n) {
  if (n < 1 || n > kOtherGameCount) return std::string();
  return read("links.other_game_" + std::to_string(n) + "_name", kOtherGames[static_cast<std::size_t>(n - 1)].sName);
}

}  // namespace engine::StoreLinks
