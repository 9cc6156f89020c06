#pragma once
// StoreLinks: the publisher's addresses, each a setting with a built-in default — this game's store
// pages (Android and iOS), the publisher's social page, and the store pages and names of its seven
// other games. The share text, the rate button, the "other games" buttons and the house
// advertisements read them here, so one setting changes every place that shows an address.
//
//   links.rate_android   links.rate_ios   links.social
//   links.other_game_N   links.other_game_N_name        (N = 1..7)
//
// An empty stored value counts as missing and gives the default. Read on every call (cheap: the
// store answers from memory), so a --setting takes effect at once. Game thread only.

#include <string>

namespace engine::StoreLinks {

inline constexpr int kOtherGameCount = 7;

std::string rateAndroid();
std::string rateIos();
std::string social();
// n = 1..7; anything else gives an empty string.
std::string otherGame(int n);
std::string otherGameName(int n);

}  // namespace engine::StoreLinks
