/*
 * Gives the characters their moods from the level type, then waits for one end-of-level result.
 * Start caches the LevelInfoHolder from its own object and subscribes CompleteAnimation, which
 * uses the same cached holder to decide who cheers.
 */
#include "game/level/level_animations_controller.h"

#include <snoot/delegate.h>
#include <snoot/game_object.h>

#include "game/level/level_global_state_controller.h"
#include "game/level/level_info_holder.h"

namespace Level {

namespace {
// Passes over empty references, so an unset slot in a character list needs no check at the call
// sites.
template <class F>
void ForEach(const std::vector<snoot::Ref<AnimationController>>& characters, F&& play) {
    for (const auto& c : characters)
        if (c) play(*c);
}
}  // namespace

void LevelAnimationsController::Describe(snoot::Fields<LevelAnimationsController>& f) {
    f.Field("dogAnim", &LevelAnimationsController::dogAnim, snoot::Required)
        .Field("boyAnims", &LevelAnimationsController::boyAnims)
        .Field("monsterAnims", &LevelAnimationsController::monsterAnims);
}

void LevelAnimationsController::Start() {
    _levelInfoHolder = GetGameObject().GetComponent<LevelInfoHolder>();
    // Without a holder the level counts as Monsters, matching the default of
    // LevelInfoHolder::levelType. CompleteAnimation repeats this test, and the two must agree.
    bool monsters = !_levelInfoHolder || _levelInfoHolder->levelType == LevelTypeEnum::Monsters;
    if (monsters) {
        ForEach(boyAnims, [](AnimationController& a) { a.SetFearAnim(); });
        if (dogAnim) dogAnim->SetWithoutNoseAnim();
        ForEach(monsterAnims, [](AnimationController& a) { a.SetIdleAnim(); });
    } else {
        ForEach(boyAnims, [](AnimationController& a) { a.SetIdleAnim(); });
        if (dogAnim) dogAnim->SetWithoutNoseAnim();
    }
    // A level destroyed before its end (left through the main menu) must not hear the next level's end: the
    // link goes with this component.
    _endLink = LevelGlobalStateController::Instance()->endLevelWinCondition.Subscribe(
        snoot::Bind<&LevelAnimationsController::CompleteAnimation>(this));
}

void LevelAnimationsController::CompleteAnimation(bool isWin) {
    _endLink.Disconnect();  // the first end only
    if (isWin) {
        // Boys cheer on a win in either level type; the dog and the monsters get no new animation
        // here.
        ForEach(boyAnims, [](AnimationController& a) { a.SetJoyAnim(); });
        return;
    }
    // On a loss in a Pizza level this is false, so nobody changes animation.
    bool monsters = !_levelInfoHolder || _levelInfoHolder->levelType == LevelTypeEnum::Monsters;
    if (monsters) ForEach(monsterAnims, [](AnimationController& a) { a.SetJoyAnim(); });
}

}  // namespace Level
