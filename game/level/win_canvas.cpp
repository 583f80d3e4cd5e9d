/*
 * Runs the win panel's coin shower as a chain of timers. OnEnable resets the count, fixes the
 * prize and starts a repeating timer; SpawnTick makes one coin per tick, and the tick after the
 * last coin stops the timer, sends the coins off and schedules the buttons.
 */
#include "game/level/win_canvas.h"

#include <string>

#include <snoot/content_limits.h>
#include <snoot/engine.h>
#include <snoot/scene.h>

#include "game/core/duration.h"
#include "game/level/coin_move.h"
#include "game/level/coin_move_manager.h"
#include "game/level/player_settings.h"
#include "game/save/coins_manager.h"

namespace Level {

void WinCanvas::Describe(snoot::Fields<WinCanvas>& f) {
    f.Field("coinsCountText", &WinCanvas::coinsCountText, snoot::Required)
        .Field("spawnPoint", &WinCanvas::spawnPoint, snoot::Required)
        .Field("moveToPoint", &WinCanvas::moveToPoint, snoot::Required)
        .Field("coinPrefab", &WinCanvas::coinPrefab, snoot::Required)
        .Field("nextButton", &WinCanvas::nextButton, snoot::Required)
        .Field("returnButton", &WinCanvas::returnButton)
        .Field("coinsSpawned", &WinCanvas::coinsSpawned, snoot::kSpawnCount)
        .Field("spawnInterval", &WinCanvas::spawnInterval);
}

void WinCanvas::OnEnable() {
    _spawnCounter = 0;
    // Less motion: the same coins, paid the same, come four times as fast.
    const float interval = ReducedMotionOn() ? spawnInterval / 4 : spawnInterval;
    // With the default 0.1 s the reduced interval is 0.025 s, so ten coins take about 0.25 s
    // instead of 1 s.
    dispose = GetEngine().GetTimers().Every(
        Core::Extensions::sec(interval), [this] { SpawnTick(); }, &GetGameObject());
    // Read once per showing, so the label and the coins work from the same number.
    _prizeCount = CoinsManager::Instance()->CoinsForCompleteLevel;
    // Appended rather than "+" + string: GCC 12 at -O3 warns falsely (-Wrestrict) on the latter.
    std::string prize = "+";
    prize += std::to_string(_prizeCount);
    coinsCountText->SetShownText(prize);
    // The buttons are still active from an earlier showing, so they are hidden anew each time.
    nextButton->SetActive(false);
    if (returnButton) returnButton->SetActive(false);
}

void WinCanvas::SpawnTick() {
    if (_spawnCounter < coinsSpawned) {
        // Counted before the coin is made, so a failed Instantiate still uses up its turn and the
        // shower ends.
        ++_spawnCounter;
        snoot::GameObject* coin =
            GetEngine().GetScene().Instantiate(*coinPrefab, &spawnPoint->GetTransform());
        // Whole-number division: a prize of 25 over 10 coins gives 2 each. A coinsSpawned of 0
        // never gets here, as the test above fails on the first tick.
        if (auto* move = coin ? coin->GetComponent<CoinMove>() : nullptr)
            move->Initialize(spawnPoint->GetTransform().Position(), moveToPoint->GetTransform().Position(),
                             _prizeCount / coinsSpawned);
        return;
    }
    // Without this the timer would come round again, sending coins and scheduling the buttons at
    // every interval.
    dispose.Dispose();
    CoinMoveManager::Instance()->SendWaitingCoins();
    snoot::Ref<snoot::GameObject> next = nextButton, back = returnButton;
    GetEngine().GetTimers().After(
        Core::Extensions::sec(kButtonsDelaySeconds),
        [next, back] {
            if (next) next->SetActive(true);
            if (back) back->SetActive(true);
        },
        &GetGameObject());
}

}  // namespace Level
