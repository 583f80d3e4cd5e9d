/*
 * Pays out a reward as a timed stream of coins. The trigger contact closes the volume, fixes the
 * starting point and starts a repeating timer. SpawnTick then does the work, with _spawned telling
 * it whether to make another coin or to finish. Start must have run first, since it finds the
 * collider and camera the contact uses.
 */
#include "game/mechanisms/chest_trigger_controller.h"

#include <snoot/content_limits.h>
#include <snoot/engine.h>
#include <snoot/log.h>

#include "game/core/extensions.h"
#include "game/level/coin_move.h"
#include "game/level/coin_move_manager.h"
#include "game/level/global_sound_manager.h"
#include "game/level/links_container.h"
#include "game/nose/object_type_info.h"

namespace Level {

void ChestTriggerController::Start() {
    _boxCollider = GetGameObject().GetComponent<snoot::BoxCollider>();
    _camera = snoot::Camera::Main();
}

void ChestTriggerController::OnTriggerEnter(snoot::BoxCollider& other) {
    if (!other.GetGameObject().CompareTag(kPlayerTag)) return;
    // The chest opens once: a second contact delivered after the same step finds the volume already off.
    if (_boxCollider && !_boxCollider->Enabled()) return;
    if (_boxCollider) _boxCollider->SetEnabled(false);
    _opened = true;
    PlayEffectSound(openSound);
    if (snoot::GameObject* t = texture.Get()) t->SetActive(false);
    snoot::Camera* cam = _camera.Get();
    // Taken once, so every coin starts from the same screen point even if the camera moves during
    // the payout; without a camera that point is zero.
    _screenPosition = cam ? cam->WorldToScreenPoint(GetTransform().Position()) : snoot::Vec3{};
    _spawned = 0;
    snoot::Ref<ChestTriggerController> self(this);
    dispose = GetEngine().GetTimers().Every(
        Core::Extensions::sec(spawnInterval),
        [self] {
            if (ChestTriggerController* chest = self.Get()) chest->SpawnTick();
        },
        &GetGameObject());
}

// With coinCount 3, ticks one to three each make a coin and the fourth stops the timer and raises
// the event.
void ChestTriggerController::SpawnTick() {
    if (_spawned < coinCount) {
        // Counted before the checks, so a tick that fails still uses up its turn and the timer
        // reaches its end.
        ++_spawned;
        LinksContainer* links = LinksContainer::Instance().Get();
        snoot::GameObject* canvas = links ? links->GamePlayCanvas.Get() : nullptr;
        snoot::GameObject* panel = links ? links->CoinsPanel.Get() : nullptr;
        if (!coin || !canvas || !panel) {
            snoot::LogError(
                "the chest cannot pay: its coin template or the gameplay canvas links are missing", this);
            return;
        }
        snoot::GameObject* made =
            GetGameObject().GetScene().Instantiate(*coin, &canvas->GetTransform(), false);
        CoinMove* move = made ? made->GetComponent<CoinMove>() : nullptr;
        if (!move) {
            snoot::LogError("the chest's coin template has no Level.CoinMove", this);
            return;
        }
        // Integer division: 100 over 8 coins gives 12 each, 96 in all. The divisor cannot be zero
        // here, because this branch needs _spawned, which starts at 0, to be below coinCount.
        move->Initialize(_screenPosition, panel->GetTransform().Position(), rewardCount / coinCount);
        return;
    }
    dispose.Dispose();
    if (CoinMoveManager* coins = CoinMoveManager::Instance().Get())
        if (coins->OnCoinsSpawned.HasSubscribers()) coins->OnCoinsSpawned.Raise();
}

void ChestTriggerController::Describe(snoot::Fields<ChestTriggerController>& f) {
    f.Field("texture", &ChestTriggerController::texture)
        .Field("coin", &ChestTriggerController::coin, snoot::Required)
        .Field("rewardCount", &ChestTriggerController::rewardCount)
        .Field("coinCount", &ChestTriggerController::coinCount, snoot::kSpawnCount)
        .Field("spawnInterval", &ChestTriggerController::spawnInterval)
        .Field("openSound", &ChestTriggerController::openSound);
}

}  // namespace Level
