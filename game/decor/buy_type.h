// BuyType: how a decoration is obtained — for coins, as a reward (the "watch an advert" button, which in this
// game grants it at once), or as an in-app purchase (not available in this game).
#pragma once

#include <cstdint>

#include <snoot/reflect.h>

namespace Decor {

enum class BuyType : int32_t { Coins = 0, Reward = 1, InApp = 2 };

}  // namespace Decor

SNOOT_ENUM(Decor::BuyType, {"Coins", Decor::BuyType::Coins}, {"Reward", Decor::BuyType::Reward},
           {"InApp", Decor::BuyType::InApp});
