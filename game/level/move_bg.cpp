/*
 * Keeps two pieces travelling and a button pulsing through tweens that restart themselves. When a
 * move completes, its callback puts the piece back at point1 and starts the next move, so no code
 * steps positions frame by frame. Update only compares the reduced-motion setting with _moving,
 * and stops or resumes the loops when the two disagree. Tweens are started with the component as
 * their target, so one KillTarget call ends them together.
 */
#include "game/level/move_bg.h"

#include <algorithm>

#include <snoot/engine.h>
#include <snoot/game_object.h>
#include <snoot/tweens.h>

#include "game/level/player_settings.h"

namespace Level {

void MoveBg::Describe(snoot::Fields<MoveBg>& f) {
    f.Field("obj1", &MoveBg::obj1, snoot::Required)
        .Field("obj2", &MoveBg::obj2, snoot::Required)
        .Field("point1", &MoveBg::point1, snoot::Required)
        .Field("point2", &MoveBg::point2, snoot::Required)
        .Field("standartObjectMoveTime", &MoveBg::standartObjectMoveTime)
        .Field("firstIterationObject2MoveTime", &MoveBg::firstIterationObject2MoveTime);
}

// With reduced motion on, _moving stays false, and Update starts the loops once the setting goes
// off; obj2's first trip is then timed by distance instead of firstIterationObject2MoveTime.
void MoveBg::Start() {
    if (!ReducedMotionOn()) StartMove();
}

void MoveBg::StartMove() {
    _moving = true;
    MoveLoop(obj1, standartObjectMoveTime);
    MoveLoop(obj2, firstIterationObject2MoveTime);
}

void MoveBg::Update() {
    const bool still = ReducedMotionOn();
    if (still && _moving) {
        GetEngine().GetTweens().KillTarget(this);
        _moving = false;
    } else if (!still && !_moving) {
        // Each piece finishes the trip it was on at the usual speed, then loops as before.
        for (const auto& piece : {obj1, obj2}) {
            if (!piece || !point1 || !point2) continue;
            const float whole =
                (point2->GetTransform().Position() - point1->GetTransform().Position()).Length();
            const float left =
                (point2->GetTransform().Position() - piece->GetTransform().Position()).Length();
            // With 300 units left of a 400-unit path and a standard time of 10, the rest takes 7.5
            // seconds. The cap at 1 keeps a piece beyond point1 from taking longer than a full
            // trip, and a zero-length path gives 0 instead of a division by zero.
            MoveLoop(piece, whole > 0 ? standartObjectMoveTime * std::min(1.0f, left / whole) : 0);
        }
        _moving = true;
    }
}

void MoveBg::MoveLoop(const snoot::Ref<snoot::GameObject>& piece, float seconds) {
    if (!piece || !point1 || !point2) return;
    snoot::Ref<snoot::GameObject> target = piece;
    GetEngine()
        .GetTweens()
        .Move(piece->GetTransform(), point2->GetTransform().Position(), snoot::Seconds(seconds), this)
        .SetEase(snoot::Ease::Linear)
        .OnComplete([this, target] {
            // The piece or point1 may be gone by the time the move ends; the loop for this piece
            // then simply stops.
            if (!target || !point1) return;
            target->GetTransform().SetPosition(point1->GetTransform().Position());
            MoveLoop(target, standartObjectMoveTime);
        });
}

// The loops call back into this component: they end with it.
void MoveBg::OnDestroy() {
    GetEngine().GetTweens().KillTarget(this);
}

void ButtonScalier::OnDestroy() {
    GetEngine().GetTweens().KillTarget(this);
}

void ButtonScalier::Start() {
    // Read before the first pulse changes the scale, since each return leg aims at this value.
    _defaultScale = GetTransform().LocalScale();
    Pulse();
}

void ButtonScalier::Pulse() {
    snoot::Tweens& tweens = GetEngine().GetTweens();
    tweens.Scale(GetTransform(), toScale, snoot::Seconds(scaleTime), this).OnComplete([this] {
        GetEngine()
            .GetTweens()
            .Scale(GetTransform(), _defaultScale, snoot::Seconds(scaleTime), this)
            .OnComplete([this] { Pulse(); });
    });
}

}  // namespace Level
