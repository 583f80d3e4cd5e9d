// ItemState: the state of one shop item (a skin or a decoration) in the progress record, stored as its
// integer. Values outside the four named ones are kept as they were read, so a record from a newer game
// survives.
#pragma once

#include <cstdint>

#include <snoot/reflect.h>

namespace Level {

enum class ItemState : int32_t {
    Close = 0,        // not owned
    Buying = 1,       // owned
    Selected = 2,     // owned and in use
    BuyingForAd = 3,  // offered for an advert
};

}  // namespace Level

SNOOT_ENUM(Level::ItemState, {"Close", Level::ItemState::Close}, {"Buying", Level::ItemState::Buying},
           {"Selected", Level::ItemState::Selected}, {"BuyingForAd", Level::ItemState::BuyingForAd});
