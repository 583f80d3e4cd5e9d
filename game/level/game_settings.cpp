/*
 * Applies the stored text settings on waking and, if switched on, the frame rate at start.
 */
#include "game/level/game_settings.h"

#include <snoot/engine.h>

#include "game/core/text_settings.h"

namespace Level {

void GameSettings::Awake() {
    Core::ApplyStoredTextSettings();
}

void GameSettings::Start() {
    if (onTargetFrameRate) GetEngine().SetTargetFrameRate(frameRate);
}

}  // namespace Level
