/*
 * Swings the anvil by tweens that start one another: each finished leg calls the method for the
 * other point. The rope's event breaks the chain and hands the anvil over to physics.
 */
#include "game/mechanisms/anvil_controller.h"

#include <snoot/delegate.h>
#include <snoot/engine.h>

#include "game/mechanisms/rope_trigger.h"

namespace Level {

void AnvilController::Start() {
    if (RopeTrigger* rope = ropeTrigger.Get())
        _links.push_back(rope->OnRodDestroy.Subscribe(snoot::Bind<&AnvilController::EnableRigid>(this)));
    if (canMove) MoveAnvil();
}

void AnvilController::MoveAnvil() {
    MoveTo(firstMovePoint, &AnvilController::MoveToSecond);
}

void AnvilController::MoveToSecond() {
    MoveTo(secondMovePoint, &AnvilController::MoveAnvil);
}

void AnvilController::MoveTo(const snoot::Ref<snoot::GameObject>& point, void (AnvilController::*then)()) {
    snoot::GameObject* p = point.Get();
    // A missing point starts no tween, so the chain ends there and the anvil rests where the last
    // leg left it.
    if (!p) return;
    snoot::Ref<AnvilController> self(this);
    // Each leg replaces the handle, so EnableRigid reaches the one now running.
    twink = GetEngine().GetTweens().Move(GetTransform(), p->GetTransform().Position(),
                                         snoot::Seconds(moveTime), this);
    twink.OnComplete([self, then] {
        // The weak reference is tested because the anvil may be gone when the leg completes.
        if (AnvilController* anvil = self.Get()) (anvil->*then)();
    });
}

void AnvilController::EnableRigid() {
    // The tween goes first; still running, it would keep setting the position against the fall.
    twink.Kill();
    if (snoot::Rigidbody* body = anvilRigidbody.Get()) body->SetKinematic(false);
}

void AnvilController::Describe(snoot::Fields<AnvilController>& f) {
    f.Field("ropeTrigger", &AnvilController::ropeTrigger)
        .Field("anvilRigidbody", &AnvilController::anvilRigidbody, snoot::Required)
        .Field("canMove", &AnvilController::canMove)
        .Field("firstMovePoint", &AnvilController::firstMovePoint)
        .Field("secondMovePoint", &AnvilController::secondMovePoint)
        .Field("moveTime", &AnvilController::moveTime);
}

}  // namespace Level
