#include "game/nose/nose_move.h"

#include <snoot/engine.h>

#include "game/core/extensions.h"
#include "game/level/animation_controller.h"
#include "game/level/global_sound_manager.h"
#include "game/level/level_global_state_controller.h"
#include "game/level/links_container.h"
#include "game/nose/line_render_drawer.h"
#include "game/nose/nose_steering.h"

namespace Level {

void NoseMove::Start() {
    snoot::GameObject& self = GetGameObject();
    _drawer = self.GetComponent<LineRenderDrawer>();
    if (LinksContainer* links = LinksContainer::Instance().Get()) _joystick = links->Joystick;
    _rigidbody = self.GetComponent<snoot::Rigidbody>();
    _returnPoint = GetTransform().Position();
    _returnRotation = GetTransform().Rotation();
    _returnLocalPoint = GetTransform().LocalPosition();
    _returnLocalRotation = GetTransform().LocalRotation();
    if (snoot::Transform* parent = GetTransform().Parent()) {
        _parentStartPoint = parent->Position();
        _parentStartRotation = parent->Rotation();
    }
    _globalSoundManager = GlobalSoundManager::Instance();
    _levelGlobalStateController = LevelGlobalStateController::Instance();
    if (_levelGlobalStateController)
        _endLink = _levelGlobalStateController->endLevelWinCondition.Subscribe(
            snoot::Bind<&NoseMove::ReturnNoseHole>(this));
}

void NoseMove::FixedUpdate() {
    bool gamePlay = _levelGlobalStateController && _levelGlobalStateController->isGamePlay;
    if (_noseReturned || !_canMove) return;
    if (!gamePlay) {
        // Frozen where it is. The physics world moves a body that code placed by giving it the velocity of
        // that move, and a free body keeps it: without this the nose would drift on behind another screen.
        if (snoot::Rigidbody* body = _rigidbody.Get(); body && !body->IsKinematic()) body->SetVelocity({});
        return;
    }
    snoot::Joystick* stick = _joystick.Get();
    if (!stick || !stick->IsTouched()) {
        ReturnNose(false);
        return;
    }
    if (_canFirstMoveSound) {
        _canFirstMoveSound = false;
        // The switch is not read here: the master volume silences this one.
        if (snoot::AudioSource* source = audioSource.Get()) {
            source->clip = audioClip;
            source->Play();
        }
    }
    snoot::GameObject* mover = moveObject.Get();
    if (!mover) return;
    snoot::Transform& moverTransform = mover->GetTransform();
    if (_startNosePoseIterations != static_cast<int>(startNosePoses.size())) {
        moverTransform.SetLocalPosition(startNosePoses[static_cast<size_t>(_startNosePoseIterations)]);
        if (_drawer) _drawer->SetLinePoint(moverTransform.Position(), GetTransform().Rotation(), true);
        PlayNoseMoveSound();
        SetKinematic(false);
        ++_startNosePoseIterations;
        return;
    }
    Steer(moverTransform, GetEngine().GetTime().deltaTime);
}

void NoseMove::Steer(snoot::Transform& mover, float dt) {
    float target = StickAngle(_joystick->Horizontal(), _joystick->Vertical());
    float current = mover.LocalEulerAngles().z;
    float turn = ShortestTurn(target, current);
    float fraction = snoot::Clamp01(angleFactor * dt);
    mover.SetLocalEulerAngles({0, 0, current + turn * fraction});

    snoot::Vec3 up = mover.Up();
    up = up.Length() > 1e-5f ? up / up.Length() : snoot::Vec3{};
    snoot::Vec3 position = mover.Position();
    snoot::Vec3 next = position + (up * dt) * speed;
    if ((next - mover.Position()).SqrLength() >= 1e-10f && _drawer)
        _drawer->SetLinePoint(next, GetTransform().Rotation(), false);
    mover.SetPosition(next);
    PlayNoseMoveSound();
    SetKinematic(false);
}

void NoseMove::ReturnNose(bool lastReturn) {
    SetKinematic(true);
    _noseReturned = true;
    _obs.Dispose();
    snoot::Ref<NoseMove> self(this);
    _obs = GetEngine().GetTimers().Every(
        Core::Extensions::sec(returnSpeed),
        [self, lastReturn] {
            if (NoseMove* nose = self.Get()) nose->WalkStep(lastReturn);
        },
        &GetGameObject());
}

void NoseMove::WalkStep(bool lastReturn) {
    // The trail list is the drawer's live list: it was never replaced, so this is the list the return took.
    LineRenderDrawer* drawer = _drawer.Get();
    std::vector<NoseInfo>* points = drawer ? &drawer->GetPoints() : nullptr;
    size_t n = points ? points->size() : 0;
    if (n > 1) {
        const NoseInfo newest = points->back();
        if (snoot::GameObject* mover = moveObject.Get()) {
            mover->GetTransform().SetPosition(newest.NosePos);
            mover->GetTransform().SetLocalRotation(newest.NoseRotation);
        }
        drawer->ReturnLinePoint();
        points->pop_back();  // skipped without a visit: two recorded points per tick
        return;
    }
    _obs.Dispose();
    _noseReturned = false;
    _canFirstMoveSound = true;
    DeactivateNose();
    if (!lastReturn) return;
    if (snoot::GameObject* m = model.Get()) m->SetActive(false);
    if (AnimationController* dog = dogAnimationController.Get()) {
        if (_lastReturnState)
            dog->SetJoyAnim();
        else
            dog->SetCryAnim();
    }
}

void NoseMove::DeactivateNose() {
    if (_drawer) _drawer->ReturnAllPoints();
    _startNosePoseIterations = 0;
    snoot::Transform& t = GetTransform();
    snoot::Transform* parent = t.Parent();
    bool parentMoved = parent && (!(parent->Position() == _parentStartPoint) ||
                                  !(parent->Rotation() == _parentStartRotation));
    if (!parentMoved) {
        t.SetPosition(_returnPoint);
        t.SetRotation(_returnRotation);
        return;
    }
    // The dog has moved (it fell): the nose rests at its own place on the dog, not where the dog stood,
    // or the next stretch would start in the air and the reset would fight the dog every step.
    t.SetLocalPosition(_returnLocalPoint);
    t.SetLocalRotation(_returnLocalRotation);
}

void NoseMove::ReturnNoseHole(bool isWin) {
    ReturnNose(true);
    // The dog's mood follows the end the screens took, the first of the level: a loss and a win raised
    // in one step (one blast killing the nose and the monsters) must not end in a cheer under "OH NO".
    if (_canMove) _lastReturnState = isWin;
    _canMove = false;
}

void NoseMove::SetKinematic(bool kinematic) {
    if (snoot::Rigidbody* body = _rigidbody.Get()) body->SetKinematic(kinematic);
}

void NoseMove::PlayNoseMoveSound() {
    if (GlobalSoundManager* sound = _globalSoundManager.Get()) sound->PlayNoseMove();
}

void NoseMove::Describe(snoot::Fields<NoseMove>& f) {
    f.Field("moveObject", &NoseMove::moveObject, snoot::Required)
        .Field("model", &NoseMove::model)
        .Field("speed", &NoseMove::speed)
        .Field("angleFactor", &NoseMove::angleFactor)
        .Field("returnSpeed", &NoseMove::returnSpeed)
        .Field("audioSource", &NoseMove::audioSource)
        .Field("audioClip", &NoseMove::audioClip)
        .Field("dogAnimationController", &NoseMove::dogAnimationController)
        .Field("startNosePoses", &NoseMove::startNosePoses);
}

}  // namespace Level
