/*
 * Runs the device as a loop of callbacks. Start begins the first leg, the end of a leg's tween
 * starts the pause timer, and the end of the pause calls the other leg's method. canRotate is the
 * state they share: the legs set it, the pause clears it, and FixedUpdate turns it into spin and
 * sound.
 */
#include "game/mechanisms/chain_move_controller.h"

#include <snoot/engine.h>

#include "game/core/extensions.h"
#include "game/level/sound_switch.h"

namespace Level {

void ChainMoveController::Start() {
    if (canMove)
        LegToFirst();
    else
        canRotate = true;
}

void ChainMoveController::LegToFirst() {
    SetException(true);
    canRotate = true;
    Leg(firstPoint, &ChainMoveController::LegToSecond);
}

void ChainMoveController::LegToSecond() {
    canRotate = true;
    SetException(false);
    Leg(secondPoint, &ChainMoveController::LegToFirst);
}

// afterPause is the leg to run once this one has arrived and waited. With moveTime 2 and stopTime
// 1 a full round takes 2 + 1 + 2 + 1 = 6 seconds. An empty point starts no tween, so the cycle
// ends here with canRotate still true.
void ChainMoveController::Leg(const snoot::Ref<snoot::GameObject>& point,
                              void (ChainMoveController::*afterPause)()) {
    snoot::GameObject* p = point.Get();
    if (!p) return;
    snoot::Ref<ChainMoveController> self(this);
    GetEngine()
        .GetTweens()
        .Move(GetTransform(), p->GetTransform().Position(), snoot::Seconds(moveTime), this)
        .SetEase(snoot::Ease::Linear)
        .OnComplete([self, afterPause] {
            ChainMoveController* chain = self.Get();
            if (!chain) return;
            // From the next physics step FixedUpdate sees this, stops the sound and holds the spin
            // until the following leg.
            chain->canRotate = false;
            chain->GetEngine().GetTimers().After(
                Core::Extensions::sec(chain->stopTime),
                [self, afterPause] {
                    if (ChainMoveController* c = self.Get()) (c->*afterPause)();
                },
                &chain->GetGameObject());
        });
}

void ChainMoveController::FixedUpdate() {
    snoot::AudioSource* sound = chainSound.Get();
    if (!canRotate) {
        if (sound) sound->Stop();
        return;
    }
    if (snoot::GameObject* r = rotateObject.Get()) r->GetTransform().Rotate({0, 0, speed});
    // Only a silent source is started, otherwise the clip would begin anew at every physics step.
    if (sound && !sound->IsPlaying() && SoundIsOn()) sound->Play();
}

void ChainMoveController::SetException(bool shown) {
    if (snoot::GameObject* e = exception.Get()) e->SetActive(shown);
}

void ChainMoveController::Describe(snoot::Fields<ChainMoveController>& f) {
    f.Field("firstPoint", &ChainMoveController::firstPoint)
        .Field("secondPoint", &ChainMoveController::secondPoint)
        .Field("exception", &ChainMoveController::exception)
        .Field("rotateObject", &ChainMoveController::rotateObject)
        .Field("chainSound", &ChainMoveController::chainSound)
        .Field("stopTime", &ChainMoveController::stopTime)
        .Field("moveTime", &ChainMoveController::moveTime)
        .Field("speed", &ChainMoveController::speed)
        .Field("canMove", &ChainMoveController::canMove)
        .Field("canRotate", &ChainMoveController::canRotate);
}

}  // namespace Level
