#include "game/level/level_global_state_controller.h"

#include <snoot/delegate.h>

#include "game/level/levels_controller.h"
#include "game/level/ui_controller.h"

namespace Level {

void LevelGlobalStateController::Start() {
    LevelsController::Instance()->OnLevelSpawned.Subscribe(
        snoot::Bind<&LevelGlobalStateController::ActivateController>(this));
}

void LevelGlobalStateController::OnDestroy() {
    if (LevelsController::InstanceIsNotNull())
        LevelsController::Instance()->OnLevelSpawned.Unsubscribe(
            snoot::Bind<&LevelGlobalStateController::ActivateController>(this));
}

void LevelGlobalStateController::ActivateController() {
    // A level left through the main menu before it ended still holds its registration; drop it so that the
    // next end is handed to the screens once.
    endLevelWinCondition.Unsubscribe(snoot::Bind<&LevelGlobalStateController::EndLevel>(this));
    endLevelWinCondition.Subscribe(snoot::Bind<&LevelGlobalStateController::EndLevel>(this));
}

bool LevelGlobalStateController::IsArmed() const {
    // Unsubscribing from a copy tells whether the registration is there without touching the real list.
    snoot::Event<bool> probe = endLevelWinCondition;
    size_t before = probe.Count();
    probe.Unsubscribe(
        snoot::Bind<&LevelGlobalStateController::EndLevel>(const_cast<LevelGlobalStateController*>(this)));
    return probe.Count() != before;
}

void LevelGlobalStateController::EndLevel(bool isWin) {
    endLevelWinCondition.Unsubscribe(snoot::Bind<&LevelGlobalStateController::EndLevel>(this));
    UiController::Instance()->EndGameState(isWin);
}

}  // namespace Level
