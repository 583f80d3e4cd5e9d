// Leaving the level being played from inside it: restarting it (as the lose panel's restart does, also in a
// replay) or going back to the main menu. Both cancel an end screen that is already on its way.
#pragma once

namespace Level {

void RestartCurrentLevel();
void LeaveLevelForMainMenu();

}  // namespace Level
