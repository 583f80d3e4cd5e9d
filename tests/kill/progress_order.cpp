#include "progress_order.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace KillTest {
namespace {

template <class Items>
int64_t Owned(const Items& items) {
    return std::count_if(items.begin(), items.end(),
                         [](const auto& item) { return item.State != Level::ItemState::Close; });
}

// Ranked so that each member only grows while those before it stay: the coins fall only with a purchase
// and the count of wins towards the bonus skin starts again only when that skin is granted, both of which
// raise an owned count.
std::array<int64_t, 8> Key(const Level::SaveData& d) {
    return {d.CurrentLevel,
            d.AllLevelsComplete ? 1 : 0,
            Owned(d.DecorItemsState),
            Owned(d.SkinItems),
            d.LevelsForSkinUnlock,
            static_cast<int64_t>(d.DecorItemsState.size()),
            static_cast<int64_t>(d.SkinItems.size()),
            d.CoinsCount};
}

}  // namespace

bool KeepsProgress(const Level::SaveData& after, const Level::SaveData& lastSave) {
    return after == lastSave || Key(lastSave) < Key(after);
}

}  // namespace KillTest
