/*
 * Leaves the engine's own frame rate untouched when onTargetFrameRate is false.
 */
#include "game/level/game_settings.h"

#include <snoot/engine.h>

namespace Level {

void GameSettings::Start() {
    if (onTargetFrameRate) GetEngine().SetTargetFrameRate(frameRate);
}

}  // namespace Level
