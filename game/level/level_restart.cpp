#include "game/level/level_restart.h"

#include "game/level/global_sound_manager.h"
#include "game/level/levels_controller.h"
#include "game/level/ui_controller.h"

namespace Level {

void RestartCurrentLevel() {
    GlobalSoundManager::Instance()->PlayClickSound();
    // A level that has just ended must not bring up its end screen over the restarted one.
    UiController::Instance()->CancelEndGame();
    LevelsController::Instance()->RestartLevel();
}

void LeaveLevelForMainMenu() {
    GlobalSoundManager::Instance()->PlayClickSound();
    // A level that has just ended must not bring up its end screen over the main menu.
    UiController::Instance()->CancelEndGame();
    LevelsController::Instance()->DespawnLevel();
    UiController::Instance()->LoadState(true, false);
}

}  // namespace Level
