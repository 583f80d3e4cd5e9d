/*
 * Carries a coin from its spawn point to the wallet in two tweens: a short hop, then a flight
 * begun by the manager's signal. Payment hangs on the flight's completion, so Initialize must have
 * set _price and _toMove before Move runs.
 */
#include "game/level/coin_move.h"

#include <snoot/delegate.h>
#include <snoot/engine.h>
#include <snoot/log.h>

#include "game/core/connections.h"
#include "game/level/coin_move_manager.h"
#include "game/level/global_sound_manager.h"
#include "game/save/coins_manager.h"

namespace Level {

void CoinMove::Describe(snoot::Fields<CoinMove>& f) {
    f.Field("moveTime", &CoinMove::moveTime)
        .Field("points", &CoinMove::points)
        .Field("sound", &CoinMove::sound);
}

void CoinMove::Initialize(snoot::Vec3 spawnPosition, snoot::Vec3 moveToPosition, int32_t oneCoinPrice) {
    snoot::Engine& engine = GetEngine();
    GetTransform().SetPosition(spawnPosition);
    snoot::Vec3 offset{};
    if (points.empty())
        snoot::LogError("CoinMove: the coin has no hop offsets in points; it hops in place", this);
    else
        offset = points[static_cast<size_t>(engine.GetRandom().Range(0, static_cast<int>(points.size())))];
    _tween =
        engine.GetTweens().Move(GetTransform(), spawnPosition + offset, snoot::Seconds(kHopSeconds), this);
    _toMove = moveToPosition;
    _price = oneCoinPrice;
    if (sound && GlobalSoundManager::Instance()->IsSoundOn()) sound->Play();
    _spawnLinks.push_back(
        CoinMoveManager::Instance()->OnCoinsSpawned.Subscribe(snoot::Bind<&CoinMove::Move>(this)));
    _waiting = true;
}

void CoinMove::Move() {
    // Ends the wait first, so a second signal cannot start another flight for the same coin.
    Core::DisconnectLatest(_spawnLinks);
    _waiting = false;
    // The flight starts from wherever the hop has got to.
    _tween.Kill();
    GetEngine()
        .GetTweens()
        .Move(GetTransform(), _toMove, snoot::Seconds(moveTime), this)
        .SetEase(snoot::Ease::Linear)
        .OnComplete([this] {
            CoinsManager::Instance()->AddCoins(_price);
            snoot::Destroy(&GetGameObject());
        });
}

void CoinMove::OnDestroy() {
    // Covers the hop and the flight, since both were started with this coin as their last
    // argument. The flight's callback uses the coin, so it must not run once the coin is gone.
    GetEngine().GetTweens().KillTarget(this);
}

}  // namespace Level
