#include "game/level/level_global_state_controller.h"

#include <snoot/delegate.h>

#include "game/level/levels_controller.h"
#include "game/level/ui_controller.h"

namespace Level {

void LevelGlobalStateController::Start() {
    _spawnLink = LevelsController::Instance()->OnLevelSpawned.Subscribe(
        snoot::Bind<&LevelGlobalStateController::ActivateController>(this));
}

void LevelGlobalStateController::ActivateController() {
    // A level left through the main menu before it ended still holds its registration; the new one replaces
    // it, so the next end is handed to the screens once.
    _armed = endLevelWinCondition.Subscribe(snoot::Bind<&LevelGlobalStateController::EndLevel>(this));
}

bool LevelGlobalStateController::IsArmed() const {
    return _armed.IsConnected();
}

void LevelGlobalStateController::EndLevel(bool isWin) {
    _armed.Disconnect();
    UiController::Instance()->EndGameState(isWin);
}

}  // namespace Level
