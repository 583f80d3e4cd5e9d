/*
 * Changes the stored coin count in place and tells listeners the result. Each change adds or
 * subtracts in 64 bits, saturates, writes through the reference from Count() and then announces,
 * so listeners already read the new count.
 */
#include "game/save/coins_manager.h"

#include <algorithm>
#include <limits>

#include <snoot/delegate.h>
#include <snoot/services.h>

#include "game/save/saves_controller.h"

namespace Level {

int32_t& CoinsManager::Count() const {
    return SavesController::Instance()->CoinsCount;
}

void CoinsManager::OnEnable() {
    _link = SavesController::Instance()->OnInitialize.Subscribe(snoot::Bind<&CoinsManager::Initialize>(this));
}

void CoinsManager::OnDisable() {
    _link.Disconnect();
}

namespace {
// The count is the player's data: it saturates rather than wrapping round to a negative wallet.
int32_t Saturated(int64_t value) {
    // For example, 2,147,483,600 coins plus 200 stays at 2,147,483,647. The callers must widen
    // before adding, or the sum would overflow before it gets here.
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
}  // namespace

void CoinsManager::Initialize() {
    Announce();
}

void CoinsManager::Announce() {
    snoot::EmitEvent("coins", {{"count", Count()}});
    // A float is exact for whole numbers only up to 16,777,216; the "coins" event above carries
    // the integer itself.
    onCoinsCountUpdate.Raise(static_cast<float>(Count()));
}

bool CoinsManager::TryRemoveMoney(int32_t count) {
    // A refused payment changes nothing and announces nothing.
    if (Count() < count) return false;
    Count() = Saturated(int64_t{Count()} - count);
    Announce();
    return true;
}

void CoinsManager::AddCoins(int32_t count) {
    Count() = Saturated(int64_t{Count()} + count);
    Announce();
}

int32_t CoinsManager::GetCoinsCount() const {
    return Count();
}

void CoinsManager::AddRewardOnLevelComplete() {
    Count() = Saturated(int64_t{Count()} + CoinsForCompleteLevel);
    Announce();
}

void CoinsManager::DebugAddCoins() {
    Count() = Saturated(int64_t{Count()} + kDebugCoins);
    Announce();
}

}  // namespace Level
