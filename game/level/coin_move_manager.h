// CoinMoveManager: holds OnCoinsSpawned, the signal that sends every waiting flying coin to its target. Each
// coin subscribes when it is created; whoever created its last coin (the win panel, a chest) raises it.
// Scene singleton.
#pragma once

#include <snoot/event.h>

#include "game/core/singleton.h"

namespace Level {

class CoinMoveManager final : public Core::Singleton<CoinMoveManager> {
    SNOOT_COMPONENT("Level.CoinMoveManager")
  public:
    snoot::Event<> OnCoinsSpawned;

    // Raises OnCoinsSpawned if anyone waits.
    void SendWaitingCoins() {
        if (OnCoinsSpawned.HasSubscribers()) OnCoinsSpawned.Raise();
    }
};

}  // namespace Level
