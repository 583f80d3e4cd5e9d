/*
 * Plays a named animation on the character's skeleton; the public operations all go through
 * SetAnimation and differ only in the name they pass.
 */
#include "game/level/animation_controller.h"

#include <snoot/log.h>

namespace Level {

void AnimationController::Describe(snoot::Fields<AnimationController>& f) {
    f.Field("_skeletonAnimation", &AnimationController::_skeletonAnimation, snoot::Required)
        .Field("idle", &AnimationController::idle)
        .Field("joy", &AnimationController::joy)
        .Field("cry", &AnimationController::cry)
        .Field("fear", &AnimationController::fear)
        .Field("idleWithoutNose", &AnimationController::idleWithoutNose);
}

void AnimationController::SetAnimation(const std::string& asset, bool loop, float timeScale) {
    if (!_skeletonAnimation) {
        snoot::LogError("AnimationController: no skeleton animation to play \"" + asset + "\" on", this);
        return;
    }
    // When the skeleton returns no entry, nothing was started and there is no track to set the
    // speed on.
    if (snoot::TrackEntry* entry = _skeletonAnimation->SetAnimation(0, asset, loop))
        entry->timeScale = timeScale;
}

}  // namespace Level
