// CoinsManager: the coin wallet, the only way the game changes the player's coins. It keeps no count of its
// own — the count is SavesController::CoinsCount, changed in place and persisted by that controller's next
// save. Every change, and the load, is announced on onCoinsCountUpdate (and as a "coins" game event).
// Scene singleton.
#pragma once

#include <cstdint>

#include <snoot/connection.h>
#include <snoot/event.h>
#include <snoot/reflect.h>

#include "game/core/singleton.h"

namespace Level {

class CoinsManager final : public Core::Singleton<CoinsManager> {
    SNOOT_COMPONENT("Level.CoinsManager")
  public:
    static constexpr int32_t kDebugCoins = 200;

    int32_t CoinsForCompleteLevel = 0;
    snoot::Event<float> onCoinsCountUpdate;

    // Pays count if the wallet holds at least that much (a price equal to the whole count leaves 0).
    bool TryRemoveMoney(int32_t count);
    void AddCoins(int32_t count);
    int32_t GetCoinsCount() const;
    void AddRewardOnLevelComplete();
    void DebugAddCoins();

    static void Describe(snoot::Fields<CoinsManager>& f) {
        f.Field("CoinsForCompleteLevel", &CoinsManager::CoinsForCompleteLevel);
    }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    snoot::ScopedConnection _link;  // the save's initialisation, while enabled
    void Initialize();
    void Announce();
    int32_t& Count() const;
};

}  // namespace Level
