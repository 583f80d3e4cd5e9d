/*
 * Counts the objects that lead to a win and announces the end of the level, won or lost, through
 * the global broadcast.
 */
#include "game/level/level_local_state_controller.h"

#include <snoot/services.h>

#include "game/level/level_global_state_controller.h"
#include "game/level/level_info_holder.h"

namespace Level {

void LevelLocalStateController::Start() {
    _levelType = LevelInfoHolder::Instance()->levelType;
}

void LevelLocalStateController::AddWinObject() {
    ++_objectsToWinCount;
    CheckLevelState();
}

void LevelLocalStateController::Lose() {
    Broadcast(false);
}

void LevelLocalStateController::CheckLevelState() {
    if (_levelType != LevelTypeEnum::Monsters && _levelType != LevelTypeEnum::Pizza) return;
    // The target is read at every check: a level may change it while it runs.
    const LevelInfoHolder& info = *LevelInfoHolder::Instance();
    int32_t target = _levelType == LevelTypeEnum::Pizza ? info.PizzaTakeForWin : info.MontersKillForWin;
    // With a target of 3, the third AddWinObject announces the win; a count past the target passes
    // as well.
    if (_objectsToWinCount >= target) Broadcast(true);
}

void LevelLocalStateController::Broadcast(bool isWin) {
    auto& broadcast = LevelGlobalStateController::Instance()->endLevelWinCondition;
    // Once no subscriber is left, later wins or losses are dropped, and no second level_end event
    // is written.
    if (!broadcast.HasSubscribers()) return;
    snoot::EmitEvent("level_end", {{"win", isWin}});
    broadcast.Raise(isWin);
}

}  // namespace Level
